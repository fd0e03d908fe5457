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
inline constexpr char formatPersonnage[] = "kelvandor-character";
inline constexpr int versionPersonnage = 1;
inline constexpr char suffixePersonnage[] = "kelvandor";

// A file larger than this is no character file: one holds a few hundred bytes.
inline constexpr qint64 plusGrandFichier = 1 << 20;
// The longest text a box of the sheet or of the identity holds.
inline constexpr int plusLongTexte = 32767;

// What the file holds: the player's own choices and texts.
struct FichePersonnage {
    int culture = 1;      // 1 … 8
    int profession = 0;   // 14 … 27, or 0 for none
    // The chosen values of rows 1 … 9, present exactly when a profession is.
    using Valeurs = std::array<int, attributeCount>;
    std::optional<Valeurs> valeurs;
    std::array<QString, advantageCount> qual, cq;
    std::array<QString, disadvantageCount> def, cd;
    Character::Identity identite;

    friend bool operator==(const FichePersonnage &, const FichePersonnage &) = default;
};

// Why a file was refused. `cle` names the entry at fault where there is one
// ("advantages[2].cost"); `avertissement` is the rule's warning number when
// a rule of the sheet refused the character.
struct RefusFichier {
    enum class Raison {
        TropGrand,         // over plusGrandFichier
        PasUtf8,           // not UTF-8 text
        PasJson,           // not JSON at all
        AutreFormat,       // JSON, but no character file of this program
        VersionRecente,    // a newer version of the format
        EntreeFautive,     // an entry missing, repeated, of the wrong type or out of range
        CaractereControle, // a text holds a control character
        TexteTropLong,     // a text is longer than its box
        OptionInconnue,    // a culture or profession that does not exist
        ProfessionFermee,  // a profession the culture does not open
        RegleRefusee,      // a rule of the sheet refused a step (avertissement)
        Inatteignable,     // no player can reach this sheet
    };
    Raison raison;
    QString cle;
    int avertissement = 0;

    friend bool operator==(const RefusFichier &, const RefusFichier &) = default;
};

// What the player's character holds, as the file keeps it.
FichePersonnage fiche_de(const Character::Snapshot &snapshot);

// The file's bytes. The same character always gives the same bytes.
QByteArray ecrit_fiche(const FichePersonnage &fiche);

// Whether every text of `fiche` can be kept in a file that opens again
// (no control character, none too long); the first one that cannot, if any.
std::optional<RefusFichier> verifie_textes(const FichePersonnage &fiche);

// Reads the bytes of a file strictly: the fiche, or why it is refused.
std::variant<FichePersonnage, RefusFichier> lit_fiche(QByteArrayView bytes);

// Builds `fiche` through the rules on a new character, whose warnings are
// recorded and shown to no one: the snapshot of the character built, or the
// first refusal met on the way.
std::variant<Character::Snapshot, RefusFichier> rejoue_fiche(const FichePersonnage &fiche);

// lit_fiche then rejoue_fiche: the character a file's bytes describe.
std::variant<Character::Snapshot, RefusFichier> ouvre_fiche(QByteArrayView bytes);

// The character as the main window opens it: what "Nouveau" gives.
Character::Snapshot fiche_neuve();

} // namespace kel
