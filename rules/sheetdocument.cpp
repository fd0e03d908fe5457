// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sheetdocument.h"

#include "rules/sheet.h"

namespace kel {

namespace {

using Field = Sheet::Field;
using Heading = SheetCaptions::Heading;

// Text made only of blanks comes out empty, and the isEmpty tests in list and addIdentity rely on
// that.
QString shown(const QString &text) { return text.simplified(); }

// The label of the selected option, or the dash when none is.
SheetDocument::Choice choice(const SheetCaptions &captions, Heading heading, int option)
{
    // Option 0 means nothing is selected in the group; it must not reach optionLabel, which covers
    // only 1 … 8 and 14 … 27.
    return {captions.heading(heading),
            option == 0 ? SheetDocument::none() : captions.optionLabel(option)};
}

// `name` and `cost` must be fields with the same number of rows, since the rows of `name` bound
// the reading of both.
SheetDocument::List list(const Sheet &sheet, Field name, Field cost, const QString &caption,
                         const QString &costHeading)
{
    SheetDocument::List l{caption, costHeading, {}};
    for (int row = 1; row <= Sheet::rows(name); ++row) {
        SheetDocument::Entry e{shown(sheet.text(name, row)), shown(sheet.text(cost, row))};
        // A cost without a name still makes an entry; sheetText then writes the dash for the name.
        if (!e.name.isEmpty() || !e.cost.isEmpty())
            l.entries.append(std::move(e));
    }
    return l;
}

} // namespace

SheetDocument composeSheet(const Sheet &sheet, const SheetCaptions &captions)
{
    SheetDocument d;
    d.title = captions.title();
    d.culture = choice(captions, Heading::Culture, sheet.culture());
    d.profession = choice(captions, Heading::Profession, sheet.profession());

    d.attributesCaption = captions.heading(Heading::Attributes);
    d.chosenHeading = captions.heading(Heading::Chosen);
    d.modifierHeading = captions.heading(Heading::Modifier);
    d.finalHeading = captions.heading(Heading::Final);
    // Rows count from 1 and the array from 0: row 9 fills index 8.
    for (int row = 1; row <= int(d.attributes.size()); ++row)
        d.attributes[std::size_t(row - 1)] = {
            captions.attributeName(row), shown(sheet.text(Field::Vc, row)),
            shown(sheet.text(Field::Mod, row)), shown(sheet.text(Field::Vf, row))};

    d.advantages = list(sheet, Field::Qual, Field::Cq, captions.heading(Heading::Advantages),
                        captions.heading(Heading::AdvantageCost));
    d.disadvantages = list(sheet, Field::Def, Field::Cd, captions.heading(Heading::Disadvantages),
                           captions.heading(Heading::DisadvantageCost));

    d.pointsCaption = captions.heading(Heading::Points);
    d.points = shown(sheet.text(Field::PointsDispo));
    return d;
}

// Runs after composeSheet, which would set the title back to the program's. An empty name leaves
// the title as it stands.
void addIdentity(SheetDocument &d, const SheetIdentity &identity)
{
    if (const QString name = shown(identity.characterName); !name.isEmpty())
        d.title = name;
    d.playerCaption = identity.captionPlayer;
    d.player = shown(identity.playerName);
    d.notesCaption = identity.captionNotes;
    d.notes.clear();
    // The split comes first because shown would turn the line feeds into spaces and merge the
    // notes into one line.
    for (const QString &line : identity.notes.split(u'\n'))
        d.notes << shown(line);
    // Lines "", "A", "", "B", "" become "A", "", "B". Empty notes split into one empty line,
    // removed here, so that sheetText leaves out the whole block.
    while (!d.notes.isEmpty() && d.notes.first().isEmpty())
        d.notes.removeFirst();
    while (!d.notes.isEmpty() && d.notes.last().isEmpty())
        d.notes.removeLast();
}

void addTypography(SheetDocument &d, const QString &label, const QString &page)
{
    // Each pattern is tested by itself, so a rejected one does not keep the other from being set.
    const auto holds = [](const QString &pattern) {
        return pattern.contains(QLatin1String("%1")) && pattern.contains(QLatin1String("%2"));
    };
    if (holds(label))
        d.labelPattern = label;
    if (holds(page))
        d.pagePattern = page;
}

QString SheetDocument::labelled(const QString &label, const QString &value) const
{
    // One pass over the pattern, so that a label holding "%2" stays as typed.
    return labelPattern.arg(label, value);
}

QString SheetDocument::pageNumber(int page, int pages) const
{
    return pagePattern.arg(QString::number(page), QString::number(pages));
}

} // namespace kel
