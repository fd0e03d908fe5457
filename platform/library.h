// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading a library of the program's own (the print module) from one
// absolute path: that file and no other, never a name searched for along
// the system's library path, where anyone who sets the environment could
// put a file of that name.

#include "platform/failure_kind.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kel {

// Why the file at `path` cannot be loaded: ModuleMissing when nothing is
// there (or a relative name), NotRegularFile for a folder or a device, else
// the failure the system reports for reading it; nullopt when it can.
std::optional<FailureKind> libraryFileRefusal(const QString &path);

// The library at the absolute `path`, loaded with everything it needs
// resolved at once; null when the system does not take it as a library.
void *loadLibrary(const QString &path);
// The function the library exports as `name`, or null.
QFunctionPointer librarySymbol(void *library, const char *name);
void unloadLibrary(void *library);

} // namespace kel
