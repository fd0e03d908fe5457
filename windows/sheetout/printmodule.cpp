// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/printmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printmodule {

namespace {

Loaded failed(kel::FailureKind reason) { return {nullptr, reason}; }

} // namespace

QString besideProgram()
{
    // The file name is the module target's, set by the build.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KEL_PRINT_MODULE));
}

Loaded load(const QString &path, const QMarginsF &margins)
{
    // A relative name would be looked for along the library path, where
    // anyone who sets the environment could put a file of that name.
    if (!QFileInfo(path).isAbsolute())
        return failed(kel::FailureKind::ModuleMissing);
    const QByteArray file = QFile::encodeName(path);
    struct stat seen;
    if (::stat(file.constData(), &seen) != 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? kel::FailureKind::ModuleMissing
                                                          : kel::failureOfErrno(errno));
    if (!S_ISREG(seen.st_mode))
        return failed(kel::FailureKind::NotRegularFile);
    if (::access(file.constData(), R_OK) != 0)
        return failed(kel::failureOfErrno(errno));

    // The dynamic loader itself, given the absolute path: it loads that one
    // file. QLibrary would try other names beside it ("lib" in front, ".so"
    // behind) and platform sub-folders (haswell/, ...) before it, where a
    // look-alike would be loaded in its place.
    void *library = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return failed(kel::FailureKind::ModuleForeign);
    const auto entry = reinterpret_cast<kelprint::Entry>(::dlsym(library, kelprint::entryName));
    if (!entry) {
        ::dlclose(library);
        return failed(kel::FailureKind::ModuleForeign);
    }
    std::unique_ptr<kelprint::SheetPrinter> printer(entry(kelprint::interfaceVersion, margins));
    if (!printer) {
        ::dlclose(library);
        return failed(kel::FailureKind::ModuleForeign);
    }
    // The library stays loaded for the rest of the run: the printer's code
    // lives in it.
    return {std::move(printer), std::nullopt};
}

} // namespace printmodule
