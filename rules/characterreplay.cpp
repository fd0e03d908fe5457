// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/characterreplay.h"

#include "rules/modcreat.h"
#include "rules/numbers.h"
#include "rules/tables.h"
#include "texts/message_numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kel {

namespace {

using Field = Sheet::Field;
using Reason = FileRefusal::Reason;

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
    if (Step refused = cultureRefusedLast())
        return *refused;
    return verify();
}

CharacterReplay::Step CharacterReplay::reachableShape() const
{
    // Every culture can be chosen by a click; none selected comes only from a
    // culture refused for the points, which takes the profession and the
    // values with it. Values come with a profession and only with one.
    if ((m_record.profession == 0) != !m_record.chosenValues
        || (m_record.culture == 0 && m_record.profession != 0))
        return FileRefusal{Reason::Unreachable};
    return std::nullopt;
}

CharacterReplay::Step CharacterReplay::refusedByRule() const
{
    if (m_warner.first != 0)
        return FileRefusal{Reason::RuleRefused, QString(), m_warner.first};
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
    // A sheet with no culture is built on the opening one, refused last.
    if (m_record.culture == 0)
        return std::nullopt;
    m_character.modcreat().clique_option(m_record.culture);
    return refusedByRule();
}

CharacterReplay::Step CharacterReplay::cultureRefusedLast()
{
    if (m_record.culture != 0)
        return std::nullopt;
    // A sheet whose points do not cover the dearest culture, which a player
    // overdrawn by an emptied cost reaches with any culture that costs: the
    // click is refused and leaves no culture selected. Its warning is the
    // way there, not a fault of the file.
    const CultureRow *dearest = nullptr;
    for (int option = Sheet::firstCulture; option <= Sheet::lastCulture; ++option)
        if (const CultureRow *row = cultureRow(option); row && (!dearest || row->cost > dearest->cost))
            dearest = row;
    m_character.modcreat().clique_option(dearest->option);
    if (m_warner.first != message::notEnoughPoints)
        return FileRefusal{Reason::Unreachable};
    m_warner.first = 0;
    return std::nullopt;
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
    // emptied the negative one's name holds more. And the points a negative
    // cost gave may have paid for the profession and the steps before its
    // name was emptied, however large it was: the sheet is then below 0. A
    // free advantage slot lends, the same way, the negative cost that lets
    // the file's costs in and pays for what the steps to come spend.
    int slot = 0;
    double toPay = m_character.modcreat().somme_avantages();
    double costed = 0;
    for (int k = 1; k <= int(m_record.cq.size()); ++k) {
        const QString &cost = m_record.cq[std::size_t(k - 1)];
        if (costsPoints(cost))
            costed += lit_nombre(cost);
        else if (cost.isEmpty() && slot == 0)
            slot = k;
    }
    toPay += costed;
    const double excess = std::max(0.0, std::ceil(toPay - Modcreat::limite_couts));
    const double lent = excess + std::ceil(shortfallToCome(costed));
    if (slot == 0 || !std::isfinite(lent) || lent <= 0)
        return std::nullopt;
    m_lentAdvantage = slot;
    type(Field::Qual, Field::Cq, slot, QStringLiteral("-"), ecrit_nombre(-lent, QLocale::c()));
    return refusedByRule();
}

double CharacterReplay::shortfallToCome(double costed) const
{
    // From here the points only fall, but for the steps down: the lowest
    // they reach is just after the profession's starting values or at the
    // end, once every value and costed advantage is charged.
    const double now = lit_nombre(m_character.sheet().text(Field::PointsDispo));
    double afterProfession = now, atTheEnd = now - costed;
    if (const ProfessionRow *row = professionRow(m_record.profession); row && m_record.chosenValues) {
        double start = 0, chosen = 0;
        for (int i = 0; i < attributeCount; ++i) {
            start += row->start[std::size_t(i)];
            chosen += (*m_record.chosenValues)[std::size_t(i)];
        }
        afterProfession -= row->cost + start;
        atTheEnd -= row->cost + chosen;
    }
    return std::max(0.0, -std::min(afterProfession, atTheEnd));
}

CharacterReplay::Step CharacterReplay::profession()
{
    if (m_record.profession == 0)
        return std::nullopt;
    m_character.modcreat().clique_option(m_record.profession);
    if (Step refused = refusedByRule())
        return refused;
    if (m_character.sheet().profession() != m_record.profession)
        return FileRefusal{Reason::ClosedProfession, QStringLiteral("profession")};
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
        return FileRefusal{Reason::Unreachable};
    return built;
}

} // namespace kel
