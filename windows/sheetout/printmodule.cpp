// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/printmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace printmodule {

namespace {

Loaded failed(const QString &reason) { return {nullptr, reason}; }

} // namespace

QString besideProgram()
{
    // The file name is the module target's, set by the build.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KEL_PRINT_MODULE));
}

Loaded load(const QString &path, const QMarginsF &margins)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A relative name would be looked for along the library path, where
    // anyone who sets the environment could put a file of that name.
    if (!QFileInfo(path).isAbsolute())
        return failed(QStringLiteral("%1: the print module is only loaded from an absolute path")
                          .arg(shown));
    // QLibrary tries other names beside a missing file (with "lib" in
    // front, ".so" behind): only this one is wanted.
    const QFileInfo file(path);
    if (!file.exists())
        return failed(QStringLiteral("%1: the print module is missing").arg(shown));
    if (!file.isFile())
        return failed(QStringLiteral("%1: the print module is not a file").arg(shown));

    QLibrary library(path);
    if (!library.load())
        return failed(library.errorString());
    const auto entry = reinterpret_cast<kelprint::Entry>(library.resolve(kelprint::entryName));
    if (!entry) {
        library.unload();
        return failed(QStringLiteral("%1: not the program's print module").arg(shown));
    }
    std::unique_ptr<kelprint::SheetPrinter> printer(entry(kelprint::interfaceVersion, margins));
    if (!printer) {
        library.unload();
        return failed(QStringLiteral("%1: a print module of another version").arg(shown));
    }
    // The library stays loaded: the printer's code lives in it. QLibrary
    // unloads only when asked to, never when it goes.
    return {std::move(printer), QString()};
}

} // namespace printmodule
