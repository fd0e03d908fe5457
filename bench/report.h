// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table the benchmark prints: each figure against its floor measured in
// the same run, with the goal and whether it is met.

#include <QString>
#include <vector>

namespace kelbench {

struct Figure {
    QString name;
    double value = 0;        // median
    double baseline = 0;     // median of the floor; 0 when there is none
    QString unit;            // "ms", "µs", "MiB"
    QString goal;            // "≤ 1.15 ×", "≤ +1 MiB", "≤ 1000 ms", or empty
    // Empty: no goal. Otherwise "met" or "NOT met".
    QString verdict;
    QString note;            // printed under the table
    // The ratio the goal is judged on when it is not value / baseline (the
    // median of the ratios of neighbouring runs); 0 when it is.
    double judgedRatio = 0;
};

// A figure whose goal is a ratio to its baseline.
Figure ratioFigure(const QString &name, double value, double baseline, const QString &unit,
                   double maxRatio);
// A figure whose goal is a ratio, judged on the median of the ratios of
// neighbouring runs rather than on the ratio of the medians.
Figure pairedRatioFigure(const QString &name, double value, double baseline, const QString &unit,
                         double pairRatio, double maxRatio);
// A figure whose goal is an amount above its baseline, in the same unit.
Figure excessFigure(const QString &name, double value, double baseline, const QString &unit,
                    double maxExcess);
// A figure whose goal is a largest value, in its own unit, whatever its
// baseline.
Figure limitFigure(const QString &name, double value, double baseline, const QString &unit,
                   double maxValue);
// A figure shown for information, with or without a floor.
Figure plainFigure(const QString &name, double value, double baseline, const QString &unit);

// One line: processors, CPU model, kernel, Qt version and platform plugin.
QString machineLine();

void printTable(const std::vector<Figure> &figures);

} // namespace kelbench
