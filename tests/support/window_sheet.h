// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees of the character on the main window, read from the
// controls themselves: every text of the sheet's boxes and value labels,
// which option of each group is selected and which options and their labels
// are open; and the shared values behind the points. Two equal readings are
// the same character on the screen and in the rules.
#pragma once

#include "windows/main/creat.h"
#include "rules/modcreat.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

namespace kel::test {

inline QStringList windowSheet(Creat *creat)
{
    QStringList s;
    auto text = [creat](const QString &name) {
        QWidget *w = creat->findChild<QWidget *>(name);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return name + u'=' + e->text();
        if (auto *l = qobject_cast<QLabel *>(w))
            return name + u'=' + l->text();
        return name + QStringLiteral("=<missing>");
    };
    for (int i = 1; i <= 9; ++i)
        for (const char *column : {"vc", "mod", "vf"})
            s << text(QLatin1String(column) + QString::number(i));
    for (int j = 1; j <= 6; ++j)
        s << text(QStringLiteral("qual%1").arg(j)) << text(QStringLiteral("cq%1").arg(j));
    for (int k = 1; k <= 5; ++k)
        s << text(QStringLiteral("def%1").arg(k)) << text(QStringLiteral("cd%1").arg(k));
    s << text(QStringLiteral("pointsdispo"));
    QString options;
    for (int n = 1; n <= Sheet::lastProfession; ++n) {
        if (!Sheet::isOption(n))
            continue;
        QRadioButton *b = creat->option(n);
        options += b && b->isChecked() ? u'x' : u'.';
        options += b && b->isEnabled() ? u'o' : u'-';
        // A profession's label is open and closed with it.
        if (n >= Sheet::firstProfession) {
            auto *label = creat->findChild<QLabel *>(QStringLiteral("Label%1").arg(n));
            options += label && label->isEnabled() ? u'o' : u'-';
        }
    }
    s << options;
    const Modcreat &m = creat->modcreat();
    s << QStringLiteral("couts %1 %2 %3 %4 %5")
             .arg(m.cout_race())
             .arg(m.cout_profession())
             .arg(m.total_attributs)
             .arg(m.total_avantages, 0, 'g', 17)
             .arg(m.total_desavantages, 0, 'g', 17);
    return s;
}

} // namespace kel::test
