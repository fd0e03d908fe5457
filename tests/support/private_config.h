// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A configuration folder of the test's own ($XDG_CONFIG_HOME), where the
// program looks for a user's own language file and keeps the recent files,
// with a state folder ($XDG_STATE_HOME, where the last sheet is kept) inside
// it: created empty, in effect for as long as the object lives, then removed
// and the previous settings given back. A program or catalogue made
// meanwhile takes them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>
#include <optional>

namespace kel::test {

class PrivateConfig {
public:
    PrivateConfig()
        : m_dir(QDir::tempPath() + QStringLiteral("/kelvandor-config-XXXXXX"))
    {
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        if (qEnvironmentVariableIsSet("XDG_STATE_HOME"))
            m_previousState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("state"))));
    }
    ~PrivateConfig()
    {
        // Give back every right a case took away, so that the folder can go.
        namespace fs = std::filesystem;
        std::error_code ignored;
        const fs::path root = QFile::encodeName(m_dir.path()).toStdString();
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto &e : fs::recursive_directory_iterator(root, ignored))
            if (!e.is_symlink(ignored))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        if (m_previous)
            qputenv("XDG_CONFIG_HOME", *m_previous);
        else
            qunsetenv("XDG_CONFIG_HOME");
        if (m_previousState)
            qputenv("XDG_STATE_HOME", *m_previousState);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    PrivateConfig(const PrivateConfig &) = delete;
    PrivateConfig &operator=(const PrivateConfig &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // Where the user's own language file lies, there or not.
    QString languageFile() const { return m_dir.filePath(QStringLiteral("kelvandor/lang.ini")); }

private:
    QTemporaryDir m_dir;
    std::optional<QByteArray> m_previous;
    std::optional<QByteArray> m_previousState;
};

} // namespace kel::test
