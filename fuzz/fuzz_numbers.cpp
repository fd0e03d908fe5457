// SPDX-License-Identifier: GPL-3.0-or-later
// Properties of the numeric reading and the writing of numbers, for any text:
//
// - the reading never gives NaN and always gives the same result;
// - what follows a character that can never continue a number does not
//   matter, and the end of the text acts like such a character;
// - a sign in front of a text that starts with a digit or "." only flips it;
// - a text without any digit reads 0;
// - it agrees with an oracle that follows the reading's steps one character
//   at a time (blanks skipped, one sign, digits with at most one ".", stop at
//   anything else, exponents included) and lets the C library round;
// - the writing is a fixed point of reading-then-writing, exact for every
//   number of at most 15 significant digits, never an exponent form, a whole
//   number of any size in plain digits (its exact value), and the same under
//   every locale but for the decimal sign.
//
// The fuzzer's bytes become the text in one of three ways (first byte):
// Latin-1 (every byte a character, best for exploring the grammar), UTF-8 and
// raw UTF-16 (any QChar, unpaired surrogates included).

#include "rules/numbers.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

QString printable(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

[[noreturn]] void fail(const char *what, const QString &text, double a, double b)
{
    std::fprintf(stderr, "numbers property broken: %s\n  text: \"%s\"\n  %.17g vs %.17g\n",
                 what, qUtf8Printable(printable(text)), a, b);
    std::abort();
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString decode(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qsizetype n = qsizetype(size - 1);
    switch (data[0] % 3) {
    case 0:
        return QString::fromLatin1(bytes, n);
    case 1:
        return QString::fromUtf8(bytes, n);
    default: {
        QString text(n / 2, Qt::Uninitialized);
        std::memcpy(text.data(), bytes, size_t(n / 2) * 2);
        return text;
    }
    }
}

// Characters that no number can ever contain.
const QString stoppers[] = {QStringLiteral(","), QStringLiteral("#"), QStringLiteral("z"),
                            QString(QChar(0x01)), QString(QChar(0x20ac))};

// The reading's steps, one character at a time: blanks, tabs and line feeds
// are skipped wherever they stand; one "+" or "-" may come first; then digits
// with at most one "."; the first other character ends the number. What was
// taken is handed to the C library to round (it holds no exponent, so
// strtod's own grammar never goes further).
double oracleReading(const QString &text)
{
    std::string taken;
    bool signAllowed = true, pointSeen = false, digitSeen = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (signAllowed && (c == u'+' || c == u'-')) {
            taken.push_back(char(c.unicode()));
        } else if (c >= u'0' && c <= u'9') {
            taken.push_back(char(c.unicode()));
            digitSeen = true;
        } else if (c == u'.' && !pointSeen) {
            taken.push_back('.');
            pointSeen = true;
        } else {
            break;
        }
        signAllowed = false;
    }
    if (!digitSeen)
        return 0.0;
    return std::strtod(taken.c_str(), nullptr);
}

void checkReading(const QString &text)
{
    const double v = kel::lit_nombre(text);
    if (std::isnan(v))
        fail("reading gave NaN", text, v, v);
    if (!sameBits(v, kel::lit_nombre(text)))
        fail("reading is not deterministic", text, v, kel::lit_nombre(text));

    // Reading stops at the first character that cannot continue the number.
    for (const QString &stop : stoppers) {
        const double cut = kel::lit_nombre(text + stop);
        if (cut != v)
            fail("a stopping character changed the value", text + stop, cut, v);
        const double tail = kel::lit_nombre(text + stop + text + QStringLiteral("9e9"));
        if (tail != v)
            fail("text after a stopping character changed the value", text + stop + text, tail,
                 v);
    }

    bool anyDigit = false;
    for (QChar c : text)
        anyDigit = anyDigit || c.isDigit();
    if (!anyDigit && v != 0)
        fail("a text without digits did not read 0", text, v, 0);

    if (!text.isEmpty() && (text[0].isDigit() || text[0] == u'.') && text[0].unicode() < 0x80) {
        const double minus = kel::lit_nombre(QStringLiteral("-") + text);
        const double plus = kel::lit_nombre(QStringLiteral("+") + text);
        if (minus != -v)
            fail("a leading '-' did more than flip the sign", text, minus, -v);
        if (plus != v)
            fail("a leading '+' changed the value", text, plus, v);
    }

    if (!sameBits(v + 0.0, oracleReading(text) + 0.0))
        fail("the reading differs from the oracle", text, v, oracleReading(text));
}

void checkWriting(double x)
{
    if (!std::isfinite(x))
        return;
    const QString written = kel::ecrit_nombre(x, QLocale::c());
    const double back = kel::lit_nombre(written);
    // A whole number is written exactly and a fraction is below 2^53.
    if (std::isinf(back))
        fail("writing then reading overflowed", written, x, back);
    const QString again = kel::ecrit_nombre(back, QLocale::c());
    if (again != written)
        fail(qPrintable(QStringLiteral("writing is not a fixed point (\"%1\" then \"%2\")")
                            .arg(written, again)),
             written, x, back);

    char shortest[64];
    std::snprintf(shortest, sizeof shortest, "%.15g", x);
    if (std::strtod(shortest, nullptr) == x && back != x)
        fail("a number of at most 15 digits did not come back exactly", written, x, back);

    if (written.contains(u'e') || written.contains(u'E'))
        fail("a number was written in an exponent form", written, x, back);
    if (x == std::trunc(x)) {
        // Plain digits, the exact value of the double, whatever its size.
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", x == 0 ? 0.0 : x);
        if (written != QLatin1String(digits))
            fail(qPrintable(QStringLiteral("whole number not written in plain digits: \"%1\"")
                                .arg(written.left(80))),
                 written, x, back);
        if (back != x)
            fail("a whole number did not come back exactly", written, x, back);
    }

    // Group separators never appear; only the decimal sign follows the locale.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale german(QLocale::German, QLocale::Germany);
    if (kel::ecrit_nombre(x, english) != written)
        fail("writing differs under an English locale", kel::ecrit_nombre(x, english), x, x);
    QString withComma = written;
    withComma.replace(u'.', u',');
    if (kel::ecrit_nombre(x, german) != withComma)
        fail("writing under a German locale is not the point form with a comma",
             kel::ecrit_nombre(x, german), x, x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decode(data, size);
    checkReading(text);
    checkWriting(kel::lit_nombre(text));
    // Every double, not only those a short text can reach.
    if (size >= 9) {
        double raw;
        std::memcpy(&raw, data + size - 8, sizeof raw);
        checkWriting(raw);
    }
    return 0;
}
