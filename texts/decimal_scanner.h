// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recognises "a decimal number" in a line that arrives in pieces, without
// ever holding the line: markers of the catalogue and the item of lang.ini
// are both read this way, so that a line of any length costs no memory.
//
// A decimal number is: blanks (space or tab) at will, then at most one sign
// ("+" or "-") directly followed by one or more ASCII digits, then blanks at
// will. Nothing else: no decimal point, no group separator, no exponent, no
// blank between sign and digits. Leading zeros do not count, so a digit
// string of any length is read exactly; only its value is bounded (see
// value()).

#include <QByteArrayView>
#include <QtGlobal>

namespace kel {

class DecimalScanner {
public:
    void feed(QByteArrayView bytes);

    // Everything fed so far was blanks (or nothing at all).
    bool blank() const { return m_state == State::Start; }
    // Everything fed so far reads as a decimal number.
    bool isNumber() const { return m_state == State::Digits || m_state == State::Trailing; }
    // Something fed so far can never belong to a decimal number: what
    // follows cannot change that.
    bool rejected() const { return m_state == State::Rejected; }

    // The number equals n exactly (false when it is not a number).
    bool equals(qint64 n) const;
    // The value, saturated to the int range (a number beyond it keeps its
    // sign); 0 when it is not a number.
    int saturatedInt() const;

private:
    enum class State { Start, Sign, Digits, Trailing, Rejected };
    // More significant digits than this and the magnitude is only known to
    // be at least 10^18: far beyond anything compared with it.
    static constexpr int kMaxDigits = 18;

    void addDigit(char c);

    State m_state = State::Start;
    bool m_negative = false;
    int m_significant = 0;   // digits after the leading zeros
    qint64 m_magnitude = 0;  // exact while m_significant <= kMaxDigits
};

} // namespace kel
