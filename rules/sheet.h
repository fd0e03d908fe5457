// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character sheet: the texts of its fields, each named by its kind and
// row, and the options, named by number, with which one is selected in each
// group and which are open to the player. The window shows every change of
// this model at once; it holds no state of its own.
//
// Writes behave like the textChanged signals of the controls: a write that
// does not change a text does nothing; a write that does runs, before it
// returns, the display rules of the row (a chosen value or a modifier sets or
// empties the final value) and then announces the new text. Rules that need
// the points budget, such as the name rules of the advantages, listen to
// textChanged in Modcreat.

#include "rules/tables.h"

#include <QObject>
#include <QString>
#include <array>

namespace kel {

class Sheet : public QObject {
    Q_OBJECT
public:
    // The kinds of field: chosen value, modifier and final value of an
    // attribute row; name and cost of an advantage and of a disadvantage;
    // the points available.
    enum class Field { Vc, Mod, Vf, Qual, Cq, Def, Cd, PointsDispo };
    Q_ENUM(Field)

    // Culture options are 1 … 8, profession options 14 … 27.
    static constexpr int firstCulture = 1, lastCulture = 8;
    static constexpr int firstProfession = 14, lastProfession = 27;

    explicit Sheet(QObject *parent = nullptr);

    // Everything the sheet holds: every text, the selected option of each
    // group and which options are open. Two sheets with equal states show
    // the same character.
    struct State {
        std::array<QString, attributeCount> vc, mod, vf;
        std::array<QString, advantageCount> qual, cq;
        std::array<QString, disadvantageCount> def, cd;
        QString points;
        int culture = 1;
        int profession = 0;
        // Indexed by option number; index 0 and 9 … 13 are no options.
        std::array<bool, lastProfession + 1> enabled{};

        friend bool operator==(const State &, const State &) = default;
    };
    State state() const { return m_state; }
    // Puts a whole state back at once, as it was when it was taken: no
    // display rule runs and textChanged is not emitted, so no rule that
    // listens to the texts can act on it. `restored` tells the views to
    // show the whole sheet again.
    void restore(const State &state);

    // Number of rows of a field: 9 for Vc/Mod/Vf, 6 for Qual/Cq, 5 for Def/Cd,
    // 1 for PointsDispo. Rows count from 1.
    static int rows(Field f);
    // Whether n is a culture or a profession option.
    static bool isOption(int n);

    QString text(Field f, int row = 1) const;
    void write(Field f, int row, const QString &text);

    bool isSelected(int option) const;
    // Selected culture option (1 … 8) or 0; selected profession (14 … 27) or 0.
    int culture() const;
    int profession() const;
    // As the toolkit does for a clicked option: selects it and unselects the
    // others of its group. Runs no rule.
    void select(int option);
    // Unselecting by code, as the resets do. Runs no rule.
    void deselect(int option);

    // Whether the player may choose an option. Every option is open except
    // the restricted professions, which are closed when the program starts
    // and opened and closed by the culture rules.
    bool isOptionEnabled(int option) const;
    void setOptionEnabled(int option, bool enabled);

signals:
    void textChanged(kel::Sheet::Field field, int row, const QString &text);
    void optionSelectionChanged(int option, bool selected);
    void optionEnabledChanged(int option, bool enabled);
    // restore() has replaced the whole state.
    void restored();

private:
    // The stored text of a field row, or nullptr for a row that does not exist.
    QString *slot(Field f, int row);
    const QString *slot(Field f, int row) const;
    // The display rules of a chosen value or modifier just written.
    void runWriteRules(Field f, int row);

    State m_state;
};

} // namespace kel
