#pragma once
// The floor for the start-up figures: a main window with the same number and
// kinds of widgets as creat, placed the same way, with its design texts, and
// nothing else (no catalogue, no rules, no splash, no icon).

#include <QMainWindow>

namespace kelbench {

// Widget counts of a window by kind, to check that the floor and the real
// window stay comparable.
struct WidgetCounts {
    int groupBoxes = 0, labels = 0, radioButtons = 0, lineEdits = 0, pushButtons = 0;
    int menus = 0, actions = 0;
    bool operator==(const WidgetCounts &) const = default;
};

WidgetCounts countWidgets(const QWidget &window);

// Built with the Qt parent chain only; the caller owns the returned window.
QMainWindow *buildBareWindow();

} // namespace kelbench
