// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failure's kind as a reason in the language in effect: catalogue
// messages 106 to 112. The PDF export, the printing, the character files and
// the language file all name their failures through here, never as the
// system's own English words or a general sentence.

#include "platform/failure_kind.h"

#include <QString>
#include <QtGlobal>

namespace kel {

class Catalogue;

// The catalogue message that names `kind`.
qint16 failureMessage(FailureKind kind);

// The reason as the player reads it, in the language in effect now.
QString failureText(const Catalogue &catalogue, FailureKind kind);

} // namespace kel
