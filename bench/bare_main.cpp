// SPDX-License-Identifier: GPL-3.0-or-later
// The bare program: the floor against which the start-up of kelvandor is
// measured. Same toolkit, same kind of main window, shown the same way.

#include "bare_window.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window(kelbench::buildBareWindow());
    window->show();
    return app.exec();
}
