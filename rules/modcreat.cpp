// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/modcreat.h"

#include "rules/numbers.h"
#include "rules/tables.h"
#include "texts/message_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kel {

namespace {

using Field = Sheet::Field;

constexpr int limiteCouts = Modcreat::limite_couts;
constexpr int bornePlus = 14;          // highest value of rows 1 … 8
constexpr int seuilSaltimbanque = 13;  // Dextérité or Agilité must keep it
constexpr int saltimbanque = 20;       // option of the profession
constexpr int rowDexterite = 5, rowAgilite = 6, rowSocial = 9;


// Rounds to the nearest whole number, a half to the even neighbour, so that
// the total does not depend on the floating-point rounding mode.
double arrondi_pair(double x)
{
    const double r = std::round(x);
    if (std::abs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

// A 16-bit value without undefined behaviour: values past the range stay at
// its ends and a value that is not a number counts 0. The chosen values the
// rules write never come near either end.
qint16 en_entier16(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double lo = std::numeric_limits<qint16>::min();
    constexpr double hi = std::numeric_limits<qint16>::max();
    return qint16(std::clamp(x, lo, hi));
}

qint16 en_entier16(int x)
{
    return qint16(std::clamp<int>(x, std::numeric_limits<qint16>::min(),
                                  std::numeric_limits<qint16>::max()));
}

} // namespace

Modcreat::Modcreat(Sheet &sheet, Warner &warner) : m_sheet(sheet), m_warner(warner)
{
    // Direct: the cost is gone before the write of the name returns, as it
    // is when the name box's textChanged empties it.
    m_nameRules = QObject::connect(
        &m_sheet, &Sheet::textChanged, &m_sheet,
        [this](Field f, int row, const QString &text) { applique_regle_nom(f, row, text); },
        Qt::DirectConnection);
}

Modcreat::~Modcreat()
{
    QObject::disconnect(m_nameRules);
}

double Modcreat::lit(Field f, int row) const
{
    return lit_nombre(m_sheet.text(f, row));
}

Outcome Modcreat::refuse(int n)
{
    m_warner.showWarning(n);
    return Outcome::refused(n);
}

void Modcreat::charge()
{
    m_sheet.write(Field::PointsDispo, 1, QString::number(points_generation));
}

void Modcreat::calcule_points()
{
    double attributs = 0;
    for (int i = 1; i <= attributeCount; ++i)
        attributs += lit(Field::Vc, i);
    total_attributs = en_entier16(arrondi_pair(attributs));
    total_avantages = somme_avantages();
    total_desavantages = somme_desavantages();

    const qint16 partieEntiere =
        en_entier16(points_generation - m_cout_race - m_cout_profession - total_attributs);
    const double points = partieEntiere - total_avantages + total_desavantages;
    // The points pass through their text, as the display box holds them: a
    // fraction survives only a locale whose decimal separator is the point.
    m_sheet.write(Field::PointsDispo, 1, ecrit_nombre(lit_nombre(ecrit_nombre(points))));

    if (m_sheet.text(Field::Vc, 1).isEmpty())
        return;
    for (int i = 1; i <= attributeCount; ++i)
        m_sheet.write(Field::Vf, i, ecrit_nombre(lit(Field::Vc, i) + lit(Field::Mod, i)));
}

void Modcreat::efface_modificateurs()
{
    for (int i = 1; i <= attributeCount; ++i)
        m_sheet.write(Field::Mod, i, QString());
    for (int i = 1; i <= attributeCount; ++i)
        m_sheet.write(Field::Vf, i, QString());
}

void Modcreat::efface_valeurs()
{
    for (int i = 1; i <= attributeCount; ++i)
        m_sheet.write(Field::Vc, i, QString());
}

void Modcreat::annule_profession()
{
    for (int o = Sheet::firstProfession; o <= Sheet::lastProfession; ++o)
        m_sheet.deselect(o);
    efface_valeurs();
    m_cout_profession = 0;
}

void Modcreat::annule_race()
{
    for (int o = Sheet::firstCulture; o <= Sheet::lastCulture; ++o)
        m_sheet.deselect(o);
    annule_profession();
    efface_valeurs();
    efface_modificateurs();
    m_cout_race = 0;
    m_cout_profession = 0;
}

Outcome Modcreat::clique_option(int option)
{
    const bool culture = cultureRow(option) != nullptr;
    if (!culture && !professionRow(option))
        return Outcome::accepted();
    // A disabled option cannot be clicked; a selected one is left alone so
    // that a stray click does not throw away the values raised so far.
    if (!m_sheet.isOptionEnabled(option) || m_sheet.isSelected(option))
        return Outcome::accepted();
    m_sheet.select(option);
    return culture ? choisit_culture(option) : choisit_profession(option);
}

Outcome Modcreat::choisit_culture(int option)
{
    const CultureRow *row = cultureRow(option);
    if (!row)
        return Outcome::accepted();
    annule_profession();
    m_cout_race = qint16(row->cost);
    // A culture without cost cannot overdraw anything: it is not tested, even
    // when the balance is already negative.
    if (row->cost != 0) {
        calcule_points();
        if (lit(Field::PointsDispo) < 0) {
            const Outcome refused = refuse(message::notEnoughPoints);
            annule_race();
            calcule_points();
            return refused;
        }
    }
    efface_modificateurs();
    for (const Modifier &m : row->modifiers)
        m_sheet.write(Field::Mod, m.row, QString::fromLatin1(m.text));
    autorise_professions(qint16(row->restrictedFlag));
    calcule_points();
    return Outcome::accepted();
}

void Modcreat::autorise_professions(qint16 flag)
{
    for (const int option : restrictedProfessions())
        m_sheet.setOptionEnabled(option, flag == 1);
}

Outcome Modcreat::choisit_profession(int option)
{
    const ProfessionRow *row = professionRow(option);
    if (!row)
        return Outcome::accepted();
    efface_valeurs();
    m_cout_profession = qint16(row->cost);
    for (int i = 1; i <= attributeCount; ++i)
        m_sheet.write(Field::Vc, i, ecrit_nombre(row->start[std::size_t(i - 1)]));
    calcule_points();
    if (lit(Field::PointsDispo) >= 0)
        return Outcome::accepted();
    // The box is shown over the refused values; they go once it is closed.
    const Outcome refused = refuse(message::notEnoughPoints);
    annule_profession();
    calcule_points();
    return refused;
}

std::optional<int> Modcreat::minimum_attribut(int n) const
{
    const ProfessionRow *row = professionRow(m_sheet.profession());
    if (!row)
        return std::nullopt;
    if (n < 1 || n > attributeCount)
        return 8;
    return row->minimum[std::size_t(n - 1)];
}

std::optional<int> Modcreat::maximum_social() const
{
    const ProfessionRow *row = professionRow(m_sheet.profession());
    if (!row)
        return std::nullopt;
    return row->maximumSocial;
}

std::optional<int> Modcreat::maximum_attribut(int n) const
{
    if (!professionRow(m_sheet.profession()))
        return std::nullopt;
    return n == rowSocial ? maximum_social() : std::optional<int>(bornePlus);
}

Outcome Modcreat::diminue_attribut(int row)
{
    if (row < 1 || row > attributeCount || m_sheet.text(Field::Vc, row).isEmpty())
        return Outcome::accepted();
    const double lowered = lit(Field::Vc, row) - 1;
    // No profession would answer no value, which compares as 0.
    if (lowered < minimum_attribut(row).value_or(0))
        return refuse(message::valueOutOfRange);
    if ((row == rowDexterite || row == rowAgilite) && m_sheet.isSelected(saltimbanque)) {
        const double dexterite = row == rowDexterite ? lowered : lit(Field::Vc, rowDexterite);
        const double agilite = row == rowAgilite ? lowered : lit(Field::Vc, rowAgilite);
        if (dexterite < seuilSaltimbanque && agilite < seuilSaltimbanque)
            return refuse(message::acrobatValues);
    }
    m_sheet.write(Field::Vc, row, ecrit_nombre(lowered));
    calcule_points();
    return Outcome::accepted();
}

Outcome Modcreat::augmente_attribut(int row)
{
    if (row < 1 || row > attributeCount || m_sheet.text(Field::Vc, row).isEmpty())
        return Outcome::accepted();
    const double raised = lit(Field::Vc, row) + 1;
    const int bound = maximum_attribut(row).value_or(0);
    if (raised > bound)
        return refuse(message::valueOutOfRange);
    if (lit(Field::PointsDispo) - 1 < 0)
        return refuse(message::notEnoughPoints);
    m_sheet.write(Field::Vc, row, ecrit_nombre(raised));
    calcule_points();
    return Outcome::accepted();
}

double Modcreat::somme_avantages() const
{
    double sum = 0;
    for (int k = 1; k <= Sheet::rows(Field::Cq); ++k)
        sum += lit(Field::Cq, k);
    return sum;
}

double Modcreat::somme_desavantages() const
{
    double sum = 0;
    for (int k = 1; k <= Sheet::rows(Field::Cd); ++k)
        sum += std::abs(lit(Field::Cd, k));
    return sum;
}

Outcome Modcreat::verifie_avantage(int k)
{
    if (k < 1 || k > Sheet::rows(Field::Cq))
        return Outcome::accepted();
    return verifie_cout(Field::Qual, Field::Cq, k, somme_avantages(), message::advantagesOverLimit);
}

Outcome Modcreat::verifie_desavantage(int k)
{
    if (k < 1 || k > Sheet::rows(Field::Cd))
        return Outcome::accepted();
    return verifie_cout(Field::Def, Field::Cd, k, somme_desavantages(), message::disadvantagesOverLimit);
}

Outcome Modcreat::verifie_cout(Field name, Field cost, int k, double sum, int limitWarning)
{
    // A cost too large for a double, or costs whose sum overflows, pass any
    // limit: they must never reach the balance as an infinity.
    const bool overLimit = !std::isfinite(sum) || sum > limiteCouts;
    if (!overLimit) {
        calcule_points();
        if (lit(Field::PointsDispo) >= 0)
            return Outcome::accepted();
    }
    const Outcome refused = refuse(overLimit ? limitWarning : message::notEnoughPoints);
    m_sheet.write(name, k, QString());
    m_sheet.write(cost, k, QString());
    // Also after a refused sum: a cost accepted before and now emptied must
    // not stay counted in the balance, where "+" could still spend it.
    calcule_points();
    return refused;
}

void Modcreat::applique_regle_nom(Field field, int row, const QString &text)
{
    if (!text.isEmpty() || (field != Field::Qual && field != Field::Def))
        return;
    const Field cost = field == Field::Qual ? Field::Cq : Field::Cd;
    if (m_sheet.text(cost, row).isEmpty())
        return;
    m_sheet.write(cost, row, QString());
    calcule_points();
}

} // namespace kel
