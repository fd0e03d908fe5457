// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why reading or writing a character file failed, as the player reads it:
// the system's own words, which come in English, turned into the catalogue
// text of the same meaning in the language in effect wherever there is one.

#include <QString>

#include <functional>

namespace filefailure {

// The text of catalogue message n in the language in effect.
using Message = std::function<QString(int n)>;

// Catalogue messages of the reasons.
inline constexpr int missingFile = 88, unreadable = 89, diskFull = 90, noPermission = 91,
                     folderWithName = 92, missingFolder = 93, nameTooLong = 94, readOnly = 95,
                     cutShort = 98, notRegular = 77, tooLarge = 76;

// The reason for a failure: the catalogue's words for the system's error
// number `error` (errno right after the failed call) or for what the
// system said (a device's errorString()), when the catalogue knows it; else
// the system's text itself, or message `fallback` when it said nothing of use.
QString reason(int error, const QString &systemText, const Message &message, int fallback);

} // namespace filefailure
