// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sheettext.h"

#include "rules/sheetdocument.h"

#include <QStringList>

namespace kel {

namespace {

// The label with its value after it, or the label alone while there is no
// value. A label that already ends with its colon ("Points de génération
// disponibles :") takes the value after a blank.
QString item(const SheetDocument &d, const QString &label, const QString &value)
{
    if (value.isEmpty())
        return label;
    if (label.isEmpty())
        return value;
    if (label.endsWith(u':'))
        return label + u' ' + value;
    return d.labelled(label, value);
}

// "13 (+1) = 14": the chosen value, the modifier when there is one and the
// final value when it tells something the chosen one does not.
QString attributeValue(const SheetDocument::Attribute &a)
{
    QStringList parts;
    if (!a.chosen.isEmpty())
        parts << a.chosen;
    if (!a.modifier.isEmpty())
        parts << u'(' + a.modifier + u')';
    if (!a.finalValue.isEmpty() && (!a.modifier.isEmpty() || a.finalValue != a.chosen))
        parts << QStringLiteral("= ") + a.finalValue;
    return parts.join(u' ');
}

QString listText(const SheetDocument &d, const SheetDocument::List &list)
{
    QString out = list.caption + u'\n';
    for (const SheetDocument::Entry &e : list.entries)
        out += item(d, e.name.isEmpty() ? SheetDocument::none() : e.name, e.cost) + u'\n';
    if (list.entries.isEmpty())
        out += SheetDocument::none() + u'\n';
    return out;
}

} // namespace

QString sheetText(const SheetDocument &d)
{
    QStringList blocks;
    QString head = d.title + u'\n';
    if (!d.player.isEmpty())
        head += item(d, d.playerCaption, d.player) + u'\n';
    blocks << head;

    blocks << item(d, d.culture.caption, d.culture.value) + u'\n'
                  + item(d, d.profession.caption, d.profession.value) + u'\n';

    QString attributes = d.attributesCaption + u'\n';
    for (const SheetDocument::Attribute &a : d.attributes)
        attributes += item(d, a.name, attributeValue(a)) + u'\n';
    blocks << attributes;

    blocks << listText(d, d.advantages) << listText(d, d.disadvantages);

    blocks << item(d, d.pointsCaption, d.points) + u'\n';
    if (!d.notes.isEmpty())
        blocks << d.notesCaption + u'\n' + d.notes.join(u'\n') + u'\n';
    return blocks.join(u'\n');
}

} // namespace kel
