// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two conversions between the texts of the sheet and numbers that every
// rule goes through.

#include <QLocale>
#include <QString>
#include <QStringView>

namespace kel {

// Numeric reading of a field text: the number found at the start of the text.
// Blanks, tabs and line feeds are ignored wherever they stand; one leading
// sign; digits with at most one "." (the only decimal separator, whatever the
// locale). Nothing else: an "e" ends the number like any letter ("1e308"
// reads 1). Reading stops at the first character that cannot continue the number; a
// text without a number reads 0. Never fails; a magnitude too large for a
// double reads as an infinity of the number's sign.
double lit_nombre(QStringView text);

// Writing of a number as text: a whole number is its plain decimal digits
// whatever its size ("110", "-7", "100000000000000000000"); a number with a
// fraction has at most 15 significant digits, trailing zeros dropped, and is
// never in an exponent form, which the reading would not take back
// ("107,5", "0,00000015"). Never a group separator; digits and the minus
// sign are ASCII whatever the locale; only the decimal separator is the
// locale's. Negative zero is written "0".
QString ecrit_nombre(double value, const QLocale &locale = QLocale());

} // namespace kel
