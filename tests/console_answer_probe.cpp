// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line as the program reads and answers it, with
// every box it shows answered by OK and recorded: its icon, title and text,
// one a line, into the file $KEL_BOX_RECORD (a box's text may hold lines of
// its own: it comes last). The catalogue and lang.ini are those of the
// folder $KEL_PROGRAM_FOLDER. Ends with the code the program would.

#include "app/commandline.h"
#include "windows/shared/modalbox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>

namespace {

class RecordingAnswerer final : public modalbox::Answerer {
public:
    void answer(QDialog &dialog) override
    {
        QFile record(qEnvironmentVariable("KEL_BOX_RECORD"));
        if (auto *box = qobject_cast<QMessageBox *>(&dialog);
            box && record.open(QIODevice::WriteOnly | QIODevice::Append)) {
            record.write(QByteArray::number(int(box->icon())) + '\n' + box->windowTitle().toUtf8()
                         + '\n' + box->text().toUtf8());
        }
        dialog.accept();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    RecordingAnswerer answerer;
    modalbox::setAnswerer(&answerer);
    const CommandLine command = readCommandLine(argc, argv, [] {
        return kel::ProgramFiles::beside(qEnvironmentVariable("KEL_PROGRAM_FOLDER"));
    });
    modalbox::setAnswerer(nullptr);
    return command.exitCode.value_or(100);
}
