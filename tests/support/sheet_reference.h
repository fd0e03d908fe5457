// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent recomputation of the points budget from the sheet's texts,
// to tell whether the sheet shows the figures of a recomputation.

#include "rules/sheet.h"
#include "rules/tables.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kel::test {

// The numeric reading, done independently: blanks dropped, then the longest
// "sign, digits with one point" at the start (no exponent: an "e" ends it),
// rounded by strtod.
inline double referenceReading(const QString &text)
{
    QString squeezed;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            break;
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            squeezed += c;
    }
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+))"));
    const QRegularExpressionMatch m = number.match(squeezed);
    return m.hasMatch() ? std::strtod(m.captured().toLatin1().constData(), nullptr) : 0.0;
}

// What the points available must read after a recomputation of this sheet,
// worked out from its texts alone. Non-finite results go through their text
// like any other ("inf" reads back as 0).
inline double expectedPoints(const Sheet &sheet)
{
    using F = Sheet::Field;
    const CultureRow *culture = cultureRow(sheet.culture());
    const ProfessionRow *profession = professionRow(sheet.profession());
    double attributes = 0;
    for (int i = 1; i <= 9; ++i)
        attributes += referenceReading(sheet.text(F::Vc, i));
    const double totalAttributs = std::nearbyint(attributes);  // a half to the even one
    double advantages = 0, disadvantages = 0;
    for (int k = 1; k <= 6; ++k)
        advantages += referenceReading(sheet.text(F::Cq, k));
    for (int k = 1; k <= 5; ++k)
        disadvantages += std::fabs(referenceReading(sheet.text(F::Cd, k)));
    const double points = 110.0 - (culture ? culture->cost : 0) - (profession ? profession->cost : 0)
                          - totalAttributs - advantages + disadvantages;
    return std::isfinite(points) ? points : 0.0;
}

// The sheet shows the result of a recomputation: the points available, and
// every final value as chosen value plus modifier. Empty text when it does,
// otherwise what differs.
inline QString sheetMismatch(const Sheet &sheet)
{
    using F = Sheet::Field;
    const double expected = expectedPoints(sheet);
    const QString shown = sheet.text(F::PointsDispo);
    const double read = referenceReading(shown);
    if (std::fabs(read - expected) > 1e-9 * std::max(1.0, std::fabs(expected)))
        return QStringLiteral("pointsdispo shows '%1', the sheet gives %2")
            .arg(shown.left(40)).arg(expected, 0, 'g', 17);
    if (sheet.text(F::Vc, 1).isEmpty()) {
        for (int i = 1; i <= 9; ++i)
            if (!sheet.text(F::Vf, i).isEmpty() || !sheet.text(F::Vc, i).isEmpty())
                return QStringLiteral("row %1 holds values without a chosen Courage").arg(i);
        return {};
    }
    for (int i = 1; i <= 9; ++i) {
        const double vf = referenceReading(sheet.text(F::Vc, i))
                          + referenceReading(sheet.text(F::Mod, i));
        if (sheet.text(F::Vf, i) != QString::number(vf))
            return QStringLiteral("vf%1 shows '%2', expected %3")
                .arg(i).arg(sheet.text(F::Vf, i)).arg(vf);
    }
    return {};
}

} // namespace kel::test
