// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written or the print module loaded, as a kind,
// and the kind as a reason in the language in effect: catalogue messages 106
// to 112. The PDF export, the printing and the language file all name their
// failures through here, so that a full disk reads the same everywhere and
// never as the system's own English words or a general sentence.

#include <QString>
#include <QtGlobal>

namespace kel {

class Catalogue;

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

// The catalogue message that names `kind`.
qint16 message_raison(FailureKind kind);

// The reason as the player reads it, in the language in effect now.
QString raison_echec(const Catalogue &catalogue, FailureKind kind);

} // namespace kel
