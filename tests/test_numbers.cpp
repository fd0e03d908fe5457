// SPDX-License-Identifier: GPL-3.0-or-later
// The two conversions between the sheet's texts and numbers.

#include "rules/numbers.h"

#include <QLocale>
#include <QTest>

#include <limits>

using kel::ecrit_nombre;
using kel::lit_nombre;

namespace {
// QCOMPARE on doubles is fuzzy; the reading must be exact to the last bit
// and keep the sign of zero right, so numbers are compared by their full text.
QString exact(double v)
{
    // Seventeen significant digits are enough to tell any two doubles apart, and negative zero
    // comes out as "-0", so it does not pass for "0".
    return QString::number(v, 'g', 17);
}
} // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, failed ones included, so a default locale
    // set by one test cannot reach the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void reading_data();
    void reading();
    void readingStopsAtAnExponent_data();
    void readingStopsAtAnExponent();
    void readingIgnoresTheLocale();
    void readingExactRounding();
    void millionCharacters_data();
    void millionCharacters();
    void writing_data();
    void writing();
    void writingUsesTheUsersLocale();
    void roundTrip_data();
    void roundTrip();
    void benchmarkMillionDigits();
};

void TestNumbers::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();

    // A text without a number gives 0 and no error, so the caller cannot tell it from a written
    // "0".
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("plus sign") << "+1" << 1.0;
    QTest::newRow("minus sign") << "-2" << -2.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("point") << "2.5" << 2.5;
    QTest::newRow("comma ends") << "2,5" << 2.0;
    // Blanks are skipped even between digits, so this is ten and not one.
    QTest::newRow("inner blank") << "1 0" << 10.0;
    QTest::newRow("leading blank") << " 7" << 7.0;
    // Tab and line feed are skipped like blanks, also between the sign and the digits: what
    // remains is "-31".
    QTest::newRow("tabs and line feeds") << "\t-\n3\n1" << -31.0;
    // Unlike the line feed, a carriage return is not skipped and ends the number after the 3.
    QTest::newRow("carriage return ends") << "3\r\n1" << 3.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("no integer part") << ".5" << 0.5;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    // Only one sign is taken. The second ends the number before any digit, which leaves 0.
    QTest::newRow("two signs") << "+-1" << 0.0;
    QTest::newRow("leading zeros") << "00012" << 12.0;
    // U+0663 is the Arabic-Indic digit three; only ASCII digits count.
    QTest::newRow("non-ASCII digit") << "\u0663" << 0.0;
    // 17 digits and 292 zeros make 309 digits, so the value is 1.7976931348623157e308, the largest
    // finite double. The next row, 1.8e308, is past it and gives infinity.
    QTest::newRow("largest double")
        << QStringLiteral("17976931348623157") + QString(292, u'0') << 1.7976931348623157e308;
    QTest::newRow("too large") << QStringLiteral("18") + QString(307, u'0') << inf;
    QTest::newRow("too large negative") << u'-' + QString(999, u'9') << -inf;
    // After 323 zeros the first digit stands at the 324th decimal place, which gives 4.94e-324.
    QTest::newRow("smallest denormal")
        << QStringLiteral("0.") + QString(323, u'0') + QStringLiteral("49406564584124654")
        << 4.9406564584124654e-324;
    QTest::newRow("too small") << QStringLiteral("0.") + QString(400, u'0') + u'1' << 0.0;
    // The sign is dropped for zero; a result of -0.0 would show as "-0" in exact() and fail.
    QTest::newRow("negative zero reads zero") << "-0" << 0.0;
}

void TestNumbers::reading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(exact(lit_nombre(text)), exact(value));
}

// An exponent is no part of a number: the "e", of either case, ends it like
// any letter, with its sign and digits.
void TestNumbers::readingStopsAtAnExponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("1e1") << "1e1" << 1.0;
    QTest::newRow("1e308") << "1e308" << 1.0;
    QTest::newRow("1E308") << "1E308" << 1.0;
    QTest::newRow("plus sign") << "1e+3" << 1.0;
    QTest::newRow("minus sign") << "1E-3" << 1.0;
    QTest::newRow("written form") << "1E+20" << 1.0;
    QTest::newRow("fraction") << "2.5E-01" << 2.5;
    // A point with no digits after it is accepted, and the "e" then ends the number.
    QTest::newRow("point before e") << "3.e2" << 3.0;
    // The blank before the "e" is skipped, but the "e" ends the number, so the sign and the 2 are
    // not looked at.
    QTest::newRow("blanks in exponent") << "3 e - 2" << 3.0;
    QTest::newRow("negative mantissa") << "-4e2" << -4.0;
    QTest::newRow("huge exponent") << "1e99999999999999999999" << 1.0;
    QTest::newRow("zero with exponent") << "0e5" << 0.0;
    QTest::newRow("exponent without mantissa") << "e5" << 0.0;
    QTest::newRow("e without digits") << "1e" << 1.0;
    QTest::newRow("letter after e") << "7ex" << 7.0;
    // A reader in the manner of C's strtod would take this as 8, and the next two rows as infinity
    // and NaN. Here the "x" ends the number after the 0.
    QTest::newRow("C99 hexadecimal") << "0x1p3" << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
}

void TestNumbers::readingStopsAtAnExponent()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(exact(lit_nombre(text)), exact(value));
}

void TestNumbers::readingIgnoresTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Even where the comma is the user's decimal sign it ends the number, so a French "2,5" reads
    // as 2.
    QCOMPARE(exact(lit_nombre(u"2,5")), exact(2.0));
    QCOMPARE(exact(lit_nombre(u"2.5")), exact(2.5));
}

void TestNumbers::readingExactRounding()
{
    // 2^53 + 1 lies halfway between two doubles: on its own it rounds to the
    // even one, with anything non-zero far behind it it must round up.
    const QString halfway = QStringLiteral("9007199254740993");
    QCOMPARE(exact(lit_nombre(halfway)), exact(9007199254740992.0));
    // The deciding 1 stands at decimal place 2001. A reader that kept only a fixed number of
    // leading digits would lose it and round down to 9007199254740992.
    const QString behind = halfway + u'.' + QString(2000, u'0') + u'1';
    QCOMPARE(exact(lit_nombre(behind)), exact(9007199254740994.0));
}

void TestNumbers::millionCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Long enough that a method whose work grows with the square of the length would need about
    // 10^12 steps.
    const int n = 1'000'000;

    QTest::newRow("digits overflow") << u'1' + QString(n, u'0') << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << u'-' + QString(n, u'9') << -std::numeric_limits<double>::infinity();
    QTest::newRow("fraction underflows") << u'.' + QString(n, u'0') + u'1' << 0.0;
    QTest::newRow("blanks") << QString(n, u' ') + u'5' << 5.0;
    // The value lies below 1e11 by far less than half the distance between doubles there, so the
    // nines must carry all the way up.
    QTest::newRow("fraction rounds up")
        << QString(11, u'9') + u'.' + QString(n, u'9') << 1e11;
    QTest::newRow("leading zeros") << QString(n, u'0') + QStringLiteral("42") << 42.0;
    QTest::newRow("letters") << QStringLiteral("3") + QString(n, u'x') << 3.0;
}

void TestNumbers::millionCharacters()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(exact(lit_nombre(text)), exact(value));
}

void TestNumbers::writing_data()
{
    QTest::addColumn<double>("value");
    // Holds a locale name, which writing() turns into a QLocale, so these rows do not depend on
    // the machine's settings.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("110") << 110.0 << "en_US" << "110";
    QTest::newRow("0") << 0.0 << "en_US" << "0";
    // The minus sign of negative zero is not written.
    QTest::newRow("negative zero") << -0.0 << "fr_FR" << "0";
    QTest::newRow("-7") << -7.0 << "de_DE" << "-7";
    QTest::newRow("point locale") << 107.5 << "en_US" << "107.5";
    QTest::newRow("comma locale") << 107.5 << "fr_FR" << "107,5";
    QTest::newRow("negative fraction") << -2.5 << "de_DE" << "-2,5";
    // A separator would harm the way back: lit_nombre stops at a comma and would read "1,234,567"
    // as 1.
    QTest::newRow("no group separator") << 1234567.0 << "en_US" << "1234567";
    QTest::newRow("no group separator, comma") << 1234567.25 << "de_DE" << "1234567,25";
    // The sum is really 0.30000000000000004; at 15 significant digits the error of the last bits
    // disappears.
    QTest::newRow("15 digits") << 0.1 + 0.2 << "en_US" << "0.3";
    QTest::newRow("15 whole digits") << 123456789012345.0 << "en_US" << "123456789012345";
    QTest::newRow("10^15") << 1e15 << "en_US" << "1000000000000000";
    // Whole numbers are not held to 15 digits: this one has 16, and its last digit must survive.
    QTest::newRow("10^15 + 1, comma") << 1e15 + 1 << "fr_FR" << "1000000000000001";
    QTest::newRow("points past 10^15") << 1000000000000011.0 << "de_DE" << "1000000000000011";
    QTest::newRow("large") << 1e20 << "en_US" << "100000000000000000000";
    QTest::newRow("negative large") << -2e22 << "fr_FR" << "-20000000000000000000000";
    QTest::newRow("2^70 exactly") << 1180591620717411303424.0 << "en_US"
                                  << "1180591620717411303424";
    QTest::newRow("largest double") << 1.7976931348623157e308 << "en_US"
                                    << QStringLiteral("179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703"
                                                   "537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368");
    // Written out with all its zeros, since lit_nombre would stop at the "e" of an exponent.
    QTest::newRow("small") << -1.5e-7 << "fr_FR" << "-0,00000015";
    // With a fraction the 15-digit limit does apply. The whole part alone has 16 digits, so
    // nothing of the half remains.
    QTest::newRow("fraction past 10^15") << 1e15 + 0.5 << "en_US" << "1000000000000000";
    // Ten digits before the comma leave five after it, and .123456789 rounds to ,12346.
    QTest::newRow("15 digits of a fraction") << 1234567890.123456789 << "de_DE"
                                             << "1234567890,12346";
    // Rounding to 15 digits carries up to 1, and neither a decimal sign nor trailing zeros may be
    // left behind.
    QTest::newRow("fraction rounding to whole") << 0.99999999999999989 << "en_US" << "1";
    QTest::newRow("smallest denormal") << 4.9406564584124654e-324 << "en_US"
                                       << QStringLiteral("0.") + QString(323, u'0')
                                              + QStringLiteral("494065645841247");
    // Locales whose own minus sign and exponent the reading would not know.
    QTest::newRow("Swedish minus") << -7.0 << "sv_SE" << "-7";
    QTest::newRow("Swedish large") << 1e20 << "sv_SE" << "100000000000000000000";
    // ASCII digits are written whatever the locale's own, because the reading takes no others.
    QTest::newRow("Arabic digits") << 107.0 << "ar_EG" << "107";
}

void TestNumbers::writing()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(ecrit_nombre(value, QLocale(locale)), text);
}

void TestNumbers::writingUsesTheUsersLocale()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(ecrit_nombre(107.5), QStringLiteral("107,5"));
    // Changing the default between two calls shows that it is looked up at each call and not kept
    // from the first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(ecrit_nombre(107.5), QStringLiteral("107.5"));
}

void TestNumbers::roundTrip_data()
{
    QTest::addColumn<double>("value");
    // The two expected columns differ because the trip back can lose the fraction: French writes
    // 107.5 as "107,5", and the reading ends at the comma with 107.
    QTest::addColumn<double>("pointLocale");
    QTest::addColumn<double>("commaLocale");

    QTest::newRow("whole") << -7.0 << -7.0 << -7.0;
    QTest::newRow("fraction") << 107.5 << 107.5 << 107.0;
    QTest::newRow("negative fraction") << -2.5 << -2.5 << -2.0;
    // A whole number has no decimal sign, so it comes back unchanged from either locale.
    QTest::newRow("large") << 1e20 << 1e20 << 1e20;
    QTest::newRow("large") << 1.5e300 << 1.5e300 << 1.5e300;
    QTest::newRow("points past 10^15") << 1000000000000011.0 << 1000000000000011.0
                                       << 1000000000000011.0;
    // The French text is "0,0000001", of which only the 0 before the comma is read.
    QTest::newRow("small") << 1e-7 << 1e-7 << 0.0;
}

void TestNumbers::roundTrip()
{
    QFETCH(double, value);
    QFETCH(double, pointLocale);
    QFETCH(double, commaLocale);
    QCOMPARE(exact(lit_nombre(ecrit_nombre(value, QLocale(QLocale::English)))),
             exact(pointLocale));
    QCOMPARE(exact(lit_nombre(ecrit_nombre(value, QLocale(QLocale::French)))),
             exact(commaLocale));
}

void TestNumbers::benchmarkMillionDigits()
{
    const QString text = u'.' + QString(1'000'000, u'7');
    // Declared outside the benchmark, whose body may run many times, so that the last result can
    // be checked afterwards.
    double value = 0;
    QBENCHMARK {
        value = lit_nombre(text);
    }
    // A million sevens fall short of 7/9 by less than 10^-1000000, so the nearest double is the
    // one the division gives.
    QCOMPARE(exact(value), exact(7.0 / 9.0));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
