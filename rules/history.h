// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps the player can take back and take again: each accepted action
// that changed the character, with the whole character as it was before
// and after it. Undoing a step puts back the snapshot from before it,
// redoing puts back the one from after it; restoring runs no rule and shows
// no warning, since every snapshot was a sheet the rules had accepted.
//
// A step says what the player did in the terms the rules use (an option by
// number, an attribute row, a field by kind and row), never in words: the
// window names it in the language shown when it shows it.

#include "rules/character.h"
#include "rules/outcome.h"
#include "rules/sheet.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kel {

class History : public QObject {
    Q_OBJECT
public:
    // What one step did.
    struct Action {
        enum class Kind {
            Option,  // a culture or profession chosen: `number` is the option
            Lower,   // "-" of attribute row `number`
            Raise,   // "+" of attribute row `number`
            Box,     // a name or cost box left with a change: `field`, `number` the row
            Identity,  // the character's name, its player or its notes changed
        };
        Kind kind = Kind::Option;
        int number = 0;
        Sheet::Field field = Sheet::Field::Qual;

        static Action option(int n) { return {Kind::Option, n, Sheet::Field::Qual}; }
        static Action lower(int row) { return {Kind::Lower, row, Sheet::Field::Vc}; }
        static Action raise(int row) { return {Kind::Raise, row, Sheet::Field::Vc}; }
        static Action box(Sheet::Field f, int row) { return {Kind::Box, row, f}; }
        static Action identity() { return {Kind::Identity, 0, Sheet::Field::Qual}; }

        friend bool operator==(const Action &, const Action &) = default;
    };

    using Snapshot = Character::Snapshot;

    // Works on `character`, which outlives the history. Starts empty and
    // clean.
    explicit History(Character &character, QObject *parent = nullptr);

    // Runs one action of the player through its rule: a step is recorded
    // only when the rule accepted the action and the character changed.
    Outcome perform(const Action &what, const std::function<Outcome()> &rule);
    // Records a step that ended now, from the snapshot taken when it began;
    // nothing when the character is as it was. Drops every step that could
    // be redone.
    void record(const Action &what, const Snapshot &before);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // What the next undo or redo would take back or again.
    std::optional<Action> nextUndo() const;
    std::optional<Action> nextRedo() const;

    // Put back the character before the last step done / after the next
    // step undone. False, and nothing changes, when there is none.
    bool undo();
    bool redo();

    // A new history, as for a new or opened character: no steps.
    void clear();

    std::size_t stepCount() const { return m_steps.size(); }
    std::size_t doneCount() const { return m_done; }

signals:
    // Steps were recorded, undone, redone or cleared.
    void changed();
    // clear() has started a new history.
    void cleared();

private:
    struct Step {
        // Shared: the snapshot after one step is most often the one before
        // the next, and is then held once.
        std::shared_ptr<const Snapshot> before, after;
        Action action;
    };

    Character &m_character;
    std::vector<Step> m_steps;
    std::size_t m_done = 0;  // steps[0, m_done) are done, the rest undone
};

} // namespace kel
