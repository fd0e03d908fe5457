// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/stepnames.h"

#include "windows/shared/filedialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stepnames {

namespace {

// Joins the button's caption and the row's label, as "+" and "Courage" give "+ Courage". Empty for
// a row outside 1 to 9, or when the button or the label is null.
QString withRow(const creatlayout::Controls &c, const QPushButton *button, int row)
{
    if (row < 1 || row > 9 || !button || !c.rowName[row])
        return {};
    return button->text() + QLatin1Char(' ') + c.rowName[row]->text().simplified();
}

} // namespace

QString name(const creatlayout::Controls &c, const kel::History::Action &what)
{
    using Kind = kel::History::Action::Kind;
    switch (what.kind) {
    case Kind::Option:
        // The number is checked before it is used as an index; 0 and anything from optionSlots up
        // give an empty name.
        if (what.number >= 1 && what.number < creatlayout::optionSlots
            && c.optionLabel[what.number])
            return c.optionLabel[what.number]->text().simplified();
        return {};
    case Kind::Lower:
        // The range is tested here too, because the array is read before withRow() can make its
        // own test.
        return withRow(c, what.number >= 1 && what.number <= 9 ? c.m[what.number] : nullptr,
                       what.number);
    case Kind::Raise:
        return withRow(c, what.number >= 1 && what.number <= 9 ? c.p[what.number] : nullptr,
                       what.number);
    case Kind::Box:
        if (QWidget *w = creatlayout::control(c, what.field, what.number))
            return w->accessibleName();
        return {};
    case Kind::Identity:
        // The item that changed it, as its dialog's title.
        if (c.menuidentite) {
            // The item's text carries a key's mark and perhaps dots, which titleOf() drops.
            return filedialogs::titleOf(c.menuidentite->text());
        }
        return {};
    }
    return {};
}

} // namespace stepnames
