// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/recentfiles.h"

#include "platform/private_folders.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/user_folders.h"

#include <QFileInfo>

namespace {

// What an item of the menu can show as a file's name: an absolute path that
// ends in a name, every character of it one the menu draws on a single line.
bool isShowable(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute() || file.fileName().isEmpty())
        return false;
    for (const QChar c : path) {
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line
            || kind == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace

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
    // A line of the list can hold no line break, and the next read would
    // skip what the menu cannot show.
    if (!isShowable(absolute))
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
    // A line that is no path the menu can show (not UTF-8, a control
    // character, a damaged or foreign file) is skipped, and so dropped from
    // the list at its next write. A path is kept as written, spaces and
    // all: only the CR of a line end written elsewhere goes.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isValidUtf8())
            continue;
        const QString path = QString::fromUtf8(line);
        if (isShowable(path) && !m_paths.contains(path) && m_paths.size() < longest)
            m_paths << path;
    }
}

void RecentFiles::save() const
{
    // Its folder is made only where the user owns the way; a list that
    // cannot be written is only a list the next run does not have.
    if (!kel::makeFolderOf(m_path))
        return;
    QByteArray lines;
    for (const QString &path : m_paths)
        lines += path.toUtf8() + '\n';
    // Replaced as every file of the user's is.
    const kel::WriteTarget target = kel::resolveWriteTarget(m_path);
    if (!kel::refusalToReplace(target))
        kel::replaceWith(target.file, lines);
}
