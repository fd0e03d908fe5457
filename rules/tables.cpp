// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tables.h"

namespace kel {

namespace {

// Rows of the attributes frame, as the tables below name them.
enum Row { Courage = 1, Intelligence, Intuition, Charisme, Dexterite, Agilite,
           Constitution, Force, NiveauSocial };

constexpr Modifier sahrani[] = {{Courage, "+1"}};
constexpr Modifier hrossvik[] = {{Courage, "+1"}, {Constitution, "+1"}, {Force, "+1"}};
constexpr Modifier elfe[] = {{Force, "-2"}, {Agilite, "+2"}, {Intelligence, "-1"},
                             {Intuition, "+1"}};
constexpr Modifier nain[] = {{Agilite, "-1"}, {Dexterite, "+1"}, {Constitution, "+2"},
                             {Force, "+2"}};

// Only the prairie elves may become minstrels or guards: flag 1.
constexpr int restricted[] = {26, 27};  // Ménestrel, Garde

constexpr CultureRow cultures[] = {
    {1, 0, {}, 0},        // Caldrie
    {2, 5, {}, 0},        // Empire Velorien
    {3, 0, {}, 0},        // Frimarche
    {4, 0, {}, 0},        // Zerhabad
    {5, 5, sahrani, 0},   // Sahrani
    {6, 10, hrossvik, 0}, // Hrossvik
    {7, 25, elfe, 1},     // Elfe des prairies
    {8, 20, nain, 0},     // Nain de l'Enclume
};

// Starting values and lowest allowed values of Courage … Niveau social.
// The lowest value equals the start except for the Saltimbanque's Dextérité
// and Agilité (its own rule keeps one of them at 13) and the Garde's
// Constitution.
constexpr ProfessionRow professions[] = {
    // Cambrioleur
    {14, 0, {12, 8, 8, 8, 13, 12, 8, 8, 1}, {12, 8, 8, 8, 13, 12, 8, 8, 1}, 7},
    // Explorateur
    {15, 10, {11, 12, 12, 8, 8, 8, 8, 8, 7}, {11, 12, 12, 8, 8, 8, 8, 8, 7}, 12},
    // Chasseur
    {16, 10, {8, 8, 12, 8, 8, 12, 11, 8, 1}, {8, 8, 12, 8, 8, 12, 11, 8, 1}, 7},
    // Magicien
    {17, 20, {11, 13, 8, 12, 8, 8, 8, 8, 7}, {11, 13, 8, 12, 8, 8, 8, 8, 7}, 12},
    // Mercenaire
    {18, 10, {12, 8, 8, 8, 8, 12, 13, 11, 1}, {12, 8, 8, 8, 8, 12, 13, 11, 1}, 7},
    // Messager
    {19, 0, {12, 8, 8, 8, 8, 11, 8, 8, 5}, {12, 8, 8, 8, 8, 11, 8, 8, 5}, 8},
    // Saltimbanque
    {20, 0, {11, 8, 8, 12, 13, 13, 8, 8, 1}, {11, 8, 8, 12, 8, 8, 8, 8, 1}, 7},
    // Medecin
    {21, 0, {8, 8, 12, 11, 13, 8, 8, 8, 1}, {8, 8, 12, 11, 13, 8, 8, 8, 1}, 7},
    // Pirate
    {22, 5, {12, 8, 8, 8, 8, 13, 8, 11, 1}, {12, 8, 8, 8, 8, 13, 8, 11, 1}, 7},
    // Rôdeur
    {23, 5, {8, 8, 12, 12, 12, 8, 8, 8, 1}, {8, 8, 12, 12, 12, 8, 8, 8, 1}, 5},
    // Eclaireur
    {24, 10, {12, 8, 12, 8, 8, 8, 12, 8, 1}, {12, 8, 12, 8, 8, 8, 12, 8, 1}, 7},
    // Guerrier
    {25, 20, {12, 8, 8, 8, 8, 12, 13, 12, 7}, {12, 8, 8, 8, 8, 12, 13, 12, 7}, 12},
    // Ménestrel
    {26, 0, {8, 8, 13, 13, 8, 8, 8, 8, 1}, {8, 8, 13, 13, 8, 8, 8, 8, 1}, 10},
    // Garde
    {27, 0, {8, 8, 8, 8, 8, 13, 13, 8, 1}, {8, 8, 8, 8, 8, 13, 12, 8, 1}, 10},
};

template <typename RowT, std::size_t N>
const RowT *find(const RowT (&table)[N], int option)
{
    for (const RowT &row : table) {
        if (row.option == option)
            return &row;
    }
    return nullptr;
}

} // namespace

const CultureRow *cultureRow(int option)
{
    return find(cultures, option);
}

const ProfessionRow *professionRow(int option)
{
    return find(professions, option);
}

std::span<const int> restrictedProfessions()
{
    return restricted;
}

} // namespace kel
