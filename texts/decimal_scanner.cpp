#include "decimal_scanner.h"

#include <limits>

namespace kel {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}

void DecimalScanner::feed(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (m_state == State::Rejected)
            return;
        take(c);
    }
}

void DecimalScanner::take(char c)
{
    switch (m_state) {
    case State::Start:
        if (isBlank(c))
            return;
        if (c == '+' || c == '-') {
            m_negative = c == '-';
            m_state = State::Sign;
            return;
        }
        break;
    case State::Sign:
        break;
    case State::Digits:
        if (isBlank(c)) {
            m_state = State::Trailing;
            return;
        }
        break;
    case State::Trailing:
        m_state = isBlank(c) ? State::Trailing : State::Rejected;
        return;
    case State::Rejected:
        return;
    }
    if (!isDigit(c)) {
        m_state = State::Rejected;
        return;
    }
    m_state = State::Digits;
    if (m_significant == 0 && c == '0')
        return;  // a leading zero changes nothing
    if (++m_significant <= kMaxDigits)
        m_magnitude = m_magnitude * 10 + (c - '0');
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
