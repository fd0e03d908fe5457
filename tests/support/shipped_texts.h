// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shipped catalogue, read here by its plain format (a number line, then
// the French, English and German lines), not by the program's reader; and
// the two texts a lookup gives when it fails.

#include "program_folder.h"
#include "windows1252_reference.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace kel::test {

inline QString failure(int n) { return QStringLiteral("Mess N\u00B0") + QString::number(n); }
inline QString missingText(int n) { return QStringLiteral("Message N\u00B0") + QString::number(n); }

// texts(n)[0] is the marker line, [1..3] the three languages.
inline const QMap<int, QStringList> &shippedTexts()
{
    static const QMap<int, QStringList> texts = [] {
        QMap<int, QStringList> map;
        const QString all = windows1252(shippedFile("mess.txt"));
        const QStringList lines = all.split(QStringLiteral("\r\n"));
        static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
        for (qsizetype i = 0; i + 3 < lines.size(); ++i) {
            if (number.match(lines[i]).hasMatch() && !map.contains(lines[i].toInt())) {
                map.insert(lines[i].toInt(), lines.mid(i, 4));
                i += 3;
            }
        }
        return map;
    }();
    return texts;
}

// Message n of the shipped catalogue in language 0 (the marker line) to 3.
inline QString shipped(int n, int language)
{
    const QStringList t = shippedTexts().value(n);
    if (t.isEmpty())
        return failure(n);
    return t[qBound(0, language, 3)].isEmpty() ? missingText(n) : t[qBound(0, language, 3)];
}

} // namespace kel::test
