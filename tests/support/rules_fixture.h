// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A character as the main window holds it right after its creation, with every
// warning recorded, and the few moves the rule tests make over and over.

#include "rules/character.h"
#include "rules/modcreat.h"
#include "recording_warner.h"
#include "rules/sheet.h"

#include <QStringList>

namespace kel::test {

struct RulesCharacter {
    using F = Sheet::Field;

    RecordingWarner warner;
    kel::Character whole{warner};
    Sheet &sheet = whole.sheet();
    Modcreat &rules = whole.modcreat();

    RulesCharacter()
    {
        warner.watch(sheet);
        rules.charge();
    }

    // Sets the costs charged for the culture and the profession, whatever
    // is selected, without running a rule: the way to the figures of a
    // worked example. Only the rules and a restore write the costs.
    void chargeCosts(qint16 race, qint16 profession)
    {
        kel::Character::Snapshot s = whole.snapshot();
        s.cout_race = race;
        s.cout_profession = profession;
        whole.restore(s);
    }

    QString points() const { return sheet.text(F::PointsDispo); }
    QStringList values() const { return textsOf(sheet, F::Vc); }
    QStringList finals() const { return textsOf(sheet, F::Vf); }
    QStringList modifiers() const { return textsOf(sheet, F::Mod); }

    // The player types a name and a cost into advantage slot k, then leaves
    // the cost box.
    void advantage(int k, const QString &cost, const QString &name = QStringLiteral("avantage"))
    {
        sheet.write(F::Qual, k, name);
        sheet.write(F::Cq, k, cost);
        rules.verifie_avantage(k);
    }
    void disadvantage(int k, const QString &cost, const QString &name = QStringLiteral("défaut"))
    {
        sheet.write(F::Def, k, name);
        sheet.write(F::Cd, k, cost);
        rules.verifie_desavantage(k);
    }

    // Everything a refused action must leave as it was.
    QStringList state() const
    {
        QStringList s;
        for (F f : {F::Vc, F::Mod, F::Vf, F::Qual, F::Cq, F::Def, F::Cd, F::PointsDispo})
            s << textsOf(sheet, f).join(u'|');
        s << QString::number(sheet.culture()) << QString::number(sheet.profession())
          << QString::number(rules.cout_race()) << QString::number(rules.cout_profession());
        return s;
    }

    // What calcule_points would show now: to prove the display is not stale.
    QString recomputedPoints()
    {
        const QString shown = points();
        rules.calcule_points();
        const QString fresh = points();
        sheet.write(F::PointsDispo, 1, shown);
        return fresh;
    }
};

} // namespace kel::test
