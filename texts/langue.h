// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three languages of the catalogue, by the number that stands for each
// one everywhere: the digit lang.ini holds, the place of the text in a
// catalogue entry, the item of the "Langue" menu. Functions that take or
// give a language keep the plain number (a file may hold any digit); these
// names say which number is which, and the range is the enum's.

namespace kel {

enum Langue : int { Francais = 1, Anglais = 2, Allemand = 3 };

inline constexpr int premiereLangue = Francais;
inline constexpr int derniereLangue = Allemand;

// Whether n is the number of one of the three languages.
constexpr bool estLangue(int n)
{
    return n >= premiereLangue && n <= derniereLangue;
}

} // namespace kel
