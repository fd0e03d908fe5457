// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kel {

namespace {

// The characters a number may be spread over; anything else, a carriage
// return included, ends it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A double is decided by its first 767 significant digits and by whether
// anything other than zeros follows them; keeping a few more and one sticky
// digit lets the conversion round exactly without ever seeing a long text.
constexpr std::size_t keptDigits = 800;
// Beyond these decimal exponents of 0.ddd… every double is an infinity or 0.
constexpr qint64 overflowExponent = 400;
// Exponents are saturated here while they are read, so that no count of
// digits can overflow; any value past it is far outside a double anyway.
constexpr qint64 exponentCap = 1'000'000'000;

// Walks the text once, skipping blanks wherever they stand.
class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    // The next character that is not a blank, or a null QChar at the end.
    QChar peek()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    void next() { ++m_pos; }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Reads "e", an optional sign and at least one digit; without a digit the
// "e" is not part of the number and nothing is consumed.
qint64 readExponent(Scanner &in)
{
    const qsizetype start = in.position();
    const QChar e = in.peek();
    if (e != u'e' && e != u'E')
        return 0;
    in.next();
    bool negative = false;
    if (const QChar sign = in.peek(); sign == u'+' || sign == u'-') {
        negative = sign == u'-';
        in.next();
    }
    if (!isDigit(in.peek())) {
        in.rewind(start);
        return 0;
    }
    qint64 exponent = 0;
    for (QChar c = in.peek(); isDigit(c); c = in.peek()) {
        exponent = std::min(exponentCap, exponent * 10 + (c.unicode() - u'0'));
        in.next();
    }
    return negative ? -exponent : exponent;
}

} // namespace

double lit_nombre(QStringView text)
{
    Scanner in(text);
    bool negative = false;
    if (const QChar sign = in.peek(); sign == u'+' || sign == u'-') {
        negative = sign == u'-';
        in.next();
    }

    // The value is 0.<digits> × 10^scale; leading zeros are not kept.
    std::string digits;
    bool sticky = false; // a non-zero digit was dropped past keptDigits
    qint64 scale = 0;
    bool seenPoint = false, seenDigit = false;
    for (QChar c = in.peek();; c = in.peek()) {
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (isDigit(c)) {
            seenDigit = true;
            const bool significant = !digits.empty() || c != u'0';
            if (significant && !seenPoint)
                scale = std::min(exponentCap, scale + 1);
            else if (!significant && seenPoint)
                scale = std::max(-exponentCap, scale - 1);
            if (significant) {
                if (digits.size() < keptDigits)
                    digits.push_back(char(c.unicode()));
                else if (c != u'0')
                    sticky = true;
            }
        } else {
            break;
        }
        in.next();
    }
    if (!seenDigit)
        return 0.0;
    scale += readExponent(in);
    if (digits.empty())
        return 0.0;

    double magnitude;
    if (scale > overflowExponent) {
        magnitude = HUGE_VAL;
    } else if (scale < -overflowExponent) {
        magnitude = 0.0;
    } else {
        std::string number = "0." + digits;
        if (sticky)
            number.push_back('1');
        number += 'e' + std::to_string(scale);
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), magnitude);
        Q_UNUSED(end);
        if (error == std::errc::result_out_of_range)
            magnitude = scale > 0 ? HUGE_VAL : 0.0;
    }
    if (magnitude == 0.0)
        return 0.0;
    return negative ? -magnitude : magnitude;
}

QString ecrit_nombre(double value, const QLocale &locale)
{
    // Zero of either sign is plain "0": no "-0" may reach the sheet.
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole numbers below 10^15 are what 'G' with 15 digits writes as plain
    // digits; every rule writes them, so they skip the general formatting.
    if (std::abs(value) < 1e15 && std::trunc(value) == value)
        return QString::number(qint64(value));
    // Digits, sign and exponent stay in the plain forms that the reading
    // understands, whatever the locale writes natively ("−7" or "1×10^+20"
    // would read back as 0 or 1); only the decimal separator is the
    // locale's, which is what makes a fraction vanish under a comma.
    QString text = QLocale::c().toString(value, 'G', 15);
    if (std::isfinite(value))
        text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace kel
