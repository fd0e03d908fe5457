// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_bench.h"

#include "child.h"
#include "stats.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kelbench {

namespace {

struct Sample {
    double paintMs = 0, frameMs = 0, rssMiB = 0;
};

// Fills the sample only when the run succeeded and printed all three values; otherwise the sample
// keeps its old contents and error says why.
bool runOnce(const QString &program, Sample &sample, QString &error)
{
    // The offscreen platform lets the child show its windows without a display.
    const ChildRun run = runChild(program, {}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    const long long paint = valueAfter(run.output, "paint-begin");
    const long long frame = valueAfter(run.output, "frame-done");
    const long long peak = valueAfter(run.output, "peak-rss-kib");
    // A negative result from valueAfter counts as a missing value. Zero is accepted.
    if (!run.ok || paint < 0 || frame < 0 || peak < 0) {
        error = run.ok ? QStringLiteral("%1 printed no first paint").arg(program) : run.error;
        return false;
    }
    // The difference is taken in nanoseconds and then turned into milliseconds: a start at
    // 5000000000 and a paint at 5120000000 give 120. Both readings must come from the same clock.
    sample.paintMs = (paint - run.startNs) / 1e6;
    sample.frameMs = (frame - run.startNs) / 1e6;
    sample.rssMiB = peak / 1024.0;
    return true;
}

// Instructions the program runs from exec to its end (right after the first
// frame), counted by callgrind: the same on a busy machine as on an idle one.
// -1 when valgrind is not installed or the run fails.
double instructions(const QString &valgrind, const QString &program, const QString &dir)
{
    const ChildRun run = runChild(valgrind,
                                  {QStringLiteral("--tool=callgrind"),
                                   QStringLiteral("--callgrind-out-file=%1/callgrind.out").arg(dir),
                                   program},
                                  {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, 300000);
    static const QRegularExpression refs(QStringLiteral("I\\s+refs:\\s+([\\d,]+)"));
    const QRegularExpressionMatch m = refs.match(QString::fromLocal8Bit(run.errors));
    if (!run.ok || !m.hasMatch())
        return -1;
    return m.captured(1).remove(QLatin1Char(',')).toDouble();
}

} // namespace

std::vector<Figure> measureStartup(const QString &binDir, const QString &messPath, int pairs,
                                   bool countInstructions)
{
    // Both programs run from one fresh folder holding the shipped catalogue
    // and French as the language, so neither depends on what a player left
    // in the build folder.
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("kelvandor"));
    const QString bare = dir.filePath(QStringLiteral("bare"));
    QString error;
    if (!QFile::copy(binDir + QStringLiteral("/kelvandor-probe"), real)
        || !QFile::copy(binDir + QStringLiteral("/kelvandor-bare"), bare)
        || !QFile::copy(messPath, dir.filePath(QStringLiteral("mess.txt"))))
        error = QStringLiteral("cannot copy the programs or the catalogue into %1").arg(dir.path());
    QFile lang(dir.filePath(QStringLiteral("lang.ini")));
    if (!lang.open(QIODevice::WriteOnly) || lang.write("1\r\n") != 3)
        error = QStringLiteral("cannot write lang.ini");
    lang.close();

    std::vector<double> realPaint, barePaint, realFrame, bareFrame, realRss, bareRss;
    for (int r = 0; error.isEmpty() && r < pairs + 1; ++r) {
        Sample s, b;
        if (!runOnce(real, s, error) || !runOnce(bare, b, error))
            break;
        if (r == 0)
            continue;  // loads the libraries into the page cache
        realPaint.push_back(s.paintMs);
        barePaint.push_back(b.paintMs);
        realFrame.push_back(s.frameMs);
        bareFrame.push_back(b.frameMs);
        realRss.push_back(s.rssMiB);
        bareRss.push_back(b.rssMiB);
    }

    // On a busy machine the load drifts; a run and the floor run next to it
    // see about the same load, so the ratios of neighbours drift less.
    auto pairMedian = [](const std::vector<double> &real, const std::vector<double> &floor) {
        std::vector<double> ratios;
        for (size_t i = 0; i < real.size() && i < floor.size(); ++i)
            ratios.push_back(floor[i] > 0 ? real[i] / floor[i] : 0);
        return median(ratios);
    };
    auto pairRatio = [&pairMedian](const std::vector<double> &real,
                                   const std::vector<double> &floor) {
        return QStringLiteral("median of the ratios of neighbouring runs %1 ×")
            .arg(pairMedian(real, floor), 0, 'f', 2);
    };

    std::vector<Figure> figures;
    figures.push_back(pairedRatioFigure(QStringLiteral("1a  start-up to first paint of creat"),
                                        median(realPaint), median(barePaint), QStringLiteral("ms"),
                                        pairMedian(realPaint, barePaint), 1.10));
    figures.back().note = QStringLiteral("%1 runs of each, interleaved, from spawning to the first "
                                         "Paint event of a widget of creat (offscreen); the ratio "
                                         "is the median of the ratios of neighbouring runs, the "
                                         "medians alone give %2 ×")
                              .arg(realPaint.size())
                              .arg(median(barePaint) > 0 ? median(realPaint) / median(barePaint) : 0,
                                   0, 'f', 2);
    if (!error.isEmpty())
        figures.back().note += QStringLiteral("; WARNING: ") + error;
    figures.push_back(ratioFigure(QStringLiteral("1b  start-up to first frame of creat done"),
                                  median(realFrame), median(bareFrame), QStringLiteral("ms"),
                                  1.15));
    figures.back().note = QStringLiteral("to the first return to the event loop after that paint "
                                         "(every window shown by then painted); %1")
                              .arg(pairRatio(realFrame, bareFrame));
    // The files, undo and the program's other additions cost code that is
    // resident whether it runs or not: the goal is an amount above the bare
    // window, and the ratio is still printed.
    figures.push_back(excessFigure(QStringLiteral("1c  peak memory at start-up"), median(realRss),
                                   median(bareRss), QStringLiteral("MiB"), 2.0));
    figures.back().note = QStringLiteral("peak resident memory of each program up to its first "
                                         "frame (VmHWM, printed by the program itself)");

    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (countInstructions && error.isEmpty() && !valgrind.isEmpty()) {
        const double realIr = instructions(valgrind, real, dir.path());
        const double bareIr = instructions(valgrind, bare, dir.path());
        if (realIr > 0 && bareIr > 0) {
            figures.push_back(ratioFigure(QStringLiteral("1d  instructions to first frame done"),
                                          realIr / 1e6, bareIr / 1e6, QStringLiteral("M"), 1.10));
            figures.back().note = QStringLiteral("one run of each under callgrind, from the start "
                                                 "of the process to the end of the first frame of "
                                                 "creat, where the program ends: repeatable where "
                                                 "the times are not");
        }
    }
    return figures;
}

} // namespace kelbench
