// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character file (*.kelvandor): what a player built, kept as UTF-8 JSON
// that a person can read. It holds what the player chose and typed, never
// what follows from it: the culture and profession by option number, the
// nine chosen values (or none), every advantage and disadvantage slot as
// typed, in its row, and who the character is. Modifiers, final values and
// points are the rules' business and are computed again on opening.
//
// Opening never trusts the file: it is read strictly (any fault refuses it
// whole), and the character it describes is then built on a character of
// its own through the very rules the player goes through, as a player would
// build it. Only a character the rules accept in full is handed back.

#include "rules/character.h"
#include "rules/tables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace kel {

// The name of the format, its version, and the file name suffix.
inline constexpr char characterFormat[] = "kelvandor-character";
inline constexpr int characterFormatVersion = 1;
inline constexpr char characterSuffix[] = "kelvandor";

// A file larger than this is no character file: one holds a few hundred bytes.
inline constexpr qint64 largestCharacterFile = 1 << 20;
// The longest text a box of the sheet or of the identity holds.
inline constexpr int longestText = 32767;

// What the file holds: the player's own choices and texts.
struct CharacterRecord {
    int culture = 1;      // 1 … 8
    int profession = 0;   // 14 … 27, or 0 for none
    // The chosen values of rows 1 … 9, present exactly when a profession is.
    using ChosenValues = std::array<int, attributeCount>;
    std::optional<ChosenValues> chosenValues;
    std::array<QString, advantageCount> qual, cq;
    std::array<QString, disadvantageCount> def, cd;
    Character::Identity identity;

    friend bool operator==(const CharacterRecord &, const CharacterRecord &) = default;
};

// Why a file was refused. `key` names the entry at fault where there is one
// ("advantages[2].cost"); `warningNumber` is the rule's warning number when
// a rule of the sheet refused the character.
struct FileRefusal {
    enum class Reason {
        TooLarge,         // over largestCharacterFile
        NotUtf8,           // not UTF-8 text
        NotJson,           // not JSON at all
        OtherFormat,       // JSON, but no character file of this program
        NewerVersion,    // a newer version of the format
        BadEntry,     // an entry missing, repeated, of the wrong type or out of range
        ControlCharacter, // a text holds a control character
        TextTooLong,     // a text is longer than its box
        UnknownOption,    // a culture or profession that does not exist
        ClosedProfession,  // a profession the culture does not open
        RuleRefused,      // a rule of the sheet refused a step (warningNumber)
        Unreachable,     // no player can reach this sheet
    };
    Reason reason;
    QString key;
    int warningNumber = 0;

    friend bool operator==(const FileRefusal &, const FileRefusal &) = default;
};

// What the player's character holds, as the file keeps it.
CharacterRecord recordOf(const Character::Snapshot &snapshot);

// The file's bytes. The same character always gives the same bytes.
QByteArray writeRecord(const CharacterRecord &fiche);

// Whether every text of `fiche` can be kept in a file that opens again
// (no control character, none too long); the first one that cannot, if any.
std::optional<FileRefusal> checkTexts(const CharacterRecord &fiche);

// Reads the bytes of a file strictly: the fiche, or why it is refused.
std::variant<CharacterRecord, FileRefusal> readRecord(QByteArrayView bytes);

// Builds `fiche` through the rules on a new character, whose warnings are
// recorded and shown to no one: the snapshot of the character built, or the
// first refusal met on the way.
std::variant<Character::Snapshot, FileRefusal> replayRecord(const CharacterRecord &fiche);

// readRecord then replayRecord: the character a file's bytes describe.
std::variant<Character::Snapshot, FileRefusal> openRecord(QByteArrayView bytes);

// The character as the main window opens it: what "Nouveau" gives.
Character::Snapshot newCharacter();

} // namespace kel
