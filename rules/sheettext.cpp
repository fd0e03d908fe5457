// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sheettext.h"

#include "rules/sheetdocument.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace kel {

namespace {

enum class Align { Left, Centre };

// Rows of cells padded to the widest cell of each column, two spaces apart.
class Columns {
public:
    explicit Columns(QList<Align> aligns) : m_aligns(std::move(aligns)) {}

    void add(QStringList cells) { m_rows.append(std::move(cells)); }

    QString text() const
    {
        QList<qsizetype> widths(m_aligns.size(), 0);
        for (const QStringList &row : m_rows)
            for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
                widths[c] = std::max(widths[c], row[c].size());
        QString out;
        for (const QStringList &row : m_rows) {
            QString line;
            for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c) {
                if (c > 0)
                    line += QStringLiteral("  ");
                const qsizetype room = widths[c] - row[c].size();
                const qsizetype before = m_aligns[c] == Align::Centre ? room / 2 : 0;
                line += QString(before, u' ') + row[c] + QString(room - before, u' ');
            }
            while (line.endsWith(u' '))
                line.chop(1);
            out += line + u'\n';
        }
        return out;
    }

private:
    QList<Align> m_aligns;
    QList<QStringList> m_rows;
};

QString listText(const SheetDocument::List &list)
{
    Columns table({Align::Left, Align::Centre});
    table.add({list.caption, list.costHeading});
    for (const SheetDocument::Entry &e : list.entries)
        table.add({e.name, e.cost});
    if (list.entries.isEmpty())
        table.add({SheetDocument::none(), QString()});
    return table.text();
}

} // namespace

QString sheetText(const SheetDocument &d)
{
    QStringList blocks;
    QString head = d.title + u'\n';
    if (!d.player.isEmpty())
        head += d.playerCaption + QStringLiteral(": ") + d.player + u'\n';
    blocks << head;

    Columns choices({Align::Left, Align::Left});
    choices.add({d.culture.caption, d.culture.value});
    choices.add({d.profession.caption, d.profession.value});
    blocks << choices.text();

    Columns attributes({Align::Left, Align::Centre, Align::Centre, Align::Centre});
    attributes.add({d.attributesCaption, d.chosenHeading, d.modifierHeading, d.finalHeading});
    for (const SheetDocument::Attribute &a : d.attributes)
        attributes.add({a.name, a.chosen, a.modifier, a.finalValue});
    blocks << attributes.text();

    blocks << listText(d.advantages) << listText(d.disadvantages);

    QString points = d.pointsCaption;
    if (!points.isEmpty() && !d.points.isEmpty())
        points += u' ';
    blocks << points + d.points + u'\n';
    if (!d.notes.isEmpty())
        blocks << d.notesCaption + u'\n' + d.notes.join(u'\n') + u'\n';
    return blocks.join(u'\n');
}

} // namespace kel
