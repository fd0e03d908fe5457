// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns what the player does on the main window into steps of the history:
// each call of a rule the window makes (an option clicked, "-" or "+") is
// one step when the rule accepts it and the character changes, and each
// visit to a name or cost box is one step, however many keys were typed,
// ending when the box is left for another control (for a cost box: when its
// check runs, and only when the check accepts). A refusal is no step, nor is
// anything that happens by itself (a language change, a recomputation).
//
// Undo and redo from the menu first end the visit to the box that has the
// focus, as leaving it would (a cost box's check runs), and then put back a
// whole sheet; the focus stays where it was and a new visit starts there.

#include "rules/history.h"
#include "rules/sheet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

class StepRecorder : public QObject {
    Q_OBJECT
public:
    // A name or cost box of the window and the field it shows.
    struct Box {
        QLineEdit *edit = nullptr;
        kel::Sheet::Field field = kel::Sheet::Field::Qual;
        int row = 0;
    };
    // Runs the check of the cost box that has the window's focus, as leaving
    // it would, the focus staying in the box; true when the check refused
    // the cost.
    using CostCheck = std::function<bool()>;

    // Owned by `window`; `controls` is the part of it that holds the sheet's
    // controls (a focus that goes elsewhere has not left a box). Made after
    // the window's check of cost boxes, so that a cost box's visit has ended
    // by the time the focus is seen arriving elsewhere.
    StepRecorder(QWidget &window, QWidget *controls, kel::Character &character,
                 QList<Box> boxes, CostCheck costCheck);

    kel::History &history() { return m_history; }
    const QList<Box> &boxes() const { return m_boxes; }

    // One action of the player through its rule.
    kel::Outcome perform(const kel::History::Action &what,
                         const std::function<kel::Outcome()> &rule);
    // The check of a cost box being left: ends the box's visit, a step when
    // the check accepts and the visit changed the character.
    kel::Outcome leaveCost(QLineEdit *box, const std::function<kel::Outcome()> &check);

    // What the menu items do. False when nothing was undone or redone: no
    // step, or the check of the cost box being left refused.
    bool undo();
    bool redo();

private:
    const Box *boxOf(const QWidget *w) const;
    bool isCost(const Box &b) const;
    void onFocusChanged(QWidget *old, QWidget *now);
    void openVisit(const Box &b);
    // Ends the open visit: a step when `accepted` and the character changed.
    void closeVisit(bool accepted);
    // Ends the visit of the focused box as leaving it would; false when its
    // cost check refused.
    bool endVisitBeforeMenu();
    void visitFocusedBox();

    QWidget &m_window;
    QWidget *m_controls;
    kel::Character &m_character;
    kel::History m_history;
    QList<Box> m_boxes;
    CostCheck m_costCheck;

    // The box being visited, and the character when the visit began.
    QPointer<QLineEdit> m_visitBox;
    std::optional<kel::Character::Snapshot> m_visitBefore;
};
