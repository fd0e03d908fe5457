// SPDX-License-Identifier: GPL-3.0-or-later
#include "keep_bench.h"

#include "click_timer.h"
#include "full_character.h"
#include "recording_warner.h"
#include "stats.h"
#include "timing.h"

#include "platform/replace_file.h"
#include "rules/characterfile.h"
#include "windows/files/filemenu.h"
#include "windows/files/keptsheets.h"
#include "windows/flow/program.h"
#include "windows/flow/start.h"
#include "rules/history.h"
#include "windows/main/creat.h"

#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace kelbench {

namespace {

double usSince(Clock::time_point start) { return msSince(start) * 1000.0; }

} // namespace

std::vector<Figure> measureKeeping(const QString &folder, int clicks, int writes)
{
    // The kept sheets go to a state folder of the benchmark's own.
    QTemporaryDir state;
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));

    // The program's own window; the floor is the same window with its steps
    // no longer handed to the keeper, in rounds taken in turn so that both
    // see the same load.
    Program program(folder);
    program.demarre();
    program.start()->hide();
    Creat *creat = program.existingCreat();
    creat->activateWindow();
    if (!QTest::qWaitForWindowExposed(creat))
        return {};
    FileMenu *files = program.fileMenu();
    constexpr int rounds = 10;
    std::vector<double> keptUs, floorUs;
    for (int round = 0; round < rounds; ++round) {
        const ClickTimes kept =
            timeAlternateClicks(creat->option(14), creat->option(15), clicks / rounds);
        QObject::disconnect(&creat->history(), &kel::History::changed, files, &FileMenu::keepSoon);
        const ClickTimes bare =
            timeAlternateClicks(creat->option(14), creat->option(15), clicks / rounds);
        QObject::connect(&creat->history(), &kel::History::changed, files, &FileMenu::keepSoon);
        keptUs.push_back(kept.eventUs);
        floorUs.push_back(bare.eventUs);
    }
    // Every click was a step: the last of them is on disk once the keeper is done.
    const bool keptOne = !files->keeper().keepNow()
                         && KeptSheets::list(state.path() + QStringLiteral("/kelvandor")).size() == 1;

    // What the timer's firing costs the window's thread: the sheet's bytes.
    kel::test::RecordingWarner warner;
    kel::Character full(warner);
    full.modcreat().charge();
    kel::test::fillFullCharacter(full.modcreat(), full.sheet());
    std::vector<double> taken, written, writtenFloor;
    for (int i = 0; i < writes; ++i) {
        const Clock::time_point start = Clock::now();
        const QByteArray bytes = kel::writeRecord(kel::recordOf(full.snapshot()));
        taken.push_back(usSince(start));
        (void)bytes;
    }
    // The write on the keeper's thread, of two sheets in turn so that each
    // is written, against the same bytes through the same file replacement.
    QTemporaryDir dir;
    KeptSheets store(dir.filePath(QStringLiteral("kelvandor")),
                     kel::writeRecord(kel::recordOf(kel::newCharacter())));
    const QByteArray sheets[2] = {kel::writeRecord(kel::recordOf(full.snapshot())),
                                  kel::writeRecord(kel::recordOf(full.snapshot())).replace("Vision", "Ouie f")};
    bool ok = keptOne;
    const QString floorPath = dir.filePath(QStringLiteral("floor.kelvandor"));
    for (int i = 0; i < writes; ++i) {
        Clock::time_point start = Clock::now();
        ok = !store.keep(sheets[i % 2]) && ok;
        written.push_back(msSince(start));
        start = Clock::now();
        ok = !kel::replaceWith(kel::resolveWriteTarget(floorPath).file, sheets[i % 2]) && ok;
        writtenFloor.push_back(msSince(start));
    }
    if (before.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", before);

    std::vector<Figure> figures;
    figures.push_back(ratioFigure(QStringLiteral("9a  profession click, steps kept"), median(keptUs),
                                  median(floorUs), QStringLiteral("µs"), 1.10));
    figures.back().note =
        QStringLiteral("median of %1 rounds of %2 clicks alternating opt14 and opt15 by the mouse, "
                       "up to the repainted window, on the program's window, whose every step is "
                       "kept (the timer fires among them); floor: the same window, its steps not "
                       "handed to the keeper, in rounds taken in turn")
            .arg(rounds)
            .arg(clicks / rounds);
    if (!ok)
        figures.back().note += QStringLiteral("; WARNING: a sheet was not kept");
    figures.push_back(plainFigure(QStringLiteral("9b  the sheet's bytes when the timer fires"),
                                  median(taken), 0, QStringLiteral("µs")));
    figures.back().note = QStringLiteral("a full character as a file's bytes, on the window's "
                                         "thread, once for every run of steps within the delay");
    figures.push_back(ratioFigure(QStringLiteral("9c  the write on the keeper's thread"),
                                  median(written), median(writtenFloor), QStringLiteral("ms"), 1.5));
    figures.back().note = QStringLiteral("the kept sheet replaced, against the same bytes through "
                                         "the same file replacement, synced");
    return figures;
}

} // namespace kelbench
