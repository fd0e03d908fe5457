#pragma once
// The rule tables of character generation, written once as data.

#include <array>
#include <span>

namespace kel {

// Attribute rows 1 … 9: Courage, Intelligence, Intuition, Charisme,
// Dextérité, Agilité, Constitution, Force, Niveau social.
inline constexpr int attributeCount = 9;

struct Modifier {
    int row;            // 1 … 9
    const char *text;   // "+1", "-2", …
};

struct CultureRow {
    int option;                     // opt1 … opt8
    int cost;
    std::span<const Modifier> modifiers; // in the order they are written
    int restrictedFlag;             // passed to autorise_professions
};

struct ProfessionRow {
    int option;                                  // opt14 … opt27
    int cost;
    std::array<int, attributeCount> start;       // starting chosen values
    std::array<int, attributeCount> minimum;     // lowest allowed values
    int maximumSocial;                           // highest allowed row 9
};

// Row of the culture table for option 1 … 8, or nullptr.
const CultureRow *cultureRow(int option);
// Row of the profession table for option 14 … 27, or nullptr.
const ProfessionRow *professionRow(int option);

std::span<const CultureRow> cultureTable();
std::span<const ProfessionRow> professionTable();

} // namespace kel
