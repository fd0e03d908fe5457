// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files last opened or saved, newest first, kept per user in the
// program's configuration folder (userfolders::recentFilesPath()), one
// absolute path a line in UTF-8; a line that is none, or holds a character
// the menu cannot show on one line, is skipped. The list is read the first time it is
// asked for, not before, and written whole, beside its place and renamed
// over it, at every change. A list that cannot be read or written only
// costs the player the list: nothing is said.

#include <QString>
#include <QStringList>

class RecentFiles {
public:
    static constexpr int longest = 8;

    // Kept at `path`; empty for the user's own list, found when it is first
    // read, so that it follows the folders in effect then.
    explicit RecentFiles(QString path = QString());

    QStringList paths();
    // Puts `path` first, once.
    void add(const QString &path);
    void remove(const QString &path);

private:
    void load();
    void save() const;

    QString m_path;
    QStringList m_paths;
    bool m_loaded = false;
};
