// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/characterreplay.h"

#include "rules/modcreat.h"
#include "rules/numbers.h"
#include "rules/tables.h"

#include <QLocale>

#include <cmath>

namespace kel {

namespace {

using Field = Sheet::Field;
using Reason = FileRefusal::Reason;

FileRefusal refusal(Reason reason, const QString &key = QString(), int warningNumber = 0)
{
    return FileRefusal{reason, key, warningNumber};
}

// Whether a cost costs points: what the last step types.
bool costsPoints(const QString &cost) { return lit_nombre(cost) > 0; }

} // namespace

CharacterReplay::CharacterReplay(const CharacterRecord &record)
    : m_record(record), m_character(m_warner)
{
    m_character.modcreat().charge();
}

std::variant<Character::Snapshot, FileRefusal> CharacterReplay::run()
{
    using StepOf = Step (CharacterReplay::*)();
    static constexpr StepOf order[] = {
        &CharacterReplay::culture,
        &CharacterReplay::disadvantages,
        &CharacterReplay::lendDisadvantageSlot,
        &CharacterReplay::freeAdvantages,
        &CharacterReplay::lendAdvantageSlot,
        &CharacterReplay::profession,
        &CharacterReplay::stepsDown,
        &CharacterReplay::stepsUp,
        &CharacterReplay::costedAdvantages,
    };
    if (Step refused = reachableShape())
        return *refused;
    for (const StepOf step : order) {
        if (Step refused = (this->*step)())
            return *refused;
    }
    giveLoansBack();
    return verify();
}

CharacterReplay::Step CharacterReplay::reachableShape() const
{
    // Every culture can be chosen by a click; none selected comes only from a
    // refused culture, which the check of a cost box, run before any click
    // leaves it, keeps the player from reaching. Values come with a
    // profession and only with one.
    if (m_record.culture == 0 || (m_record.profession == 0) != !m_record.chosenValues)
        return refusal(Reason::Unreachable);
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::refusedByRule() const
{
    if (m_warner.first != 0)
        return refusal(Reason::RuleRefused, QString(), m_warner.first);
    return std::nullopt;
}

void CharacterReplay::type(Field name, Field cost, int k, const QString &nameText,
                           const QString &costText)
{
    Sheet &sheet = m_character.sheet();
    sheet.write(name, k, nameText);
    if (costText.isEmpty())
        return;
    sheet.write(cost, k, costText);
    if (cost == Field::Cq)
        m_character.modcreat().verifie_avantage(k);
    else
        m_character.modcreat().verifie_desavantage(k);
}

CharacterReplay::Step CharacterReplay::culture()
{
    m_character.modcreat().clique_option(m_record.culture);
    return refusedByRule();
}

CharacterReplay::Step CharacterReplay::disadvantages()
{
    for (int k = 1; k <= int(m_record.def.size()); ++k) {
        type(Field::Def, Field::Cd, k, m_record.def[std::size_t(k - 1)],
             m_record.cd[std::size_t(k - 1)]);
        if (Step refused = refusedByRule())
            return refused;
    }
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::lendDisadvantageSlot()
{
    // A sheet below 0 points is reached by emptying the name of a
    // disadvantage that paid for steps or advantages, which empties its cost.
    // A free disadvantage slot (one with no cost in the file) lends what its
    // frame still allows while the sheet is built, and is emptied so at the
    // end: a sheet overdrawn further than that is one no player reaches.
    int slot = 0;
    for (int k = 1; k <= int(m_record.cd.size()) && slot == 0; ++k)
        if (m_record.cd[std::size_t(k - 1)].isEmpty())
            slot = k;
    const double credit = Modcreat::limite_couts - m_character.modcreat().somme_desavantages();
    if (slot == 0 || !(credit > 0))
        return std::nullopt;
    m_lentDisadvantage = slot;
    type(Field::Def, Field::Cd, slot, QStringLiteral("-"), ecrit_nombre(credit, QLocale::c()));
    return refusedByRule();
}

CharacterReplay::Step CharacterReplay::freeAdvantages()
{
    for (int k = 1; k <= int(m_record.qual.size()); ++k) {
        const QString &cost = m_record.cq[std::size_t(k - 1)];
        if (!costsPoints(cost))
            type(Field::Qual, Field::Cq, k, m_record.qual[std::size_t(k - 1)], cost);
        if (Step refused = refusedByRule())
            return refused;
    }
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::lendAdvantageSlot()
{
    // The limit of the advantages holds at each check, not on the sheet: a
    // player who entered a negative cost, then costs up to the limit, and
    // emptied the negative one's name holds more. A free advantage slot
    // lends, the same way, the negative cost that lets the file's costs in.
    int slot = 0;
    double toPay = m_character.modcreat().somme_avantages();
    for (int k = 1; k <= int(m_record.cq.size()); ++k) {
        const QString &cost = m_record.cq[std::size_t(k - 1)];
        if (costsPoints(cost))
            toPay += lit_nombre(cost);
        else if (cost.isEmpty() && slot == 0)
            slot = k;
    }
    const double excess = std::ceil(toPay - Modcreat::limite_couts);
    if (slot == 0 || !std::isfinite(excess) || excess <= 0)
        return std::nullopt;
    m_lentAdvantage = slot;
    type(Field::Qual, Field::Cq, slot, QStringLiteral("-"), ecrit_nombre(-excess, QLocale::c()));
    return refusedByRule();
}

CharacterReplay::Step CharacterReplay::profession()
{
    if (m_record.profession == 0)
        return std::nullopt;
    m_character.modcreat().clique_option(m_record.profession);
    if (Step refused = refusedByRule())
        return refused;
    if (m_character.sheet().profession() != m_record.profession)
        return refusal(Reason::ClosedProfession, QStringLiteral("profession"));
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::stepsDown()
{
    if (!m_record.chosenValues)
        return std::nullopt;
    const CharacterRecord::ChosenValues &target = *m_record.chosenValues;
    for (int row = 1; row <= attributeCount; ++row) {
        while (lit_nombre(m_character.sheet().text(Field::Vc, row)) > target[std::size_t(row - 1)]) {
            m_character.modcreat().diminue_attribut(row);
            if (Step refused = refusedByRule())
                return refused;
        }
    }
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::stepsUp()
{
    if (!m_record.chosenValues)
        return std::nullopt;
    const CharacterRecord::ChosenValues &target = *m_record.chosenValues;
    for (int row = 1; row <= attributeCount; ++row) {
        while (lit_nombre(m_character.sheet().text(Field::Vc, row)) < target[std::size_t(row - 1)]) {
            m_character.modcreat().augmente_attribut(row);
            if (Step refused = refusedByRule())
                return refused;
        }
    }
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::costedAdvantages()
{
    for (int k = 1; k <= int(m_record.qual.size()); ++k) {
        const QString &cost = m_record.cq[std::size_t(k - 1)];
        if (costsPoints(cost))
            type(Field::Qual, Field::Cq, k, m_record.qual[std::size_t(k - 1)], cost);
        if (Step refused = refusedByRule())
            return refused;
    }
    return std::nullopt;
}

void CharacterReplay::giveLoansBack()
{
    // What was lent goes as the player's went: the name emptied, which
    // empties the cost and recomputes the points.
    Sheet &sheet = m_character.sheet();
    if (m_lentAdvantage != 0) {
        sheet.write(Field::Qual, m_lentAdvantage, QString());
        sheet.write(Field::Qual, m_lentAdvantage, m_record.qual[std::size_t(m_lentAdvantage - 1)]);
    }
    if (m_lentDisadvantage != 0) {
        sheet.write(Field::Def, m_lentDisadvantage, QString());
        sheet.write(Field::Def, m_lentDisadvantage, m_record.def[std::size_t(m_lentDisadvantage - 1)]);
    }
}

std::variant<Character::Snapshot, FileRefusal> CharacterReplay::verify()
{
    m_character.setIdentity(m_record.identity);
    Character::Snapshot built = m_character.snapshot();
    if (recordOf(built) != m_record)
        return refusal(Reason::Unreachable);
    return built;
}

} // namespace kel
