// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay of a character file: the character it describes built again on
// a character of its own, through the very rules a player goes through, in
// steps named by what each does. Internal to the rules; replayRecord
// (rules/characterfile.h) runs it.
//
// The order of the steps reaches every sheet a player can build, whatever
// the order it was built in: first what gives points (the culture, the
// disadvantages, the advantages that cost nothing or less), then the
// profession, the steps down, the steps up, and last the advantages that
// cost points, so that each check meets at least the points the finished
// sheet has. A free slot lends what a player would have had from a cost
// emptied later, and gives it back at the end. Only a character that then
// is exactly the file's passes the verification.

#include "rules/character.h"
#include "rules/characterfile.h"
#include "rules/sheet.h"
#include "rules/warner.h"

#include <optional>
#include <variant>

namespace kel {

class CharacterReplay {
public:
    explicit CharacterReplay(const CharacterRecord &record);
    CharacterReplay(const CharacterReplay &) = delete;
    CharacterReplay &operator=(const CharacterReplay &) = delete;

    // Every step in its order: the character built, or the first refusal.
    std::variant<Character::Snapshot, FileRefusal> run();

private:
    using Step = std::optional<FileRefusal>;

    // What a file can hold that no click reaches, looked at before any rule.
    Step reachableShape() const;
    Step culture();
    Step disadvantages();
    Step lendDisadvantageSlot();
    Step freeAdvantages();
    Step lendAdvantageSlot();
    Step profession();
    Step stepsDown();
    Step stepsUp();
    Step costedAdvantages();
    void giveLoansBack();
    // The character built is exactly the file's, identity put on.
    std::variant<Character::Snapshot, FileRefusal> verify();

    // The first warning a rule gave, as the refusal of the file.
    Step refusedByRule() const;
    // A slot typed as the player types it: the name, then the cost, then
    // the check of leaving the cost box. An empty cost box is never left.
    void type(Sheet::Field name, Sheet::Field cost, int k, const QString &nameText,
              const QString &costText);

    const CharacterRecord &m_record;
    SilentWarner m_warner;
    Character m_character;
    // The slots lent for the replay, 0 for none.
    int m_lentDisadvantage = 0;
    int m_lentAdvantage = 0;
};

} // namespace kel
