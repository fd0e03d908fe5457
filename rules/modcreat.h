#pragma once
// Modcreat: the shared values of the sheet and every rule of character
// generation. It reads and writes the sheet's texts only through the numeric
// reading and writing, and shows refusals only through the Warner.

#include "sheet.h"
#include "warner.h"

#include <QtGlobal>
#include <optional>

namespace kel {

class Modcreat {
public:
    static constexpr int points_generation = 110;

    // Attaches the name rules of the advantages and disadvantages to the
    // sheet for as long as this Modcreat lives.
    Modcreat(Sheet &sheet, Warner &warner);
    ~Modcreat();
    Modcreat(const Modcreat &) = delete;
    Modcreat &operator=(const Modcreat &) = delete;

    Sheet &sheet() { return m_sheet; }
    const Sheet &sheet() const { return m_sheet; }

    // Shared values: 0 when the program starts.
    qint16 cout_race = 0;
    qint16 cout_profession = 0;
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
    void clique_option(int option);

    // Cultures.
    void choisit_culture(int option);     // the option is already selected
    void autorise_professions(qint16 flag);

    // Professions.
    void choisit_profession(int option);  // the option is already selected
    // Lowest allowed chosen value of attribute n for the selected profession;
    // 8 for n outside 1 … 9; no value with no profession selected.
    std::optional<int> minimum_attribut(int n) const;
    std::optional<int> maximum_social() const;

    // Attribute steps, rows 1 … 9.
    void diminue_attribut(int row);
    void augmente_attribut(int row);

    // Advantages (k = 1 … 6) and disadvantages (k = 1 … 5).
    double somme_avantages() const;
    double somme_desavantages() const;
    // The checks run when the focus leaves cq k / cd k for another control.
    // A sum over 50, or one that is no finite number at all, is refused
    // (52 / 53); then the balance may not go below 0 (51). A refusal empties
    // the slot and recomputes the points, so that they always match the sheet.
    void verifie_avantage(int k);
    void verifie_desavantage(int k);

private:
    double lit(Sheet::Field f, int row = 1) const;
    // The shared check of one cost slot; `sum` is that frame's sum.
    void verifie_cout(Sheet::Field name, Sheet::Field cost, int k, double sum,
                      int limitWarning);
    // Emptying the name of a slot empties its cost; the points then follow
    // at once rather than at some later recomputation.
    void applique_regle_nom(Sheet::Field field, int row, const QString &text);

    Sheet &m_sheet;
    Warner &m_warner;
    QMetaObject::Connection m_nameRules;
};

} // namespace kel
