// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/character.h"

namespace kel {

Character::Character(Warner &warner) : m_modcreat(m_sheet, warner) {}

Character::Snapshot Character::snapshot() const
{
    Snapshot s;
    s.sheet = m_sheet.state();
    s.cout_race = m_modcreat.m_cout_race;
    s.cout_profession = m_modcreat.m_cout_profession;
    s.total_attributs = m_modcreat.total_attributs;
    s.total_avantages = m_modcreat.total_avantages;
    s.total_desavantages = m_modcreat.total_desavantages;
    s.identity = m_identity;
    return s;
}

void Character::restore(const Snapshot &s)
{
    // The shared values first: a view that reads them when the sheet
    // announces its new state sees them already restored.
    m_modcreat.m_cout_race = s.cout_race;
    m_modcreat.m_cout_profession = s.cout_profession;
    m_modcreat.total_attributs = s.total_attributs;
    m_modcreat.total_avantages = s.total_avantages;
    m_modcreat.total_desavantages = s.total_desavantages;
    m_identity = s.identity;
    m_sheet.restore(s.sheet);
}

} // namespace kel
