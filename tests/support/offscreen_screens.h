// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens of the headless platform, as a test wants them: each with its
// place and size in device pixels. Set before the application exists.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kel::test {

struct OffscreenScreen {
    const char *name;
    int x, y, width, height;
};

// Runs the application on the headless platform with these screens; the
// first is the primary one.
inline void useOffscreenScreens(std::initializer_list<OffscreenScreen> screens)
{
#ifdef Q_OS_WIN
    // The platform's arguments are split at every colon, so a drive letter
    // would cut the path: the file goes under the current folder and is
    // named relative to it.
    static QTemporaryDir folder(QStringLiteral("offscreen-screens-XXXXXX"));
#else
    static QTemporaryDir folder;
#endif
    QByteArray json = "{\"screens\": [";
    bool first = true;
    for (const OffscreenScreen &s : screens) {
        if (!first)
            json += ", ";
        first = false;
        json += "{\"name\": \"" + QByteArray(s.name) + "\", \"x\": " + QByteArray::number(s.x)
            + ", \"y\": " + QByteArray::number(s.y) + ", \"width\": " + QByteArray::number(s.width)
            + ", \"height\": " + QByteArray::number(s.height)
            + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}";
    }
    json += "]}";
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
    file.close();
#ifdef Q_OS_WIN
    const QString named = QDir::current().relativeFilePath(path);
#else
    const QString &named = path;
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(named));
}

} // namespace kel::test
