// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/history.h"

namespace kel {

History::History(Character &character, QObject *parent)
    : QObject(parent), m_character(character)
{
}

Outcome History::perform(const Action &what, const std::function<Outcome()> &rule)
{
    const Snapshot before = m_character.snapshot();
    const Outcome outcome = rule();
    // A refusal undoes what it had charged itself; what it leaves is no step.
    if (outcome.isAccepted())
        record(what, before);
    return outcome;
}

void History::record(const Action &what, const Snapshot &before)
{
    Snapshot after = m_character.snapshot();
    if (after == before)
        return;
    // Steps from m_done on are undone ones, and a new change drops them: with five steps and two
    // undone, m_done is 3, and recording leaves four. An action that changed nothing has returned
    // above, so it keeps them for redo.
    m_steps.resize(m_done);
    std::shared_ptr<const Snapshot> from;
    // Consecutive steps share one snapshot. They differ when the character changed outside a
    // recorded step, such as by what a refusal left; the step then keeps its own starting state,
    // so undoing it restores exactly that.
    if (!m_steps.empty() && *m_steps.back().after == before)
        from = m_steps.back().after;
    else
        from = std::make_shared<const Snapshot>(before);
    m_steps.push_back({std::move(from), std::make_shared<const Snapshot>(std::move(after)), what});
    m_done = m_steps.size();
    emit changed();
}

std::optional<History::Action> History::nextUndo() const
{
    if (!canUndo())
        return std::nullopt;
    return m_steps[m_done - 1].action;
}

std::optional<History::Action> History::nextRedo() const
{
    if (!canRedo())
        return std::nullopt;
    return m_steps[m_done].action;
}

bool History::undo()
{
    if (!canUndo())
        return false;
    // m_done counts the steps done, so the last one sits at m_done - 1; redo reads its step before
    // incrementing.
    --m_done;
    m_character.restore(*m_steps[m_done].before);
    emit changed();
    return true;
}

bool History::redo()
{
    if (!canRedo())
        return false;
    m_character.restore(*m_steps[m_done].after);
    ++m_done;
    emit changed();
    return true;
}

void History::clear()
{
    m_steps.clear();
    m_steps.shrink_to_fit();
    m_done = 0;
    emit cleared();
    emit changed();
}

} // namespace kel
