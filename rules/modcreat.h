// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Modcreat: the shared values of the sheet and every rule of character
// generation. It reads and writes the sheet's texts only through the numeric
// reading and writing, and shows refusals only through the Warner. Each rule
// the player sets off returns its outcome: accepted, or refused with the
// number of the warning it showed.

#include "rules/outcome.h"
#include "rules/sheet.h"
#include "rules/warner.h"

#include <QtGlobal>
#include <optional>

namespace kel {

class Modcreat {
public:
    static constexpr int points_generation = 110;
    // The highest sum of the costs of either frame, advantages or disadvantages.
    static constexpr int limite_couts = 50;

    // Attaches the name rules of the advantages and disadvantages to the
    // sheet for as long as this Modcreat lives.
    Modcreat(Sheet &sheet, Warner &warner);
    ~Modcreat();
    Modcreat(const Modcreat &) = delete;
    Modcreat &operator=(const Modcreat &) = delete;

    Sheet &sheet() { return m_sheet; }
    const Sheet &sheet() const { return m_sheet; }

    // The points charged for the selected culture and profession, each 0
    // while nothing is selected in its group. Only the choices and resets
    // write them (and a restore of the whole character).
    qint16 cout_race() const { return m_cout_race; }
    qint16 cout_profession() const { return m_cout_profession; }

    // Shared values that calcule_points writes: 0 when the program starts.
    qint16 total_attributs = 0;
    double total_avantages = 0;
    double total_desavantages = 0;

    // What the main window does when it is created: "110" into the points.
    void charge();

    // Recomputation and resets. The integer part of the points, like the
    // total of the chosen values, stays inside 16 bits: a value past the
    // range is held at its end.
    void calcule_points();
    void efface_modificateurs();
    void efface_valeurs();
    void annule_profession();
    void annule_race();

    // A click on a culture (1 … 8) or profession (14 … 27) option, as the
    // player makes it: selects the option and runs its choice. Clicking the
    // option that is already selected runs nothing, so a click cannot throw
    // away raised values by accident; a disabled option ignores the click.
    // Both of these are accepted: nothing was refused.
    Outcome clique_option(int option);

    // Cultures.
    Outcome choisit_culture(int option);     // the option is already selected
    // Opens the restricted professions for a flag of 1 and closes them for
    // any other value, in the order of the table.
    void autorise_professions(qint16 flag);

    // Professions.
    Outcome choisit_profession(int option);  // the option is already selected
    // Lowest allowed chosen value of attribute n for the selected profession;
    // 8 for n outside 1 … 9; no value with no profession selected.
    std::optional<int> minimum_attribut(int n) const;
    std::optional<int> maximum_social() const;
    // Highest allowed chosen value of attribute n (1 … 9) for the selected
    // profession: 14, or the social maximum for row 9; no value with no
    // profession selected.
    std::optional<int> maximum_attribut(int n) const;

    // Attribute steps, rows 1 … 9.
    Outcome diminue_attribut(int row);
    Outcome augmente_attribut(int row);

    // Advantages (k = 1 … 6) and disadvantages (k = 1 … 5).
    double somme_avantages() const;
    double somme_desavantages() const;
    // The checks run when the player leaves the cost of slot k.
    // A sum over 50, or one that is no finite number at all, is refused
    // (52 / 53); then the balance may not go below 0 (51). A refusal empties
    // the slot and recomputes the points, so that they always match the sheet.
    Outcome verifie_avantage(int k);
    Outcome verifie_desavantage(int k);

private:
    double lit(Sheet::Field f, int row = 1) const;
    // Shows warning n and says the action was refused with it.
    Outcome refuse(int n);
    // The shared check of one cost slot; `sum` is that frame's sum.
    Outcome verifie_cout(Sheet::Field name, Sheet::Field cost, int k, double sum,
                         int limitWarning);
    // Emptying the name of a slot empties its cost; the points then follow
    // at once rather than at some later recomputation.
    void applique_regle_nom(Sheet::Field field, int row, const QString &text);

    // A character puts the costs back with the rest of its state.
    friend class Character;

    qint16 m_cout_race = 0;
    qint16 m_cout_profession = 0;
    Sheet &m_sheet;
    Warner &m_warner;
    QMetaObject::Connection m_nameRules;
};

} // namespace kel
