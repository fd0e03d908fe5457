// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/creattexts.h"

#include "rules/sheet.h"
#include "texts/message_numbers.h"
#include "windows/shared/menukeys.h"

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
    using namespace kel::message;
    std::vector<Row> rows = {
        {languageMenu, ui.menulangue},
        {culturesFrame, ui.culturesFrame}, {professionsFrame, ui.professionsFrame},
        {attributesFrame, ui.attributesFrame},
        {advantagesFrame, ui.advantages}, {disadvantagesFrame, ui.disadvantages},
        {pointsAvailable, ui.creation2},
        {costHeading, ui.cqHeading}, {costHeading, ui.cdHeading},
        {ostrevaisHeading, heading[1]}, {caldrie, option[1]}, {velorianEmpire, option[2]},
        {frimarche, option[3]},
        {qasiriteHeading, heading[4]}, {zerhabad, option[4]}, {sahrani, option[5]},
        {hrossvikoisHeading, heading[6]}, {hrossvik, option[6]},
        {elfHeading, heading[7]}, {plainsElf, option[7]},
        {dwarfHeading, heading[8]}, {anvilDwarf, option[8]},
    };
    for (int n = kel::Sheet::firstProfession; n <= kel::Sheet::lastProfession; ++n)
        rows.push_back({professionName(n), option[std::size_t(n)]});
    rows.insert(rows.end(), {
        {rangeHeading, ui.rangeHeading}, {chosenHeading, ui.vcHeading},
        {modifierHeading, ui.modHeading}, {finalHeading, ui.vfHeading},
    });
    for (std::size_t i = 1; i < ui.rowName.size(); ++i)
        rows.push_back({attributeName(int(i)), ui.rowName[i]});
    rows.insert(rows.end(), {
        {aboutMenu, ui.menuabout},
        // The sheet menu, which came after the first fifty texts.
        {sheetMenu, ui.menufiche}, {printItem, ui.menuimprimer}, {pdfItem, ui.menupdf},
        {copyItem, ui.menucopier},
        // Its file and identity items, which came after the sheet's.
        {newItem, ui.menunouveau}, {openItem, ui.menuouvrir}, {recentItem, ui.menurecents},
        {saveItem, ui.menuenregistrer}, {saveAsItem, ui.menuenregistrersous},
        {reopenItem, ui.menurouvrir}, {identityItem, ui.menuidentite},
        // The print preview, which came later still.
        {previewItem, ui.menuapercu},
    });
    return rows;
}

void put(const Caption &control, const QString &text)
{
    struct Put {
        const QString &text;
        void operator()(QLabel *l) const { l->setText(text); }
        void operator()(QGroupBox *g) const { g->setTitle(text); }
        // A menu shows an '&' of its text as it is: the key's mark is the
        // menu keys' to set.
        void operator()(QMenu *m) const { m->setTitle(menukeys::withKey(text, -1)); }
        void operator()(QAction *a) const { a->setText(menukeys::withKey(text, -1)); }
    };
    std::visit(Put{text}, control);
}

} // namespace creattexts
