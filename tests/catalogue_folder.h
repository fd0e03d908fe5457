#pragma once
// A throw-away program folder holding a catalogue and a language file.

#include <QDir>
#include <QFile>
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
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString file(const char *name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    bool setCatalogue(const QByteArray &bytes) { return writeFile(file("mess.txt"), bytes); }
    bool setLanguage(const QByteArray &bytes) { return writeFile(file("lang.ini"), bytes); }
};

} // namespace kel::test
