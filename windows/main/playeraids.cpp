// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/playeraids.h"

#include "rules/modcreat.h"
#include "rules/numbers.h"
#include "texts/message_numbers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A share of the points as it counts in the account: "+4", "-10", "0".
QString share(double points)
{
    // Only a positive share is given a sign here: 4 becomes "+4", while zero stays bare and a
    // negative number keeps the minus it is written with.
    const QString number = kel::ecrit_nombre(points);
    return points > 0 ? u'+' + number : number;
}

// Puts a catalogue text's %1, %2, … in place, in one pass, so that a
// value holding "%2" stays as it is.
QString filled(const QString &pattern, const QStringList &values)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A placeholder is a single digit, so "%12" is the first value followed by "2". "%0", a
        // number beyond the values given and a lone "%" fall through and are copied as written.
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            const int n = pattern[i + 1].digitValue();
            if (n >= 1 && n <= values.size()) {
                out += values[n - 1];
                // Steps over the digit; the loop's own increment steps over the "%".
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

// Holds references to the controls and the rules, not copies, so both must outlive this object. It
// shows nothing until takeTexts has supplied the texts.
PlayerAids::PlayerAids(QObject &window, const creatlayout::Controls &ui,
                       const kel::Modcreat &modcreat)
    : QObject(&window), m_ui(ui), m_modcreat(modcreat)
{
    setObjectName(QStringLiteral("playeraids"));
    const kel::Sheet *sheet = &modcreat.sheet();
    connect(sheet, &kel::Sheet::textChanged, this, [this](kel::Sheet::Field f, int, const QString &) {
        if (f == kel::Sheet::Field::PointsDispo)
            renewAccount();
    });
    connect(sheet, &kel::Sheet::optionSelectionChanged, this, [this](int option, bool) {
        // Options below the first profession leave the bounds alone, but every option can change a
        // share or a name in the account.
        if (option >= kel::Sheet::firstProfession)
            renewBounds();
        renewAccount();
    });
    connect(sheet, &kel::Sheet::restored, this, &PlayerAids::renew);
}

// The captions must already be on their controls when this is called, because the renewal reads
// option names and frame titles back from them.
void PlayerAids::takeTexts(const std::function<QString(int message)> &message)
{
    m_bounds = message(kel::message::professionBounds);
    m_noProfession = message(kel::message::noProfessionBounds);
    m_start = message(kel::message::startingPoints);
    m_line = message(kel::message::labelledValue);
    renew();
}

void PlayerAids::renew()
{
    renewBounds();
    renewAccount();
}

void PlayerAids::renewBounds()
{
    // Nothing to say before the window has its texts.
    if (m_noProfession.isEmpty())
        return;
    const int profession = m_modcreat.sheet().profession();
    const QLabel *name = kel::Sheet::isOption(profession) ? m_ui.optionLabel[std::size_t(profession)]
                                                          : nullptr;
    for (int i = 1; i <= kel::attributeCount; ++i) {
        const std::optional<int> lowest = m_modcreat.minimum_attribut(i);
        const std::optional<int> highest = m_modcreat.maximum_attribut(i);
        // Without a profession `name` is null, so it is tested before it is read; a row lacking
        // either bound also takes the text for no profession.
        const QString tip = lowest && highest && name
            ? filled(m_bounds, {name->text().simplified(), QString::number(*lowest),
                                QString::number(*highest)})
            : m_noProfession;
        for (QWidget *w : {static_cast<QWidget *>(m_ui.vc[i]), static_cast<QWidget *>(m_ui.m[i]),
                           static_cast<QWidget *>(m_ui.p[i])})
            if (w->toolTip() != tip)
                w->setToolTip(tip);
    }
}

void PlayerAids::renewAccount()
{
    if (m_line.isEmpty())
        return;
    const kel::Sheet &sheet = m_modcreat.sheet();
    const auto line = [this](const QString &caption, const QString &figure) {
        return filled(m_line, {caption.simplified(), figure});
    };
    // The name of the option chosen in a group, after its share.
    const auto chosen = [this](int option) {
        // The range test comes first, since it protects the index into the labels. With nothing
        // chosen the share stands without a name.
        return kel::Sheet::isOption(option) && m_ui.optionLabel[std::size_t(option)]
            ? QStringLiteral(" (") + m_ui.optionLabel[std::size_t(option)]->text().simplified() + u')'
            : QString();
    };
    // Costs are negated to show what they take away, so a cost of 10 reads "-10"; disadvantages
    // give points and keep their sign. The last line repeats the sheet's own text and is not
    // summed from the lines above.
    const QStringList lines = {
        line(m_start, QString::number(kel::Modcreat::points_generation)),
        line(m_ui.culturesFrame->title(), share(-m_modcreat.cout_race()) + chosen(sheet.culture())),
        line(m_ui.professionsFrame->title(),
             share(-m_modcreat.cout_profession()) + chosen(sheet.profession())),
        line(m_ui.attributesFrame->title(), share(-m_modcreat.total_attributs)),
        line(m_ui.advantages->title(), share(-m_modcreat.total_avantages)),
        line(m_ui.disadvantages->title(), share(m_modcreat.total_desavantages)),
        // The caption of the points ends as the design wrote it.
        m_ui.creation2->text().simplified() + u' ' + sheet.text(kel::Sheet::Field::PointsDispo),
    };
    const QString tip = lines.join(u'\n');
    // An unchanged tooltip is not set again, as setting it sends the widget a change event even
    // for equal text.
    if (m_ui.pointsdispo->toolTip() != tip)
        m_ui.pointsdispo->setToolTip(tip);
}
