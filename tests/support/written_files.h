// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of written files share: every file under a folder with
// its content, to see that a failed write left nothing changed; and a limit
// on the size of what the process writes, which fails writes as a full disk
// does, for every user, root included (POSIX only: Windows has no such
// limit, and its ok() is false, with the reason for KEL_PREPARE).

#include "posix_features.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace kel::test {

// Every file and folder under `root`, with the content of each file.
inline QStringList tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = QDir(root).relativeFilePath(path);
        QFile f(path);
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            entry += u'=' + QString::fromLatin1(f.readAll().toHex());
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Writes larger than `bytes` fail for this process while it lives, as on a
// full disk: for every user, root included.
#ifdef Q_OS_WIN
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) {}
    bool ok() const { return unavailable("Windows has no limit on the size of a process's writes"); }
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};
#endif

} // namespace kel::test
