// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252 decoded by someone other than the program: the toolkit's
// converter (ICU) where the toolkit has one, else the system's own code page
// 1252 on Windows. The tests compare the program's own decoding with it, and
// read the shipped catalogue through it.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
// Words of its old headers that would stand for nothing in the tests.
#undef near
#undef far
#endif

namespace kel::test {

// The text of `bytes`, or nullopt where no decoder but the program's own is
// at hand.
inline std::optional<QString> referenceWindows1252(const QByteArray &bytes)
{
    QStringDecoder toolkit("windows-1252");
    if (toolkit.isValid())
        return QString(toolkit.decode(bytes));
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return QString();
    const int size = ::MultiByteToWideChar(1252, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    QString text(size, Qt::Uninitialized);
    ::MultiByteToWideChar(1252, 0, bytes.constData(), int(bytes.size()),
                          reinterpret_cast<wchar_t *>(text.data()), size);
    return text;
#else
    return std::nullopt;
#endif
}

// The same, for tests that need the text and cannot do without it.
inline QString windows1252(const QByteArray &bytes)
{
    return referenceWindows1252(bytes).value_or(QStringLiteral("(no Windows-1252 decoder)"));
}

} // namespace kel::test
