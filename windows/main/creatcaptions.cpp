// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/creatcaptions.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// A caption whose control is null reads as an empty string, so the getters below can pass pointers
// on unchecked; the two overloads let frames and labels be read alike.
QString textOf(const QLabel *label) { return label ? label->text() : QString(); }
QString textOf(const QGroupBox *frame) { return frame ? frame->title() : QString(); }

} // namespace

QString CreatCaptions::title() const
{
    // The program's name, the same in every language.
    return QStringLiteral("Kelvandor");
}

QString CreatCaptions::heading(Heading heading) const
{
    // With no default case, a compiler that checks enum switches can point out a heading added
    // without a caption here.
    switch (heading) {
    case Heading::Culture: return textOf(m_ui.culturesFrame);
    case Heading::Profession: return textOf(m_ui.professionsFrame);
    case Heading::Attributes: return textOf(m_ui.attributesFrame);
    case Heading::Chosen: return textOf(m_ui.vcHeading);
    case Heading::Modifier: return textOf(m_ui.modHeading);
    case Heading::Final: return textOf(m_ui.vfHeading);
    case Heading::Advantages: return textOf(m_ui.advantages);
    case Heading::AdvantageCost: return textOf(m_ui.cqHeading);
    case Heading::Disadvantages: return textOf(m_ui.disadvantages);
    case Heading::DisadvantageCost: return textOf(m_ui.cdHeading);
    case Heading::Points: return textOf(m_ui.creation2);
    }
    return {};
}

QString CreatCaptions::attributeName(int row) const
{
    // Rows count from 1, as build() fills them: row 1 starts as "Courage", while 0, negative or
    // too large rows give an empty string instead of indexing outside the array.
    return row >= 1 && row < int(m_ui.rowName.size()) ? textOf(m_ui.rowName[std::size_t(row)])
                                                      : QString();
}

QString CreatCaptions::optionLabel(int option) const
{
    // Cultures and professions share this one numbering.
    return option >= 1 && option < int(m_ui.optionLabel.size())
               ? textOf(m_ui.optionLabel[std::size_t(option)])
               : QString();
}
