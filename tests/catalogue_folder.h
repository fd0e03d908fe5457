#pragma once
// A throw-away program folder holding a catalogue and a language file, and
// a configuration folder of its own for the user's language file.

#include "private_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace kel::test {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct CatalogueFolder {
    PrivateConfig config;  // first: a catalogue made for the folder takes it
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString file(const char *name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    bool setCatalogue(const QByteArray &bytes) { return writeFile(file("mess.txt"), bytes); }
    bool setLanguage(const QByteArray &bytes) { return writeFile(file("lang.ini"), bytes); }
    // The user's own language file, with its folder.
    bool setUserLanguage(const QByteArray &bytes)
    {
        return QDir().mkpath(QFileInfo(config.languageFile()).path())
               && writeFile(config.languageFile(), bytes);
    }
};

} // namespace kel::test
