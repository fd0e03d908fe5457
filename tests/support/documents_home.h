// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A home folder of the test's own, with a documents folder, so that the
// files a dialog suggests are known and nothing lands in a real home.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kel::test {

class DocumentsHome {
public:
    // Puts the home in effect for the rest of the run; false if it cannot be made.
    bool enter()
    {
        if (!m_home.isValid())
            return false;
        qputenv("HOME", QFile::encodeName(m_home.path()));
#ifdef Q_OS_WIN
        // Windows takes the documents folder from the user's profile, which
        // only this variable moves.
        qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("Documents"))));
#else
        qunsetenv("XDG_DOCUMENTS_DIR");
#endif
        return QDir(m_home.path()).mkdir(QStringLiteral("Documents"));
    }
    QString path() const { return m_home.path(); }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    // A file in the documents folder.
    QString document(const QString &name) const
    {
        return m_home.filePath(QStringLiteral("Documents/") + name);
    }

private:
    QTemporaryDir m_home;
};

} // namespace kel::test
