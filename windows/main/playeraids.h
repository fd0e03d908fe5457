// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two aids for the player, as tooltips (which a screen reader reads as the
// control's description), neither changing the window's layout: each
// attribute row's value box and "-" and "+" say the bounds the selected
// profession really allows in that row (the range labels are the design's
// fixed captions), and the points available give their account as
// calcule_points makes it, each share with its figure.

#include "windows/main/creatlayout.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kel {
class Modcreat;
}

class PlayerAids : public QObject {
    Q_OBJECT
public:
    // Owned by `window`; follows every change of `modcreat`'s sheet.
    PlayerAids(QObject &window, const creatlayout::Controls &ui, const kel::Modcreat &modcreat);

    // The texts in effect (the bounds, none chosen, the first line of the
    // account and the form of its lines), looked up now
    // and kept with the captions they go with until the next change of
    // language; the tooltips are renewed with them.
    void takeTexts(const std::function<QString(int message)> &message);
    // Both aids, from the sheet and the captions as they stand.
    void renew();

private:
    void renewBounds();
    void renewAccount();

    const creatlayout::Controls &m_ui;
    const kel::Modcreat &m_modcreat;
    QString m_bounds, m_noProfession, m_start, m_line;
};
