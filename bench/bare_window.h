// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor for the start-up figures: a main window with the same number and
// kinds of widgets as creat, placed the same way, with its design texts, and
// nothing else (no catalogue, no rules, no splash, no icon).

#include <QMainWindow>

#include <array>

class QRadioButton;

namespace kelbench {

// Widget counts of a window by kind, to check that the floor and the real
// window stay comparable.
struct WidgetCounts {
    int groupBoxes = 0, labels = 0, radioButtons = 0, lineEdits = 0, pushButtons = 0;
    int menus = 0, actions = 0;
    bool operator==(const WidgetCounts &) const = default;
};

// Counted over the whole tree of the window's children.
WidgetCounts countWidgets(const QWidget &window);

// The option buttons by option number, as the real window numbers them.
using BareOptions = std::array<QRadioButton *, 28>;

// Built with the Qt parent chain only; the caller owns the returned window.
// `options`, when given, receives the option buttons.
QMainWindow *buildBareWindow(BareOptions *options = nullptr);

} // namespace kelbench
