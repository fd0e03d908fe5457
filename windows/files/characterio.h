// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a character file from disk and writing one safely. Only a regular
// file is read, and no more of it than a character file can hold; the
// character it describes is built again through the rules (characterfile.h).
// A file is written beside its place and put there only once complete and
// flushed, so that a failed write leaves the earlier file as it was; a link
// is written through to the file it leads to.

#include "rules/character.h"
#include "rules/characterfile.h"
#include "windows/files/filefailure.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace characterio {

using Message = filefailure::Message;

// The character the file at `path` holds, or why it cannot be opened, as
// the player reads it.
std::variant<kel::Character::Snapshot, QString> open(const QString &path, const Message &message);

// Writes `bytes` in place of the file at `path`: nullopt, or why not.
std::optional<QString> write(const QString &path, const QByteArray &bytes, const Message &message);

// Why a file was refused, as the player reads it: the catalogue text of the
// reason, or the warning of the rule the character breaks, with the entry at
// fault where there is one.
QString refusalText(const kel::RefusFichier &refusal, const Message &message);

} // namespace characterio
