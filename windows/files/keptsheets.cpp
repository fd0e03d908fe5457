// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/keptsheets.h"

#include "rules/characterfile.h"
#include "platform/private_folders.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// The names a kept sheet goes by: this program's, and the one sheet that
// earlier versions kept at the end of a run.
const QString prefix = QStringLiteral("kept-");
const QString earlierName = QFileInfo(userfolders::lastSheetPath()).fileName();

QString suffix() { return QLatin1Char('.') + QLatin1String(kel::characterSuffix); }

QString newName()
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-"));
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof characters - 1))]);
    return name + suffix();
}

// The whole file at `path`, when it is a regular file a character file can be.
std::optional<QByteArray> readKept(const QString &path)
{
    kel::RegularFile file;
    if (file.openRegular(path) != kel::FileOpening::Opened)
        return std::nullopt;
    QByteArray bytes = file.read(kel::largestCharacterFile + 1);
    if (bytes.size() > kel::largestCharacterFile)
        return std::nullopt;
    return bytes;
}

} // namespace

KeptSheets::KeptSheets(QString folder, QByteArray opening)
    : m_folder(QDir::cleanPath(std::move(folder))), m_opening(std::move(opening))
{
}

QList<KeptSheets::Entry> KeptSheets::list(const QString &folder)
{
    QList<Entry> entries;
    const QDir dir(folder);
    const QFileInfoList found =
        dir.entryInfoList({prefix + QLatin1Char('*') + suffix(), earlierName}, QDir::Files);
    for (const QFileInfo &info : found)
        entries.append({info.absoluteFilePath(), info.lastModified().toUTC()});
    // Newest first; of two kept in the same instant, the later name (a run
    // that started later) first.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    return entries;
}

std::optional<KeptSheets::Failure> KeptSheets::keep(const QByteArray &bytes)
{
    if (bytes == m_written)
        return std::nullopt;
    if (!m_newestBefore) {
        const QList<Entry> before = list(m_folder);
        m_newestBefore = before.isEmpty() ? QByteArray() : readKept(before.first().path).value_or(QByteArray());
    }
    // Nothing the player made: what this run kept stays as it was, so that
    // a new sheet asked for by mistake takes nothing away.
    if (bytes == m_opening)
        return std::nullopt;
    // Back on the sheet the newest kept one holds: this run adds none.
    if (!m_newestBefore->isEmpty() && bytes == *m_newestBefore) {
        dropOwn();
        return std::nullopt;
    }
    if (const std::optional<Failure> failure = makeFolder())
        return failure;
    const bool first = m_own.isEmpty();
    if (first) {
        do
            m_own = QDir(m_folder).filePath(newName());
        while (kel::isPresent(m_own) || QFileInfo(m_own).isSymLink());
    }
    const kel::WriteTarget target = kel::resolveWriteTarget(m_own);
    if (const std::optional<kel::FailureKind> refusal = kel::refusalToReplace(target)) {
        // Refused with nothing in the way of the file itself: its folder.
        const bool folder = target.refusal == kel::WriteTarget::None;
        return Failure{*refusal, folder ? QFileInfo(target.file).absolutePath() : target.file};
    }
    if (const std::optional<kel::FailureKind> failure = kel::replaceWith(target.file, bytes))
        return Failure{*failure, m_own};
    const bool created = !m_written;
    m_written = bytes;
    if (created)
        dropOldest();
    return std::nullopt;
}

// The state folder and those above it, made as the desktop's base folders
// want them (for the user alone). What stands in the way is named: a file
// where a folder should be, a folder the user may not write into.
std::optional<KeptSheets::Failure> KeptSheets::makeFolder() const
{
    QStringList created;
    // What the system does not name is a folder on the way that is not the
    // user's own to make folders in.
    kel::FailureKind cause = kel::FailureKind::NoPermission;
    if (kel::createFolders(m_folder, created, cause))
        return std::nullopt;
    QString at = m_folder;
    while (!QFileInfo::exists(at) && QFileInfo(at).path() != at)
        at = QFileInfo(at).path();
    if (!QFileInfo(at).isDir())
        return Failure{kel::FailureKind::NotRegularFile, at};
    if (!kel::ownerLetsWrite(at))
        return Failure{kel::FailureKind::NoPermission, at};
    return Failure{cause, at};
}

void KeptSheets::dropOwn()
{
    if (!m_written)
        return;
    // Only this run's own file, and only while it is what this run wrote.
    if (readKept(m_own) == m_written)
        QFile::remove(m_own);
    m_written.reset();
}

void KeptSheets::dropOldest() const
{
    const QList<Entry> entries = list(m_folder);
    for (qsizetype i = longest; i < entries.size(); ++i)
        if (entries[i].path != m_own)
            QFile::remove(entries[i].path);
}
