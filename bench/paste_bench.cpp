// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste_bench.h"
#include "timing.h"

#include "texts/catalogue.h"
#include "child.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"
#include "paint_counter.h"
#include "peak_memory.h"
#include "stats.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace kelbench {

namespace {

using kel::test::PaintCounter;

// A paste that has not repainted within this time is reported as that long.
constexpr int pasteCapMs = 60000;

// What the parent keeps of one child's printed figures, already converted to milliseconds and MiB.
// Check `error` before using them: when it is set, the times and the peak are still 0.
struct PasteRun {
    double pasteMs = 0, repaintMs = 0, peakMiB = 0;
    long long kept = 0;
    QString error;
};

// Runs this program again with --paste-child and picks its figures out of the labelled lines that
// pasteChild prints, so the labels in both functions have to stay the same. A process for each
// paste matters because peak resident memory never falls: a short paste made after a large one
// would show the large one's peak.
PasteRun runPasteChild(const QString &self, const QString &folder, int characters)
{
    PasteRun r;
    // Three times the cap, 180 s, because the child may wait 60 s by itself and also needs time to
    // start and to get through a key event that blocks.
    const ChildRun c = runChild(self, {QStringLiteral("--paste-child"), folder,
                                       QString::number(characters)},
                                {}, pasteCapMs * 3);
    const long long pasteUs = valueAfter(c.output, "paste-us");
    const long long repaintUs = valueAfter(c.output, "repaint-us");
    const long long peak = valueAfter(c.output, "peak-rss-kib");
    r.kept = valueAfter(c.output, "kept");
    // A negative value counts as missing, which also catches the -1 that peakResidentKiB returns
    // when it cannot read the peak.
    if (!c.ok || pasteUs < 0 || repaintUs < 0 || peak < 0) {
        r.error = !c.ok ? c.error : QStringLiteral("no figures printed");
        return r;
    }
    r.pasteMs = pasteUs / 1000.0;
    r.repaintMs = repaintUs / 1000.0;
    r.peakMiB = peak / 1024.0;
    return r;
}

} // namespace

std::vector<Figure> measureLargePaste(const QString &self, const QString &folder, int runs)
{
    constexpr int shortPaste = 10;
    std::vector<double> large, small, largePeak, smallPeak, largeRepaint, smallRepaint;
    long long kept = -1;
    QString error;
    for (int r = 0; r < runs && error.isEmpty(); ++r) {
        const PasteRun l = runPasteChild(self, folder, largePasteCharacters);
        const PasteRun s = runPasteChild(self, folder, shortPaste);
        if (!l.error.isEmpty() || !s.error.isEmpty()) {
            error = !l.error.isEmpty() ? l.error : s.error;
            break;
        }
        // Samples go in only when both children of the round succeeded, so the six lists keep the
        // same length and a failed round leaves the earlier ones in the medians.
        large.push_back(l.pasteMs);
        small.push_back(s.pasteMs);
        largePeak.push_back(l.peakMiB);
        smallPeak.push_back(s.peakMiB);
        largeRepaint.push_back(l.repaintMs);
        smallRepaint.push_back(s.repaintMs);
        kept = l.kept;
        // A paste that freezes the window takes minutes: once is enough.
        if (l.pasteMs >= pasteCapMs)
            break;
    }

    std::vector<Figure> figures;
    Figure time = limitFigure(QStringLiteral("5a  10 MB paste to the repainted box"), median(large),
                              median(small), QStringLiteral("ms"), 1000);
    time.note = QStringLiteral("Ctrl+V of %1 characters from the clipboard into qual1 of the real "
                               "creat, offscreen, from the key to the end of the box's next paint; "
                               "baseline: a paste of %2 characters; the box kept %3 characters; "
                               "median of %4 child processes")
                    .arg(largePasteCharacters)
                    .arg(shortPaste)
                    .arg(kept)
                    .arg(large.size());
    if (!large.empty() && median(large) >= pasteCapMs)
        time.note += QStringLiteral("; WARNING: stopped waiting for the repaint after %1 s")
                         .arg(pasteCapMs / 1000);
    if (!error.isEmpty())
        time.note += QStringLiteral("; WARNING: child failed: %1").arg(error);
    figures.push_back(time);

    // The clipboard's own copy of the text is most of what the paste may
    // add; the box itself holds only its 4096 characters.
    figures.push_back(excessFigure(QStringLiteral("5b  peak memory then"), median(largePeak),
                                   median(smallPeak), QStringLiteral("MiB"), 32));
    // 10,000,000 characters at two bytes each are 20,000,000 bytes, printed as 19.1 MiB.
    figures.back().note = QStringLiteral("VmHWM of each child after that repaint; it holds the "
                                         "clipboard's own copy of the text (%1 MiB as UTF-16)")
                              .arg(largePasteCharacters * 2 / 1048576.0, 0, 'f', 1);
    figures.push_back(plainFigure(QStringLiteral("5c  one repaint of the box after it"),
                                  median(largeRepaint), median(smallRepaint), QStringLiteral("ms")));
    figures.back().note = QStringLiteral("what each blink of the caret costs once the paste is in");
    return figures;
}

int pasteChild(const QString &folder, int characters)
{
    const kel::Catalogue catalogue(folder);
    const BuiltCreat built = buildCreat(catalogue);
    Creat &creat = *built.creat;
    creat.show();
    creat.activateWindow();
    auto *box = qobject_cast<QLineEdit *>(creat.control(kel::Sheet::Field::Qual, 1));
    if (!box || !QTest::qWaitForWindowActive(&creat))
        return 1;
    // The key event below goes to the window, which hands it to its focus widget, so without the
    // focus the paste would miss the box.
    box->setFocus(Qt::MouseFocusReason);
    QGuiApplication::clipboard()->setText(QString(characters, QLatin1Char('x')));
    settle();

    // Created only after settle() has worked off the paints caused by showing and focusing, so
    // that these are not taken for the paint after the paste.
    PaintCounter counter(box);
    QElapsedTimer waited;
    const Clock::time_point start = Clock::now();
    QTest::keyClick(creat.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    // Starts once the key click has returned, so the cap bounds only the wait here, while
    // `pasteMs` runs from before the key. A wait that runs out therefore gives at least 60000 ms,
    // the value tested below and in measureLargePaste.
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < pasteCapMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double pasteMs = msSince(start);
    const long peak = peakResidentKiB();

    // One more paint of the box as it now stands, as a blink of the caret
    // asks for.
    const Clock::time_point again = Clock::now();
    // repaint() paints before it returns, so the time around it is the paint itself. When the cap
    // was reached it is skipped, and the printed repaint time is then near zero.
    if (pasteMs < pasteCapMs)
        box->repaint();
    const double repaintMs = msSince(again);

    std::printf("paste-us %lld\n", static_cast<long long>(pasteMs * 1000));
    std::printf("repaint-us %lld\n", static_cast<long long>(repaintMs * 1000));
    std::printf("kept %lld\n", static_cast<long long>(box->text().size()));
    std::printf("peak-rss-kib %ld\n", peak);
    std::fflush(stdout);
    return 0;
}

} // namespace kelbench
