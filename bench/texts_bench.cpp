#include "texts_bench.h"

#include "catalogue.h"
#include "creat.h"
#include "program.h"
#include "stats.h"
#include "texttable.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <chrono>

namespace kelbench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The floor: every caption of the table written with a text already at hand,
// found by name the same way, between the same hide and show.
void applyKnownTexts(QWidget *window, const std::vector<QString> &texts)
{
    window->hide();
    window->setWindowTitle(texts.front());
    size_t i = 1;
    for (const kel::WindowText &row : kel::textTable()) {
        QObject *control = window->findChild<QObject *>(QLatin1String(row.control));
        const QString &text = texts[i++];
        if (auto *menu = qobject_cast<QMenu *>(control))
            menu->setTitle(text);
        else if (auto *frame = qobject_cast<QGroupBox *>(control))
            frame->setTitle(text);
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *action = qobject_cast<QAction *>(control))
            action->setText(text);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Lets the window paint and settle, outside the timed part.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

std::vector<Figure> measureChargeTextes(const QString &folder, int runs)
{
    Program program(folder);
    Creat *window = program.creat();
    program.charge_textes();
    if (!QTest::qWaitForWindowExposed(window))
        return {};

    // Texts that differ from those on the window, so the floor writes as
    // much as the real application does when the language changes.
    std::vector<QString> texts{program.catalogue().lit_message(1)};
    for (const kel::WindowText &row : kel::textTable())
        texts.push_back(program.catalogue().lit_message(qint16(row.message)));

    std::vector<double> real, known;
    for (int r = 0; r < runs + 1; ++r) {
        settle();
        Clock::time_point t = Clock::now();
        program.charge_textes();
        const double realMs = msSince(t);
        settle();
        t = Clock::now();
        applyKnownTexts(window, texts);
        const double knownMs = msSince(t);
        if (r > 0) {
            real.push_back(realMs);
            known.push_back(knownMs);
        }
    }
    settle();

    Figure f = plainFigure(QStringLiteral("2b  charge_textes on creat"), median(real),
                           median(known), QStringLiteral("ms"));
    f.note = QStringLiteral("the program's own text application, window offscreen; baseline: the "
                            "same hide, caption writes and show with the texts already at hand");
    return {f};
}

} // namespace kelbench
