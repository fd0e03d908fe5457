// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/edit/steprecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

using Action = kel::History::Action;
using Field = kel::Sheet::Field;

StepRecorder::StepRecorder(QWidget &window, QWidget *controls, kel::Character &character,
                           QList<Box> boxes, CostCheck costCheck)
    : QObject(&window), m_window(window), m_controls(controls), m_character(character),
      m_history(character), m_boxes(std::move(boxes)), m_costCheck(std::move(costCheck))
{
    setObjectName(QStringLiteral("steprecorder"));
    m_history.setObjectName(QStringLiteral("history"));
    connect(qApp, &QApplication::focusChanged, this, &StepRecorder::onFocusChanged);
    // A new history (a new or opened character) starts the visit over from
    // the character as it is then.
    connect(&m_history, &kel::History::cleared, this, [this] {
        if (m_visitBefore)
            m_visitBefore = m_character.snapshot();
    });
    visitFocusedBox();
}

const StepRecorder::Box *StepRecorder::boxOf(const QWidget *w) const
{
    if (!w)
        return nullptr;
    for (const Box &b : m_boxes)
        if (b.edit == w)
            return &b;
    return nullptr;
}

bool StepRecorder::isCost(const Box &b) const
{
    return b.field == Field::Cq || b.field == Field::Cd;
}

kel::Outcome StepRecorder::perform(const Action &what, const std::function<kel::Outcome()> &rule)
{
    // A control clicked takes the focus, which ends a visit first; one
    // clicked while the focus stays in a box (by code) must not take the
    // box's typing into its own step, nor leave the visit to count its
    // change later.
    const bool visiting = m_visitBefore.has_value();
    closeVisit(true);
    const kel::Outcome outcome = m_history.perform(what, rule);
    if (visiting)
        visitFocusedBox();
    return outcome;
}

kel::Outcome StepRecorder::leaveCost(QLineEdit *box, const std::function<kel::Outcome()> &check)
{
    const Box *b = boxOf(box);
    if (!b)
        return check();
    if (m_visitBox != box) {
        // Left without the visit seen starting (the focus was set while the
        // window looked away): the check alone is the step.
        closeVisit(true);
        openVisit(*b);
    }
    const kel::Outcome outcome = check();
    closeVisit(outcome.isAccepted());
    return outcome;
}

void StepRecorder::onFocusChanged(QWidget *old, QWidget *now)
{
    // A box is left when the focus goes to another control of the window;
    // the menu bar, a warning box or another window leave the visit open. A
    // cost box's visit has most often ended with its check by now; one that
    // started again after the check (the focus given back to the box while
    // the check moved it on) ends here, with nothing typed.
    if (const Box *b = boxOf(old); b && m_visitBox == b->edit && now
        && now->window() == &m_window && m_controls->isAncestorOf(now))
        closeVisit(true);
    if (const Box *b = boxOf(now))
        openVisit(*b);
}

void StepRecorder::openVisit(const Box &b)
{
    if (m_visitBox == b.edit && m_visitBefore)
        return;
    if (m_visitBefore)
        closeVisit(true);
    m_visitBox = b.edit;
    m_visitBefore = m_character.snapshot();
}

void StepRecorder::closeVisit(bool accepted)
{
    if (!m_visitBefore)
        return;
    const std::optional<kel::Character::Snapshot> before = std::move(m_visitBefore);
    m_visitBefore.reset();
    QPointer<QLineEdit> box = m_visitBox;
    m_visitBox = nullptr;
    if (!box)
        return;
    const Box *b = boxOf(box);
    if (accepted && b)
        m_history.record(Action::box(b->field, b->row), *before);
    // The typing of the visit is now a step of the sheet: the box's own
    // undo no longer holds it, so that Ctrl+Z there takes back the step.
    // Setting the same text again empties the box's history and emits no
    // change.
    if (box->isUndoAvailable() || box->isRedoAvailable())
        box->setText(box->text());
}

bool StepRecorder::endVisitBeforeMenu()
{
    if (!m_visitBefore || !m_visitBox)
        return true;
    const Box *b = boxOf(m_visitBox);
    if (!b || !isCost(*b)) {
        closeVisit(true);
        return true;
    }
    // As leaving the box would: the check runs, and through leaveCost ends
    // the visit; the player stays in the box.
    return !m_costCheck();
}

void StepRecorder::visitFocusedBox()
{
    if (const Box *b = boxOf(m_window.focusWidget()))
        openVisit(*b);
}

bool StepRecorder::undo()
{
    if (!endVisitBeforeMenu())
        return false;
    const bool done = m_history.undo();
    visitFocusedBox();
    return done;
}

bool StepRecorder::redo()
{
    if (!endVisitBeforeMenu())
        return false;
    const bool done = m_history.redo();
    visitFocusedBox();
    return done;
}
