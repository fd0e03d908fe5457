// SPDX-License-Identifier: GPL-3.0-or-later
#include "rule_bench.h"

#include "bare_window.h"
#include "texts/catalogue.h"
#include "click_timer.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"

#include <QRadioButton>
#include <QTest>

#include <memory>

namespace kelbench {

// Returns zeros when the window is not exposed in time; as baselines, zeros print as dashes.
ClickCost measureBareClicks(int clicks)
{
    BareOptions options{};
    std::unique_ptr<QMainWindow> window(buildBareWindow(&options));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    // Timed only once the window is exposed, so that the repaint after a click is part of the
    // event time.
    const ClickTimes t = timeAlternateClicks(options[14], options[15], clicks);
    return {t.handlerUs, t.eventUs};
}

std::vector<Figure> measureRuleEvent(const QString &folder, int clicks)
{
    // The catalogue is declared before the window built from it, so it is destroyed after it.
    const kel::Catalogue catalogue(folder);
    const BuiltCreat built = buildCreat(catalogue);
    Creat &creat = *built.creat;
    creat.show();
    QRadioButton *opt14 = creat.option(14);
    QRadioButton *opt15 = creat.option(15);
    // No exposed window or a missing option gives an empty list, and nothing is timed.
    if (!QTest::qWaitForWindowExposed(&creat) || !opt14 || !opt15)
        return {};
    const ClickTimes real = timeAlternateClicks(opt14, opt15, clicks);
    const ClickCost bare = measureBareClicks(clicks);

    std::vector<Figure> figures;
    figures.push_back(plainFigure(QStringLiteral("4a  profession click, rules only"),
                                  real.handlerUs, bare.handlerUs, QStringLiteral("µs")));
    // back() is the figure just pushed, so each note has to be set before the next push_back.
    figures.back().note =
        QStringLiteral("median of %1 clicks alternating opt14 and opt15 on the real creat, "
                       "offscreen: click() runs the choice, calcule_points and the display "
                       "writes; baseline: the same on the bare window, whose options run nothing")
            .arg(clicks);
    // A box that opens during the clicks adds time the bare window does not have, so the count
    // goes into the note beside the figure.
    if (real.boxesClosed)
        figures.back().note += QStringLiteral("; WARNING: %1 warning boxes popped up")
                                   .arg(real.boxesClosed);
    figures.push_back(plainFigure(QStringLiteral("4b  profession click, mouse to repaint"),
                                  real.eventUs, bare.eventUs, QStringLiteral("µs")));
    figures.back().note = QStringLiteral("a mouse press and release through the toolkit, then "
                                         "every pending event up to the repainted window");
    return figures;
}

} // namespace kelbench
