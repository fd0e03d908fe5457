// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/jsonscan.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>
#include <vector>

namespace kel {

namespace {

using Fault = JsonScan::Fault;

// What the scan wants next: a value, or what follows one (a comma, a
// closing bracket or the end).
enum class Next { Failed, Value, AfterValue };

// An array or an object the scan is inside.
struct Level {
    bool object = false;
    int members = 0;      // keys of an object, items of an array so far
    qsizetype key = 0;    // an object's current key: where its text starts, quotes included
    qsizetype keySize = 0;
};

class Scanner {
public:
    Scanner(QByteArrayView text, const JsonShape &shape) : m_text(text), m_shape(shape)
    {
        m_levels.reserve(std::size_t(qMax(shape.depth, 0)));
    }

    JsonScan run()
    {
        Next next = Next::Value;
        for (;;) {
            skipSpace();
            if (next == Next::Value)
                next = value();
            else if (m_levels.empty())
                return m_at == m_text.size() ? m_scan : fail(Fault::Syntax);
            else
                next = afterValue();
            if (next == Next::Failed)
                return m_scan;
        }
    }

private:
    static char closing(const Level &level) { return level.object ? '}' : ']'; }

    bool at(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }

    void skipSpace()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_at;
        }
    }

    JsonScan fail(Fault fault)
    {
        m_scan.form = fault;
        return m_scan;
    }

    bool failed(Fault fault)
    {
        m_scan.form = fault;
        return false;
    }

    Next failedNext(Fault fault)
    {
        m_scan.form = fault;
        return Next::Failed;
    }

    // A value at the scan's place; of an array or an object, only the
    // opening and what follows it up to its first value.
    Next value()
    {
        if (++m_values > m_shape.values)
            return failedNext(Fault::Shape);
        if (m_at >= m_text.size())
            return failedNext(Fault::Syntax);
        const char c = m_text[m_at];
        if (c == '{' || c == '[') {
            if (int(m_levels.size()) >= m_shape.depth)
                return failedNext(Fault::Shape);
            ++m_at;
            Level level;
            level.object = c == '{';
            m_levels.push_back(level);
            skipSpace();
            if (at(closing(level))) {
                ++m_at;
                m_levels.pop_back();
                return Next::AfterValue;
            }
            if (level.object)
                return member() ? Next::Value : Next::Failed;
            m_levels.back().members = 1;
            return Next::Value;
        }
        if (c == '"') {
            qsizetype units = 0;
            if (!string(units))
                return Next::Failed;
            if (units > m_shape.stringLength)
                keepValueFault(Fault::LongString);
            return Next::AfterValue;
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return number() ? Next::AfterValue : Next::Failed;
        for (const QByteArrayView word : {"true", "false", "null"}) {
            if (m_text.sliced(m_at).startsWith(word)) {
                m_at += word.size();
                return Next::AfterValue;
            }
        }
        return failedNext(Fault::Syntax);
    }

    // A comma and what follows it, or the closing of an array or object.
    Next afterValue()
    {
        Level &level = m_levels.back();
        if (at(',')) {
            ++m_at;
            if (level.object)
                return member() ? Next::Value : Next::Failed;
            ++level.members;
            return Next::Value;
        }
        if (!at(closing(level)))
            return failedNext(Fault::Syntax);
        ++m_at;
        m_levels.pop_back();
        return Next::AfterValue;
    }

    // A key and its colon, after an object's opening or a comma.
    bool member()
    {
        skipSpace();
        if (!at('"'))
            return failed(Fault::Syntax);
        Level &level = m_levels.back();
        if (++level.members > m_shape.keysPerObject)
            return failed(Fault::Shape);
        const qsizetype start = m_at;
        qsizetype units = 0;
        if (!string(units))
            return false;
        if (units > m_shape.keyLength)
            return failed(Fault::Shape);
        level.key = start;
        level.keySize = m_at - start;
        skipSpace();
        if (!at(':'))
            return failed(Fault::Syntax);
        ++m_at;
        return true;
    }

    // A string from its opening quote past its closing one; `units`, its
    // length once its escapes are read, in UTF-16 units.
    bool string(qsizetype &units)
    {
        ++m_at;
        const qsizetype n = m_text.size();
        while (m_at < n) {
            const uchar b = uchar(m_text[m_at]);
            if (b == '"') {
                ++m_at;
                return true;
            }
            if (b < 0x20)
                return failed(Fault::Syntax);
            if (b == '\\') {
                if (++m_at >= n)
                    return failed(Fault::Syntax);
                const char e = m_text[m_at];
                if (e == 'u') {
                    for (int k = 1; k <= 4; ++k)
                        if (m_at + k >= n || !isHexDigit(m_text[m_at + k]))
                            return failed(Fault::Syntax);
                    m_at += 4;
                } else if (!QByteArrayView("\"\\/bfnrt").contains(e)) {
                    return failed(Fault::Syntax);
                }
                ++units;
            } else if ((b & 0xC0) != 0x80) {
                // The first byte of a character; one of four bytes is a
                // character past the first plane, two units.
                units += b >= 0xF0 ? 2 : 1;
            }
            ++m_at;
        }
        return failed(Fault::Syntax);
    }

    static bool isHexDigit(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    bool atDigit() const { return m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9'; }

    // One digit or more, as a fraction and an exponent have.
    bool digits()
    {
        if (!atDigit())
            return failed(Fault::Syntax);
        while (atDigit())
            ++m_at;
        return true;
    }

    bool number()
    {
        const qsizetype start = m_at;
        if (at('-'))
            ++m_at;
        if (at('0')) {
            ++m_at;
            if (atDigit())
                return failed(Fault::Syntax);  // a leading zero
        } else if (!digits()) {
            return false;
        }
        bool whole = true;
        if (at('.')) {
            ++m_at;
            if (!digits())
                return false;
            whole = false;
        }
        if (at('e') || at('E')) {
            ++m_at;
            if (at('+') || at('-'))
                ++m_at;
            if (!digits())
                return false;
            whole = false;
        }
        if (!whole || !withinInt(m_text.sliced(start, m_at - start)))
            keepValueFault(Fault::Number);
        return true;
    }

    // Integer digits, with a minus sign for a negative number only.
    static bool withinInt(QByteArrayView digits)
    {
        const bool negative = digits.startsWith('-');
        if (negative)
            digits = digits.sliced(1);
        if (digits.size() > 10 || (negative && digits == "0"))
            return false;
        qint64 x = 0;
        for (const char c : digits)
            x = x * 10 + (c - '0');
        return negative ? -x >= std::numeric_limits<int>::min()
                        : x <= std::numeric_limits<int>::max();
    }

    void keepValueFault(Fault fault)
    {
        if (m_scan.value != Fault::None)
            return;
        m_scan.value = fault;
        m_scan.where = place();
    }

    // Where the value just read stands: each key by name, each item by its
    // number from 1.
    QString place() const
    {
        QString where;
        for (const Level &level : m_levels) {
            if (level.object) {
                if (!where.isEmpty())
                    where += QLatin1Char('.');
                where += keyText(level);
            } else {
                where += QStringLiteral("[%1]").arg(level.members);
            }
        }
        return where;
    }

    // A key's text with its escapes read; keys are short (keyLength).
    QString keyText(const Level &level) const
    {
        const QByteArrayView raw = m_text.sliced(level.key, level.keySize);
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw.sliced(1, raw.size() - 2));
        const QByteArray array = '[' + raw.toByteArray() + ']';
        return QJsonDocument::fromJson(array).array().at(0).toString();
    }

    QByteArrayView m_text;
    const JsonShape &m_shape;
    qsizetype m_at = 0;
    int m_values = 0;
    std::vector<Level> m_levels;
    JsonScan m_scan;
};

} // namespace

JsonScan scanJson(QByteArrayView utf8, const JsonShape &shape)
{
    return Scanner(utf8, shape).run();
}

} // namespace kel
