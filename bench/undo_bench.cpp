// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo_bench.h"

#include "texts/catalogue.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"
#include "full_character.h"
#include "rules/history.h"
#include "rules/modcreat.h"
#include "recording_warner.h"
#include "rules/sheet.h"
#include "stats.h"
#include "timing.h"

#include <QAction>
#include <QRadioButton>
#include <QTest>

#include <malloc.h>

namespace kelbench {

namespace {

// The bytes the heap has handed out and not taken back.
double heapInUse()
{
    // Converted to double so that the difference of two readings can go below zero instead of
    // wrapping round.
    return double(mallinfo2().uordblks);
}

// The heap a history of `steps` steps holds: steps as a player makes them
// on a full sheet, "+" and "-" on every row in turn and a name rewritten
// now and then, each recorded with its sheets before and after.
double historyBytes(int steps)
{
    using Action = kel::History::Action;
    using Field = kel::Sheet::Field;
    // The warner comes first because the character is built on it, and so it is also destroyed
    // last.
    kel::test::RecordingWarner warner;
    kel::Character character(warner);
    warner.watch(character.sheet());
    kel::Modcreat &rules = character.modcreat();
    rules.charge();
    kel::test::fillFullCharacter(rules, character.sheet());
    rules.clique_option(19);  // Messager: values with room both ways

    // Read after the character is built and filled, so that its own memory is not counted as the
    // history's.
    const double before = heapInUse();
    {
        kel::History history(character);
        int recorded = 0;
        // Counts the steps the history took on, not the turns of the loop: a change that adds no
        // step just costs another turn.
        for (int i = 0; recorded < steps; ++i) {
            const std::size_t had = history.stepCount();
            // Two turns share a row, so a raise is normally followed by a lower on the same one: i
            // of 0 and 1 give row 1, 2 and 3 give row 2, 14 and 15 give row 8, and 16 starts again
            // at row 1.
            const int row = 1 + (i / 2) % 8;
            // The ninth of each ten is odd, so the name takes the place of a lower: ten turns make
            // five raises, four lowers and one name.
            if (i % 10 == 9) {
                // Taken before the write, as record() needs the state from before the change. The
                // number in the text makes each name differ from the earlier ones.
                const kel::Character::Snapshot start = character.snapshot();
                character.sheet().write(Field::Qual, 1 + i % 6,
                                        QStringLiteral("Vision nocturne %1").arg(i));
                history.record(Action::box(Field::Qual, 1 + i % 6), start);
            } else if (i % 2 == 0) {
                history.perform(Action::raise(row), [&] { return rules.augmente_attribut(row); });
            } else {
                history.perform(Action::lower(row), [&] { return rules.diminue_attribut(row); });
            }
            recorded += int(history.stepCount() - had);
        }
        // Read inside the block, while the history still exists; after the closing brace its
        // memory would already be given back.
        const double held = heapInUse() - before;
        return held;
    }
}

} // namespace

std::vector<Figure> measureUndo(const QString &folder, int runs, int steps)
{
    std::vector<Figure> figures;
    {
        const kel::Catalogue catalogue(folder);
        const BuiltCreat built = buildCreat(catalogue);
        Creat &creat = *built.creat;
        kel::Character &character = *built.character;
        creat.show();
        if (!QTest::qWaitForWindowExposed(&creat))
            return {};
        kel::test::fillFullCharacter(creat.modcreat(), creat.sheet());
        settle();
        // The step that changes the most: another culture drops the
        // profession and every value, and writes new modifiers.
        creat.option(7)->click();
        settle();
        // Undo and redo are triggered through the window's own menu actions, found by object name,
        // so the timing includes what they do to the controls.
        QAction *annuler = creat.findChild<QAction *>(QStringLiteral("menuannuler"));
        QAction *retablir = creat.findChild<QAction *>(QStringLiteral("menuretablir"));
        const kel::Character::Snapshot full = character.snapshot();
        // Undoes the click to copy the state before it, then redoes it. The window is thus back in
        // the full state, from which the loop below starts.
        const kel::Character::Snapshot elf = [&] {
            annuler->trigger();
            const kel::Character::Snapshot s = character.snapshot();
            retablir->trigger();
            return s;
        }();
        // The two states must differ, or the comparisons in the loop would succeed even if undo
        // changed nothing.
        bool ok = creat.history().stepCount() >= 1 && !(full == elf);

        std::vector<double> undo, redo, floor;
        // Each round ends where it began, so all undos start from the same sheet. Comparing and
        // settling stay outside the timed stretches, and the repaint left by one action is not
        // charged to the next.
        for (int i = 0; i < runs; ++i) {
            Clock::time_point start = Clock::now();
            annuler->trigger();
            undo.push_back(msSince(start) * 1000);
            ok = ok && character.snapshot() == elf;
            settle();

            start = Clock::now();
            retablir->trigger();
            redo.push_back(msSince(start) * 1000);
            ok = ok && character.snapshot() == full;
            settle();
        }
        // The floor: the same two sheets put back into a character no
        // window shows.
        kel::test::RecordingWarner warner;
        kel::Character bare(warner);
        for (int i = 0; i < runs; ++i) {
            const Clock::time_point start = Clock::now();
            // Alternates the two sheets, even turns elf and odd turns full, so that from the
            // second turn on each restore replaces the other sheet and does not write the same one
            // again.
            bare.restore(i % 2 ? full : elf);
            floor.push_back(msSince(start) * 1000);
        }

        // The limit of 1000 µs is one millisecond. 7a and 7b share one floor, whose median mixes
        // restores in both directions.
        figures.push_back(limitFigure(QStringLiteral("7a  one undo on a full sheet"), median(undo),
                                      median(floor), QStringLiteral("µs"), 1000));
        figures.back().note =
            QStringLiteral("median of %1 undos of a culture chosen on a full character, through "
                           "the real creat's \"Annuler\" item: the sheet put back and every "
                           "control shown again (painting follows later); baseline: the same "
                           "sheet restored into a character without a window")
                .arg(runs);
        if (!ok)
            figures.back().note += QStringLiteral("; WARNING: a sheet was not put back");
        figures.push_back(limitFigure(QStringLiteral("7b  one redo on a full sheet"), median(redo),
                                      median(floor), QStringLiteral("µs"), 1000));
        figures.back().note = QStringLiteral("the same step redone through \"Rétablir\"");
    }

    const double bytes = historyBytes(steps);
    // Bytes divided by 1024 twice: 5242880 would read as 5.00 MiB. There is no baseline, so only
    // the 20 MiB limit decides.
    figures.push_back(limitFigure(QStringLiteral("7c  memory of a %1-step history").arg(steps),
                                  bytes / (1024.0 * 1024.0), 0, QStringLiteral("MiB"), 20));
    figures.back().note =
        QStringLiteral("heap in use (mallinfo2) held by a history of %1 steps of \"+\", \"-\" and "
                       "names on a full character, %2 bytes a step")
            .arg(steps)
            .arg(bytes / steps, 0, 'f', 0);
    return figures;
}

} // namespace kelbench
