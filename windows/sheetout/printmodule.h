// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the print module lies and how the program loads it. The module
// (see sheetprinter.h) is a file of the program's own, beside its
// executable in the build and in every install; it is loaded once the
// player first prints or previews, and stays loaded for the rest of the run.

#include "texts/failure_reason.h"
#include "windows/sheetout/sheetprinter.h"

#include <QString>
#include <memory>
#include <optional>

class QMarginsF;

namespace printmodule {

// The module beside the program's executable: an absolute path found from
// where the executable lies, never searched for along the library path.
QString besideProgram();

struct Loaded {
    std::unique_ptr<kelprint::SheetPrinter> printer;  // null on failure
    std::optional<kel::FailureKind> failure;          // then why
};

// Loads the module at `path` and makes a printer for the sheet with
// `margins` in millimetres. Only an absolute path to a regular file is
// loaded, that file and no other name or folder. A missing file (or a
// relative name) is ModuleMissing, a file that is no print module of this
// version ModuleForeign.
Loaded load(const QString &path, const QMarginsF &margins);

} // namespace printmodule
