// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule tables of character generation, written once as data.

#include <array>
#include <span>

namespace kel {

// Attribute rows 1 … 9: Courage, Intelligence, Intuition, Charisme,
// Dextérité, Agilité, Constitution, Force, Niveau social.
inline constexpr int attributeCount = 9;
// Slots of advantages and of disadvantages.
inline constexpr int advantageCount = 6;
inline constexpr int disadvantageCount = 5;

struct Modifier {
    int row;            // 1 … 9
    const char *text;   // "+1", "-2", …
};

struct CultureRow {
    int option;                     // culture option 1 … 8
    int cost;
    std::span<const Modifier> modifiers; // in the order they are written
    // Passed to autorise_professions: 1 lets the culture take the restricted
    // professions, any other value closes them.
    int restrictedFlag;
};

struct ProfessionRow {
    int option;                                  // profession option 14 … 27
    int cost;
    std::array<int, attributeCount> start;       // starting chosen values
    std::array<int, attributeCount> minimum;     // lowest allowed values
    int maximumSocial;                           // highest allowed row 9
};

// Row of the culture table for option 1 … 8, or nullptr.
const CultureRow *cultureRow(int option);
// Row of the profession table for option 14 … 27, or nullptr.
const ProfessionRow *professionRow(int option);


// The professions only the cultures whose restrictedFlag is 1 may take, in
// the order they are opened and closed. They are closed when the program
// starts.
std::span<const int> restrictedProfessions();

} // namespace kel
