// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sheet.h"

#include "rules/numbers.h"
#include "rules/tables.h"

#include <utility>

namespace kel {

// The defaults of State already select culture 1 and no profession; the options are opened and
// closed straight in m_state, so nothing is emitted while the sheet is built.
Sheet::Sheet(QObject *parent) : QObject(parent)
{
    for (int n = 1; n <= lastProfession; ++n)
        m_state.enabled[std::size_t(n)] = isOption(n);
    // Has to follow the loop above, which opens every option, these included.
    for (const int n : restrictedProfessions())
        m_state.enabled[std::size_t(n)] = false;
}

int Sheet::rows(Field f)
{
    switch (f) {
    case Field::Vc:
    case Field::Mod:
    case Field::Vf:
        return attributeCount;
    case Field::Qual:
    case Field::Cq:
        return advantageCount;
    case Field::Def:
    case Field::Cd:
        return disadvantageCount;
    case Field::PointsDispo:
        return 1;
    }
    return 0;
}

bool Sheet::isOption(int n)
{
    return (n >= firstCulture && n <= lastCulture) || (n >= firstProfession && n <= lastProfession);
}

QString *Sheet::slot(Field f, int row)
{
    // as_const picks the const overload, which holds the one lookup; without it this would call
    // itself forever. Casting const away is sound because this sheet is not const here.
    return const_cast<QString *>(std::as_const(*this).slot(f, row));
}

const QString *Sheet::slot(Field f, int row) const
{
    // Keeps row - 1 inside the arrays: row 0 would wrap to a huge index. A field that rows() does
    // not know has 0 rows and ends here too.
    if (row < 1 || row > rows(f))
        return nullptr;
    const std::size_t i = std::size_t(row - 1);
    switch (f) {
    case Field::Vc: return &m_state.vc[i];
    case Field::Mod: return &m_state.mod[i];
    case Field::Vf: return &m_state.vf[i];
    case Field::Qual: return &m_state.qual[i];
    case Field::Cq: return &m_state.cq[i];
    case Field::Def: return &m_state.def[i];
    case Field::Cd: return &m_state.cd[i];
    case Field::PointsDispo: return &m_state.points;
    }
    return nullptr;
}

QString Sheet::text(Field f, int row) const
{
    const QString *s = slot(f, row);
    return s ? *s : QString();
}

void Sheet::write(Field f, int row, const QString &text)
{
    QString *s = slot(f, row);
    // As with QLineEdit::setText: rewriting the same text changes nothing.
    if (!s || *s == text)
        return;
    *s = text;
    // The text is stored first because the rules read it back through text(). With "10" chosen,
    // writing "2" as modifier sets the final value to "12" and announces it before the modifier
    // itself. The nesting stops there, as a final value has no rule.
    runWriteRules(f, row);
    emit textChanged(f, row, text);
}

void Sheet::runWriteRules(Field f, int row)
{
    if (f == Field::Vc) {
        // A filled value gets its final value from the calcule_points that
        // every writer of filled values runs; only emptying acts here.
        if (text(Field::Vc, row).isEmpty())
            write(Field::Vf, row, QString());
    } else if (f == Field::Mod) {
        const QString chosen = text(Field::Vc, row);
        // An empty modifier reads as 0, so "10" chosen gives "10"; without a chosen value the
        // final value stays empty rather than showing the modifier alone.
        write(Field::Vf, row,
              chosen.isEmpty() ? QString()
                               : ecrit_nombre(lit_nombre(chosen)
                                              + lit_nombre(text(Field::Mod, row))));
    }
}

void Sheet::restore(const State &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit restored();
}

bool Sheet::isSelected(int option) const
{
    // 0 marks a group with nothing selected, so it would otherwise match an empty group.
    return option != 0 && (option == m_state.culture || option == m_state.profession);
}

int Sheet::culture() const
{
    return m_state.culture;
}

int Sheet::profession() const
{
    return m_state.profession;
}

void Sheet::select(int option)
{
    // Whether the option is enabled is not checked here; a caller acting for the player has to ask
    // isOptionEnabled first.
    int *group = nullptr;
    if (option >= firstCulture && option <= lastCulture)
        group = &m_state.culture;
    else if (option >= firstProfession && option <= lastProfession)
        group = &m_state.profession;
    if (!group || *group == option)
        return;
    const int previous = *group;
    *group = option;
    // The group already holds the new option when either signal goes out. Going from 1 to 3 emits
    // (1, false), then (3, true).
    if (previous != 0)
        emit optionSelectionChanged(previous, false);
    emit optionSelectionChanged(option, true);
}

void Sheet::deselect(int option)
{
    int *group = option == m_state.culture ? &m_state.culture
               : option == m_state.profession ? &m_state.profession
                                        : nullptr;
    // Option 0 matches a group that is already empty, and must not be announced as unselected.
    if (!group || option == 0)
        return;
    *group = 0;
    emit optionSelectionChanged(option, false);
}

bool Sheet::isOptionEnabled(int option) const
{
    // isOption comes first because it also guards the array index.
    return isOption(option) && m_state.enabled[std::size_t(option)];
}

void Sheet::setOptionEnabled(int option, bool enabled)
{
    if (!isOption(option) || m_state.enabled[std::size_t(option)] == enabled)
        return;
    // Closing an option leaves it selected if it was; only select, deselect and restore change the
    // selection.
    m_state.enabled[std::size_t(option)] = enabled;
    emit optionEnabledChanged(option, enabled);
}

} // namespace kel
