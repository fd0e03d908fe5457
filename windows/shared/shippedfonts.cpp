// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/shippedfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace shippedfonts {

QStringList load(const QString &folder)
{
    QStringList families;
    const QDir dir(folder);
    // Sorted by name, so the families come back in the same order whatever order the disk lists
    // the files in.
    const QStringList files =
        dir.entryList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families << family;
    }
    return families;
}

#ifdef KEL_SHIPPED_FONTS
void ensureLoaded()
{
    // The initialiser of a local static runs once, even when threads race for it; later calls find
    // it done. The application object must exist by the first call, as applicationDirPath()
    // depends on it.
    static const bool loaded = [] {
        load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
        return true;
    }();
    Q_UNUSED(loaded);
}
#endif

} // namespace shippedfonts
