// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything in a folder, for comparing it byte for byte before and after:
// each entry below it, links not followed, with its kind, its mode and,
// for a regular file, its bytes (for a link, where it leads). Nothing but a
// regular file is ever opened.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kel::test {

inline QString entryDescription(const QFileInfo &info)
{
    const QString mode = QString::number(int(info.permissions()), 16);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder ") + mode;
    if (!info.isFile())
        return QStringLiteral("special ") + mode;
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable file ") + mode;
    const QByteArray bytes = f.readAll();
    return QStringLiteral("file %1 %2 bytes %3")
        .arg(mode)
        .arg(bytes.size())
        .arg(QString::fromLatin1(bytes.size() <= 64 ? bytes.toHex()
                                 : QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

inline QStringList folderState(const QString &root)
{
    QStringList state{QStringLiteral(". ") + entryDescription(QFileInfo(root))};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        state << it.filePath().mid(root.size() + 1) + u' ' + entryDescription(it.fileInfo());
    }
    state.sort();
    return state;
}

} // namespace kel::test
