// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/printmodule.h"

#include "platform/library.h"

#include <QCoreApplication>
#include <QDir>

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
    // anyone who sets the environment could put a file of that name: only
    // the one absolute file is loaded.
    if (const std::optional<kel::FailureKind> refusal = kel::libraryFileRefusal(path))
        return failed(*refusal);
    void *library = kel::loadLibrary(path);
    if (!library)
        return failed(kel::FailureKind::ModuleForeign);
    const auto entry = reinterpret_cast<kelprint::Entry>(kel::librarySymbol(library, kelprint::entryName));
    if (!entry) {
        kel::unloadLibrary(library);
        return failed(kel::FailureKind::ModuleForeign);
    }
    std::unique_ptr<kelprint::SheetPrinter> printer(entry(kelprint::interfaceVersion, margins));
    if (!printer) {
        kel::unloadLibrary(library);
        return failed(kel::FailureKind::ModuleForeign);
    }
    // The library stays loaded for the rest of the run: the printer's code
    // lives in it.
    return {std::move(printer), std::nullopt};
}

} // namespace printmodule
