// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character as it was last opened from a file or saved to one: the one
// record of whether the sheet has changed since. The question before
// changes are lost reads it, and so do the tests; undoing back to the
// character kept counts as unchanged, since what is compared is the
// character itself, not the steps that led to it.

#include "rules/character.h"

#include <optional>

namespace kel {

class SavedCharacter {
public:
    // `snapshot` is now the character of the file.
    void keep(const Character::Snapshot &snapshot) { m_snapshot = snapshot; }
    // Whether a file was opened or saved in this run.
    bool isKept() const { return m_snapshot.has_value(); }
    // The character kept, once there is one.
    const std::optional<Character::Snapshot> &snapshot() const { return m_snapshot; }
    // Whether `character` differs from the one kept: never while none is,
    // so that a player who never uses a file is never asked.
    bool differs(const Character &character) const
    {
        return m_snapshot && *m_snapshot != character.snapshot();
    }

private:
    std::optional<Character::Snapshot> m_snapshot;
};

} // namespace kel
