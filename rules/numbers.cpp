// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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
// The scale is saturated here while digits are counted, so that no count of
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

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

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
    bool seenPoint = false;
    for (QChar c = in.peek();; c = in.peek()) {
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (isDigit(c)) {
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
    // No exponent: an "e" ends the number like any other letter, so "1e308"
    // is 1, as the player reads it.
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
    // Not a value any sum of the sheet reaches (the rules keep infinities
    // away from it); written as the C library would.
    if (!std::isfinite(value))
        return QLocale::c().toString(value, 'g', 15);

    // A whole number is its exact decimal digits, whatever its size: an
    // exponent form would read back as its first digits, as the reading
    // takes no exponent.
    if (std::trunc(value) == value) {
        char whole[400]; // the largest double has 309 digits
        const auto written =
            std::to_chars(whole, whole + sizeof whole, value, std::chars_format::fixed, 0);
        return QString::fromLatin1(whole, written.ptr - whole);
    }

    // A fraction: 15 significant digits, trailing zeros dropped, always set
    // out positionally for the same reason, with the locale's decimal
    // separator (what makes a fraction vanish under a comma). Digits and the
    // minus sign stay ASCII whatever the locale writes natively ("−7" would
    // read back as 0).
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific, 14);
    const std::string_view form(scientific, std::size_t(written.ptr - scientific));
    const bool negative = form.front() == '-';
    const std::size_t e = form.find('e');
    std::string digits;
    for (char c : form.substr(0, e))
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::from_chars(form.data() + e + 1 + (form[e + 1] == '+'), form.data() + form.size(),
                    exponent);

    QString text;
    if (negative)
        text += u'-';
    if (exponent < 0) {
        text += u'0';
        text += locale.decimalPoint();
        text += QString(-exponent - 1, u'0');
        text += QLatin1String(digits.data(), qsizetype(digits.size()));
        return text;
    }
    const std::size_t wholeDigits = std::size_t(exponent) + 1;
    if (digits.size() < wholeDigits)
        digits.append(wholeDigits - digits.size(), '0');
    text += QLatin1String(digits.data(), qsizetype(wholeDigits));
    if (digits.size() > wholeDigits) {
        text += locale.decimalPoint();
        text += QLatin1String(digits.data() + wholeDigits, qsizetype(digits.size() - wholeDigits));
    }
    return text;
}

} // namespace kel
