// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a character file from disk and writing one safely. Only a regular
// file is read, and no more of it than a character file can hold; the
// character it describes is built again through the rules (characterfile.h).
// A file is written as the program replaces every file of the player's
// (platform/replace_file.h): beside its place, put there only once complete and
// synced, so that a failed write leaves the earlier file as it was; through
// a link only when every link on the way is the user's own or root's and the
// file it leads to the user's own. Failures are named with the reasons every
// file of the program shares (texts/failure_reason.h).

#include "rules/character.h"
#include "rules/characterfile.h"

#include <functional>

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace characterio {

// The text of catalogue message n in the language in effect.
using Message = std::function<QString(int n)>;

// The character the file at `path` holds, or why it cannot be opened, as
// the player reads it.
std::variant<kel::Character::Snapshot, QString> open(const QString &path, const Message &message);

// Writes `bytes` in place of the file at `path`: nullopt, or why not.
std::optional<QString> write(const QString &path, const QByteArray &bytes, const Message &message);

// Why a file was refused, as the player reads it: the catalogue text of the
// reason, or the warning of the rule the character breaks, with the entry at
// fault where there is one.
QString refusalText(const kel::FileRefusal &refusal, const Message &message);

} // namespace characterio
