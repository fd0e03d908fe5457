// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A throw-away program folder, as the program finds its own beside itself:
// copies of the shipped mess.txt and lang.ini, another lang.ini or none, or
// nothing at all for a test that writes its own files; and a configuration
// folder of its own, with no language file of the user's in it until a
// test writes one. Whatever rights a test takes away are given back at the
// end, so that both folders can go.

#include "private_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

namespace kel::test {

// The bytes of a regular file; nothing for anything else, which is never
// opened (a named pipe would block the test, /dev/zero fill its memory).
inline QByteArray readFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray shippedFile(const char *name)
{
    return readFile(QStringLiteral(KEL_RESOURCES_DIR "/") + QLatin1String(name));
}

// The lang.ini that chooses language 1, 2 or 3.
inline QByteArray langIniOf(int langue) { return QByteArray::number(langue) + "\r\n"; }

// The names in a folder, hidden ones too, in the order of their names: what a
// test compares to see that nothing was left behind.
inline QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Gives the owner every right again on a folder and all below it.
inline void giveBackRights(const QString &root)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path top = QFile::encodeName(root).toStdString();
    fs::permissions(top, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto &e : fs::recursive_directory_iterator(top, ignored))
        if (!e.is_symlink(ignored))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
}

class ProgramFolder {
public:
    enum Contents { ShippedFiles, NoFiles };

    // Copies of the shipped mess.txt and lang.ini, or nothing.
    explicit ProgramFolder(Contents contents = ShippedFiles)
    {
        m_ok = m_dir.isValid() && m_config.isValid();
        if (contents == ShippedFiles)
            m_ok = m_ok && copyShipped("mess.txt") && copyShipped("lang.ini");
    }
    // A copy of the shipped mess.txt and, unless `langIni` is nullopt, a
    // lang.ini with exactly those bytes.
    explicit ProgramFolder(const std::optional<QByteArray> &langIni)
    {
        m_ok = m_dir.isValid() && m_config.isValid() && copyShipped("mess.txt")
               && (!langIni || write("lang.ini", *langIni));
    }
    ~ProgramFolder() { giveBackRights(m_dir.path()); }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }
    QString file(const char *name) const { return QDir(m_dir.path()).filePath(QLatin1String(name)); }

    bool write(const char *name, const QByteArray &bytes) const
    {
        return writeFile(file(name), bytes);
    }
    QByteArray read(const char *name) const { return readFile(file(name)); }
    bool remove(const char *name) const { return QFile::remove(file(name)); }
    QStringList entries() const { return folderEntries(m_dir.path()); }

    // lang.ini replaced by a new file with these bytes.
    bool writeLangIni(const QByteArray &bytes) const
    {
        QFile::remove(file("lang.ini"));
        return write("lang.ini", bytes);
    }
    // The bytes of lang.ini; "<unreadable>" when it is no readable file.
    QByteArray langIni() const { return bytesOrMark(file("lang.ini"), "<unreadable>"); }

    const PrivateConfig &config() const { return m_config; }
    // The user's own language file, "<none>" while there is none.
    QByteArray userLangIni() const
    {
        return QFileInfo::exists(m_config.languageFile())
                   ? bytesOrMark(m_config.languageFile(), "<unreadable>")
                   : QByteArray("<none>");
    }
    // The user's own language file, with its folder.
    bool writeUserLangIni(const QByteArray &bytes) const
    {
        return QDir().mkpath(QFileInfo(m_config.languageFile()).path())
               && writeFile(m_config.languageFile(), bytes);
    }

private:
    bool copyShipped(const char *name) const
    {
        // Copies keep the source's mode; the tests change the files at will.
        return QFile::copy(QStringLiteral(KEL_RESOURCES_DIR "/") + QLatin1String(name), file(name))
               && QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    static QByteArray bytesOrMark(const QString &path, const char *mark)
    {
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
            return QByteArray(mark);
        return f.readAll();
    }

    PrivateConfig m_config;  // first: a program made for the folder takes it
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace kel::test
