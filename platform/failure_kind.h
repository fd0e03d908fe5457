// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written or the print module loaded, as a kind.
// The texts turn a kind into the reason the player reads
// (texts/failure_reason.h), so that a full disk reads the same everywhere.

namespace kel {

enum class FailureKind {
    NoSpace,         // no space left: a full disk, a quota, a file size limit
    NoPermission,    // the user may not write there (or may not follow a link there)
    NotRegularFile,  // a folder, a pipe, a device where a file should be
    NameTooLong,     // a name, or the path to it, past the file system's limit
    ModuleMissing,   // no print module where the program takes it from
    ModuleForeign,   // a file there, but not this program's print module
    Other,           // anything the system does not name
};

// The kind of a failure the system reported with `error` (an errno value;
// 0, when the system said nothing, is Other).
FailureKind failureOfErrno(int error);

} // namespace kel
