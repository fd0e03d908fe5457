// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/accessiblenames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace accessiblenames {

namespace {

// A caption as one line: headings may wrap onto two.
QString shown(const QLabel *l) { return l ? l->text().simplified() : QString(); }
QString shown(const QGroupBox *g) { return g ? g->title().simplified() : QString(); }

// "Courage: Valeur choisie"
QString inColumn(const QString &row, const QString &column)
{
    return row + QStringLiteral(": ") + column;
}

// A label that ends in a colon ("Points … disponibles :") names the box
// beside it without that colon.
QString withoutColon(QString text)
{
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void setName(QWidget *w, const QString &name)
{
    if (w && w->accessibleName() != name)
        w->setAccessibleName(name);
}

void setDescription(QWidget *w, const QString &description)
{
    if (w && w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
}

// The label beside an option is the option's visible caption, not a second
// thing to speak: as the label of its buddy it is related to the option
// (labelled-by / label-for), and screen readers then say the caption once,
// as the option's name. A buddy also turns an "&" of the caption into a
// keyboard mnemonic, which would hide the "&" and let Alt and the next letter
// choose the option; a caption holding one keeps no buddy and shows as it
// stands.
void captionOf(QLabel *caption, QWidget *option)
{
    if (!caption)
        return;
    const QString text = caption->text();
    QWidget *buddy = text.contains(QLatin1Char('&')) ? nullptr : option;
    if (caption->buddy() == buddy)
        return;
    caption->setBuddy(buddy);
    // The caption was given its text while it still had a buddy; taking the
    // buddy away leaves that text drawn as a mnemonic until the text is set
    // anew.
    if (!buddy) {
        caption->clear();
        caption->setText(text);
    }
}

void nameValue(QLabel *value, const QString &row, const QLabel *heading)
{
    QString name = inColumn(row, shown(heading));
    if (!value->text().isEmpty())
        name += QLatin1Char(' ') + value->text();
    setName(value, name);
}

template <std::size_t N>
void nameSlots(const QGroupBox *frame, const QLabel *costHeading,
               const std::array<QLineEdit *, N> &names, const std::array<QLineEdit *, N> &costs)
{
    for (std::size_t j = 1; j < N; ++j) {
        const QString slot = shown(frame) + QLatin1Char(' ') + QString::number(j);
        setName(names[j], slot);
        setName(costs[j], inColumn(slot, shown(costHeading)));
    }
}

} // namespace

void applyValues(const creatlayout::Controls &c, int i)
{
    if (i < 1 || i > 9)
        return;
    const QString row = shown(c.rowName[i]);
    nameValue(c.mod[i], row, c.modHeading);
    nameValue(c.vf[i], row, c.vfHeading);
}

void apply(const creatlayout::Controls &c)
{
    for (int n = 1; n < creatlayout::optionSlots; ++n) {
        if (!c.opt[n])
            continue;
        setName(c.opt[n], shown(c.optionLabel[n]));
        captionOf(c.optionLabel[n], c.opt[n]);
        // A culture is said with the group it belongs to: "Caldrie",
        // "Ostrevais".
        if (c.optionHeading[n])
            setDescription(c.opt[n], shown(c.optionHeading[n]));
    }
    for (int i = 1; i <= kel::attributeCount; ++i) {
        const QString row = shown(c.rowName[i]);
        setName(c.vc[i], inColumn(row, shown(c.vcHeading)));
        setName(c.m[i], inColumn(row, c.m[i]->text()));
        setName(c.p[i], inColumn(row, c.p[i]->text()));
        applyValues(c, i);
    }
    nameSlots(c.advantages, c.cqHeading, c.qual, c.cq);
    nameSlots(c.disadvantages, c.cdHeading, c.def, c.cd);
    setName(c.pointsdispo, withoutColon(shown(c.creation2)));
}

} // namespace accessiblenames
