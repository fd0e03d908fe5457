// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/creattexts.h"

#include "rules/sheet.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace creattexts {

std::vector<Row> table(const creatlayout::Controls &ui)
{
    // The culture headings stand above their options: Ostrevais (Label1)
    // above options 1 to 3, Qasirite (Label5) above 4 and 5, Hrossvikois
    // (Label8) above 6, Elfe (Label7) above 7, Nain (Label6) above 8.
    const auto &option = ui.optionLabel;
    const auto &heading = ui.optionHeading;
    std::vector<Row> rows = {
        {2, ui.menulangue},
        {3, ui.culturesFrame}, {4, ui.professionsFrame}, {5, ui.attributesFrame},
        {6, ui.advantages}, {7, ui.disadvantages},
        {8, ui.creation2},
        {9, ui.cqHeading}, {9, ui.cdHeading},
        {10, heading[1]}, {11, option[1]}, {12, option[2]}, {13, option[3]},
        {14, heading[4]}, {15, option[4]}, {16, option[5]},
        {17, heading[6]}, {18, option[6]},
        {19, heading[7]}, {20, option[7]},
        {21, heading[8]}, {22, option[8]},
    };
    // The professions 14 … 27 take messages 23 … 36.
    for (int n = kel::Sheet::firstProfession; n <= kel::Sheet::lastProfession; ++n)
        rows.push_back({n + 9, option[std::size_t(n)]});
    rows.insert(rows.end(), {
        {37, ui.rangeHeading}, {38, ui.vcHeading}, {39, ui.modHeading}, {40, ui.vfHeading},
    });
    // The attribute rows 1 … 9 take messages 41 … 49.
    for (std::size_t i = 1; i < ui.rowName.size(); ++i)
        rows.push_back({int(i) + 40, ui.rowName[i]});
    rows.insert(rows.end(), {
        {50, ui.menuabout},
        // The sheet menu, which came after the first fifty texts.
        {56, ui.menufiche}, {57, ui.menuimprimer}, {58, ui.menupdf}, {59, ui.menucopier},
        // Its file and identity items, which came after the sheet's.
        {61, ui.menunouveau}, {62, ui.menuouvrir}, {63, ui.menurecents},
        {64, ui.menuenregistrer}, {65, ui.menuenregistrersous}, {66, ui.menurouvrir},
        {67, ui.menuidentite},
        // The kept sheets, which came after the reasons of a failure.
        {114, ui.menugardees},
    });
    return rows;
}

void put(const Caption &control, const QString &text)
{
    struct Put {
        const QString &text;
        void operator()(QLabel *l) const { l->setText(text); }
        void operator()(QGroupBox *g) const { g->setTitle(text); }
        void operator()(QMenu *m) const { m->setTitle(text); }
        void operator()(QAction *a) const { a->setText(text); }
    };
    std::visit(Put{text}, control);
}

} // namespace creattexts
