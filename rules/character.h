// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character being made: the sheet and the Modcreat whose rules work on
// it. The program owns one for as long as the main window lives; the window
// only shows it and turns the player's actions into calls of its rules.
//
// A snapshot holds everything that is the character's state: the sheet's
// texts, selections and open options, the shared values of Modcreat, and
// who the character is (its name, its player's name and free notes), which
// no rule reads and the main window does not show.
// Restoring one puts it all back as it was: no rule runs and no warning
// shows, since the snapshot was taken of a sheet the rules had accepted.

#include "rules/modcreat.h"
#include "rules/sheet.h"

#include <QString>

namespace kel {

class Warner;

class Character {
public:
    // Who the character is: free texts of the player, beside the sheet.
    struct Identity {
        QString characterName;
        QString playerName;
        QString notes;

        friend bool operator==(const Identity &, const Identity &) = default;
    };

    struct Snapshot {
        Sheet::State sheet;
        qint16 cout_race = 0;
        qint16 cout_profession = 0;
        qint16 total_attributs = 0;
        double total_avantages = 0;
        double total_desavantages = 0;
        Identity identity;

        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };

    // `warner` shows the refusals of the rules and outlives the character.
    explicit Character(Warner &warner);
    Character(const Character &) = delete;
    Character &operator=(const Character &) = delete;

    Sheet &sheet() { return m_sheet; }
    const Sheet &sheet() const { return m_sheet; }
    Modcreat &modcreat() { return m_modcreat; }
    const Modcreat &modcreat() const { return m_modcreat; }

    const Identity &identity() const { return m_identity; }
    // No rule runs: the identity is the player's own text.
    void setIdentity(const Identity &identity) { m_identity = identity; }

    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

private:
    Sheet m_sheet;
    Modcreat m_modcreat;
    Identity m_identity;
};

} // namespace kel
