// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random actions of a player, as the window turns them into calls of the
// rules, for the tests that drive a character through long random sequences.

#include "rules/character.h"

#include <QRandomGenerator>
#include <QStringList>

namespace kel::test {

// One random action of the player: a click on an option, a step, or a name
// or cost typed and its box left.
inline void randomAction(kel::Character &c, QRandomGenerator &rng)
{
    using F = kel::Sheet::Field;
    using kel::Sheet;
    static const QStringList costs = {
        QStringLiteral("5"), QStringLiteral("-3"), QStringLiteral("2.5"), QStringLiteral("40"),
        QStringLiteral("abc"), QString(), QStringLiteral("12abc"), QStringLiteral("60")};
    static const QStringList names = {QStringLiteral("Vision nocturne"), QString(),
                                      QStringLiteral("Peur du noir")};
    kel::Modcreat &rules = c.modcreat();
    switch (rng.bounded(6)) {
    case 0:
        rules.clique_option(int(rng.bounded(Sheet::firstCulture, Sheet::lastCulture + 1)));
        break;
    case 1:
        rules.clique_option(int(rng.bounded(Sheet::firstProfession, Sheet::lastProfession + 1)));
        break;
    case 2:
        rules.augmente_attribut(int(rng.bounded(1, 10)));
        break;
    case 3:
        rules.diminue_attribut(int(rng.bounded(1, 10)));
        break;
    case 4: {
        const int k = int(rng.bounded(1, Sheet::rows(F::Qual) + 1));
        c.sheet().write(F::Qual, k, names[rng.bounded(names.size())]);
        c.sheet().write(F::Cq, k, costs[rng.bounded(costs.size())]);
        rules.verifie_avantage(k);
        break;
    }
    default: {
        const int k = int(rng.bounded(1, Sheet::rows(F::Def) + 1));
        c.sheet().write(F::Def, k, names[rng.bounded(names.size())]);
        c.sheet().write(F::Cd, k, costs[rng.bounded(costs.size())]);
        rules.verifie_desavantage(k);
        break;
    }
    }
}

} // namespace kel::test
