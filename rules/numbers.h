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
// locale); an exponent "e"/"E" with optional sign and at least one digit.
// Reading stops at the first character that cannot continue the number; a
// text without a number reads 0. Never fails; a magnitude too large for a
// double reads as an infinity of the number's sign.
double lit_nombre(QStringView text);

// Writing of a number as text: the shortest general form with at most 15
// significant digits, never a group separator, so that a whole number is its
// plain decimal digits ("110", "-7"). Digits, the minus sign and the exponent
// of large or small magnitudes ("1E+20") are always the ASCII forms the
// reading understands; only the decimal separator is the locale's ("107,5").
// Negative zero is written "0".
QString ecrit_nombre(double value, const QLocale &locale = QLocale());

} // namespace kel
