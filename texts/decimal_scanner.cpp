// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/decimal_scanner.h"

#include <limits>

namespace kel {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}

inline void DecimalScanner::addDigit(char c)
{
    if (m_significant == 0 && c == '0')
        return;  // a leading zero changes nothing
    // Counting stops one past kMaxDigits, which already means "too many",
    // so that no line of digits, however long, overflows the count.
    if (m_significant <= kMaxDigits && ++m_significant <= kMaxDigits)
        m_magnitude = m_magnitude * 10 + (c - '0');
}

// Runs of blanks and digits are taken in tight loops rather than one byte
// at a time through the state switch: every line of the catalogue passes
// through here while it is scanned for a marker.
void DecimalScanner::feed(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p != end) {
        switch (m_state) {
        case State::Start:
            while (p != end && isBlank(*p))
                ++p;
            if (p == end)
                return;
            if (*p == '+' || *p == '-') {
                m_negative = *p == '-';
                m_state = State::Sign;
                ++p;
                break;
            }
            [[fallthrough]];
        case State::Sign:  // a digit must come now
            if (!isDigit(*p)) {
                m_state = State::Rejected;
                return;
            }
            m_state = State::Digits;
            [[fallthrough]];
        case State::Digits:
            for (; p != end && isDigit(*p); ++p)
                addDigit(*p);
            if (p == end)
                return;
            if (!isBlank(*p)) {
                m_state = State::Rejected;
                return;
            }
            m_state = State::Trailing;
            [[fallthrough]];
        case State::Trailing:
            while (p != end && isBlank(*p))
                ++p;
            if (p != end)
                m_state = State::Rejected;
            return;
        case State::Rejected:
            return;
        }
    }
}

bool DecimalScanner::equals(qint64 n) const
{
    if (!isNumber() || m_significant > kMaxDigits)
        return false;
    return (m_negative ? -m_magnitude : m_magnitude) == n;
}

int DecimalScanner::saturatedInt() const
{
    if (!isNumber())
        return 0;
    constexpr qint64 maxInt = std::numeric_limits<int>::max();
    constexpr qint64 minInt = std::numeric_limits<int>::min();
    if (m_significant > kMaxDigits)
        return m_negative ? int(minInt) : int(maxInt);
    const qint64 v = m_negative ? -m_magnitude : m_magnitude;
    return int(qBound(minInt, v, maxInt));
}

} // namespace kel
