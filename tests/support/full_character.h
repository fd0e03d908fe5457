// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character that fills every part of the sheet, made through the rules
// as a player makes it: the same one for the document, the export and the
// benchmark of the export.

#include "rules/modcreat.h"
#include "rules/sheet.h"

#include <QString>

namespace kel::test {

// Hrossvik (Courage, Constitution and Force +1), Explorateur, Courage raised
// twice, advantages in slots 1 and 4, a disadvantage in slot 2.
inline void fillFullCharacter(kel::Modcreat &rules, kel::Sheet &sheet)
{
    using Field = kel::Sheet::Field;
    rules.clique_option(6);
    rules.clique_option(15);
    rules.augmente_attribut(1);
    rules.augmente_attribut(1);
    sheet.write(Field::Qual, 1, QStringLiteral("Vision nocturne"));
    sheet.write(Field::Cq, 1, QStringLiteral("3"));
    rules.verifie_avantage(1);
    sheet.write(Field::Qual, 4, QString::fromUtf8("Ami fidèle"));
    sheet.write(Field::Cq, 4, QStringLiteral("2"));
    rules.verifie_avantage(4);
    sheet.write(Field::Def, 2, QStringLiteral("Peur du noir"));
    sheet.write(Field::Cd, 2, QStringLiteral("-4"));
    rules.verifie_desavantage(2);
}

} // namespace kel::test
