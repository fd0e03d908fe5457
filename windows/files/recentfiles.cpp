// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/recentfiles.h"

#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>

RecentFiles::RecentFiles(QString path) : m_path(std::move(path)) {}

QStringList RecentFiles::paths()
{
    load();
    return m_paths;
}

void RecentFiles::add(const QString &path)
{
    load();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A line of the list can hold no line break.
    if (absolute.contains(QLatin1Char('\n')) || absolute.contains(QLatin1Char('\r')))
        return;
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > longest)
        m_paths.removeLast();
    save();
}

void RecentFiles::remove(const QString &path)
{
    load();
    if (m_paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        save();
}

void RecentFiles::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_path.isEmpty())
        m_path = userfolders::recentFilesPath();
    kel::RegularFile file;
    if (file.openRegular(m_path) != kel::FileOpening::Opened)
        return;
    // No list holds more than a few lines; a larger file is not one.
    const QByteArray bytes = file.read(64 * 1024);
    for (const QByteArray &line : bytes.split('\n')) {
        const QString path = QString::fromUtf8(line).trimmed();
        if (!path.isEmpty() && QFileInfo(path).isAbsolute() && !m_paths.contains(path)
            && m_paths.size() < longest)
            m_paths << path;
    }
}

void RecentFiles::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QByteArray lines;
    for (const QString &path : m_paths)
        lines += path.toUtf8() + '\n';
    // Replaced as every file of the user's is; a list that cannot be
    // written is only a list the next run does not have.
    const kel::WriteTarget target = kel::resolveWriteTarget(m_path);
    if (!kel::refusalToReplace(target))
        kel::replaceWith(target.file, lines);
}
