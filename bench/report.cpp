// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace kelbench {

namespace {

// Gives about three significant digits by dropping decimals as the value grows: 250.4 prints as
// 250, 12.34 as 12.3 and 1.234 as 1.23. The bounds are tested before rounding, so 99.96 prints as
// 100.0, and a negative value takes two decimals whatever its size.
QString number(double v)
{
    if (v >= 100)
        return QString::number(v, 'f', 0);
    if (v >= 10)
        return QString::number(v, 'f', 1);
    return QString::number(v, 'f', 2);
}

QString cpuModel()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly)) {
        // An empty result from readLine means the end of the file or an error. A blank line still
        // carries its newline, so the blank lines between processors do not end the loop.
        for (QByteArray line; !(line = f.readLine()).isEmpty();) {
            if (line.startsWith("model name")) {
                // The first matching line is enough. Without a colon indexOf gives -1, and mid(0)
                // then returns the whole line.
                const int colon = line.indexOf(':');
                return QString::fromUtf8(line.mid(colon + 1).trimmed());
            }
        }
    }
    // Reached when the file cannot be opened, or when it has no such line, as on some processors
    // other than x86.
    return QStringLiteral("unknown CPU");
}

QString padded(const QString &s, int width, bool right = false)
{
    // Neither call shortens its text: a cell longer than the width comes back whole.
    return right ? s.rightJustified(width) : s.leftJustified(width);
}

} // namespace

// Compares by multiplying, so nothing is divided by a zero baseline; without a positive baseline
// the goal counts as not met. With a baseline of 40 and a largest ratio of 1.15 the bound is 46:
// 45 is met, 47 is not.
Figure ratioFigure(const QString &name, double value, double baseline, const QString &unit,
                   double maxRatio)
{
    // The two empty braces are the verdict, set below, and the note, left to the caller.
    // judgedRatio keeps its default 0, which makes printTable divide value by baseline itself.
    Figure f{name, value, baseline, unit, QStringLiteral("≤ %1 ×").arg(maxRatio, 0, 'f', 2), {}, {}};
    f.verdict = baseline > 0 && value <= maxRatio * baseline ? QStringLiteral("met")
                                                             : QStringLiteral("NOT met");
    return f;
}

Figure pairedRatioFigure(const QString &name, double value, double baseline, const QString &unit,
                         double pairRatio, double maxRatio)
{
    Figure f{name, value, baseline, unit,
             QStringLiteral("≤ %1 × (pairs)").arg(maxRatio, 0, 'f', 2), {}, {}};
    // Stored so that the table shows the ratio the verdict rests on, not the ratio of the two
    // medians. A pairRatio of 0, which is the median of no runs, gives NOT met.
    f.judgedRatio = pairRatio;
    f.verdict = pairRatio > 0 && pairRatio <= maxRatio ? QStringLiteral("met")
                                                       : QStringLiteral("NOT met");
    return f;
}

Figure excessFigure(const QString &name, double value, double baseline, const QString &unit,
                    double maxExcess)
{
    Figure f{name, value, baseline, unit,
             QStringLiteral("≤ +%1 %2").arg(number(maxExcess), unit), {}, {}};
    // A value below its baseline gives a negative difference and passes. With a baseline of 30 and
    // an allowance of 1, 30.8 is met and 31.5 is not.
    f.verdict = value - baseline <= maxExcess ? QStringLiteral("met") : QStringLiteral("NOT met");
    return f;
}

Figure limitFigure(const QString &name, double value, double baseline, const QString &unit,
                   double maxValue)
{
    Figure f{name, value, baseline, unit,
             QStringLiteral("≤ %1 %2").arg(number(maxValue), unit), {}, {}};
    // The baseline plays no part in the verdict; it only feeds the baseline and ratio columns.
    f.verdict = value <= maxValue ? QStringLiteral("met") : QStringLiteral("NOT met");
    return f;
}

Figure plainFigure(const QString &name, double value, double baseline, const QString &unit)
{
    // The empty goal and verdict are what printTable turns into a dash and "info".
    return Figure{name, value, baseline, unit, {}, {}, {}};
}

QString machineLine()
{
    // The texts go in through one arg call, which replaces their markers together, so a percent
    // sign in the CPU name is not taken for a marker.
    return QStringLiteral("%1 × %2, %3 %4, Qt %5 (%6)")
        .arg(QThread::idealThreadCount())
        .arg(cpuModel(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QString::fromLatin1(qVersion()), QGuiApplication::platformName());
}

void printTable(const std::vector<Figure> &figures)
{
    // The order of these headings must match the cells of each row below, and columns 1 to 3 are
    // the ones aligned right.
    const QStringList head{QStringLiteral("figure"), QStringLiteral("median"),
                           QStringLiteral("baseline"), QStringLiteral("ratio"),
                           QStringLiteral("goal"), QStringLiteral("result")};
    std::vector<QStringList> rows;
    for (const Figure &f : figures) {
        const QString value = number(f.value) + QLatin1Char(' ') + f.unit;
        const QString base = f.baseline > 0 ? number(f.baseline) + QLatin1Char(' ') + f.unit
                                            : QStringLiteral("—");
        // Three decimals, so that a ratio just above its goal never reads as
        // the goal itself.
        const double judged = f.judgedRatio > 0 ? f.judgedRatio
                              : f.baseline > 0  ? f.value / f.baseline
                                                : 0;
        const QString ratio = judged > 0 ? QString::number(judged, 'f', 3) + QStringLiteral(" ×")
                                         : QStringLiteral("—");
        rows.push_back({f.name, value, base, ratio, f.goal.isEmpty() ? QStringLiteral("—") : f.goal,
                        f.verdict.isEmpty() ? QStringLiteral("info") : f.verdict});
    }
    // Each column is as wide as its heading or its longest cell, so each row needs as many cells
    // as there are headings.
    std::vector<int> width(head.size());
    for (int c = 0; c < head.size(); ++c) {
        width[c] = head[c].size();
        for (const QStringList &r : rows)
            width[c] = std::max<int>(width[c], r[c].size());
    }
    QTextStream out(stdout);
    auto line = [&](const QStringList &cells) {
        QString s;
        for (int c = 0; c < cells.size(); ++c)
            s += padded(cells[c], width[c], c >= 1 && c <= 3) + QStringLiteral("  ");
        out << s.trimmed() << '\n';
    };
    line(head);
    QString rule;
    for (int w : width)
        rule += QString(w, QLatin1Char('-')) + QStringLiteral("  ");
    out << rule.trimmed() << '\n';
    for (const QStringList &r : rows)
        line(r);
    bool anyNote = false;
    for (const Figure &f : figures) {
        if (f.note.isEmpty())
            continue;
        if (!anyNote)
            out << '\n';
        anyNote = true;
        out << f.name << ": " << f.note << '\n';
    }
    out.flush();
}

} // namespace kelbench
