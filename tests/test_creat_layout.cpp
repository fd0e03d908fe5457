// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the player first sees it: its controls, where they
// stand, what they hold, the order of the Tab key, and the boxes that only
// the program may write.

#include "box_answerer.h"
#include "creat_window.h"
#include "paint_counter.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>

using Window = kel::test::CreatWindow;
using kel::test::PaintCounter;

// Checks a newly opened character creation window from the outside, by finding its controls
// through their object names and then clicking, typing, dropping and resizing. Each test builds
// its own Window and requires ready() before touching it, so no sheet or focus passes from one
// test to the next. Slots ending in _data build tables; Qt Test runs the slot with the same base
// name once for each row, and that slot fetches the columns by name. Tests that hold a BoxAnswerer
// finish by requiring that its seen list stayed empty, so an unexpected box fails them.
class TestCreatLayout : public QObject {
    Q_OBJECT
private slots:
    void freshWindow();
    void controlsOfTheSheet();
    void geometry_data();
    void geometry();
    void fontsAndHeadings();
    void menus();
    void menuBarMarksKeyLetters_data();
    void menuBarMarksKeyLetters();
    void focusOrder();
    void focusOrderFollowsTheSelectedProfession();
    void programOnlyBoxes_data();
    void programOnlyBoxes();
    void programOnlyBoxesRefuseDrops();
    void largePasteStopsAtTheLimit_data();
    void largePasteStopsAtTheLimit();
    void labelClickSelectsNothing_data();
    void labelClickSelectsNothing();
    void resizingMovesNothing();
    void closingAnnouncesTheEnd();
};

void TestCreatLayout::freshWindow()
{
    Window w;
    QVERIFY(w.ready());
    QCOMPARE(w.creat()->objectName(), QStringLiteral("creat"));
    QCOMPARE(w.creat()->windowTitle(), QString::fromUtf8("Création du personnage"));
    // The size is that of the central widget, without menu bar or window frame. It leaves Frame1,
    // which ends at 8 + 689 = 697 across and 8 + 505 = 513 down, a margin of 6 on the right and 8
    // at the bottom.
    QCOMPARE(w.creat()->centralWidget()->size(), QSize(703, 521));
    QVERIFY(w.creat()->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.creat()->windowFlags() & Qt::WindowMaximizeButtonHint);

    QCOMPARE(w.text("pointsdispo"), QStringLiteral("110"));
    // Option numbers form two separate ranges, 1 to 8 and 14 to 27. Option 1 starts selected,
    // while the second range starts with no selection at all, so the loops below begin at 2 and at
    // 14 and leave out 9 to 13.
    QVERIFY(w.option(1)->isChecked());
    for (int n = 2; n <= 8; ++n)
        QVERIFY2(!w.option(n)->isChecked(), qPrintable(QString::number(n)));
    for (int n = 14; n <= 27; ++n)
        QVERIFY2(!w.option(n)->isChecked(), qPrintable(QString::number(n)));
    // Options 26 and 27 start greyed together with their labels. The next loop checks neighbours
    // such as opt25, so greying too much fails as well.
    for (const char *name : {"opt26", "opt27", "Label26", "Label27"})
        QVERIFY2(!w.get(QLatin1String(name))->isEnabled(), name);
    for (const char *name : {"opt25", "Label25", "opt14", "m1", "p9"})
        QVERIFY2(w.get(QLatin1String(name))->isEnabled(), name);

    // Gathers the names of the boxes that must be blank on a new sheet: 9 rows of 3, 6 rows of 2
    // and 5 rows of 2, which makes 49 names. Checking them in one loop lets a failure print the
    // name concerned.
    QStringList empty;
    for (int i = 1; i <= 9; ++i)
        empty << QStringLiteral("vc%1").arg(i) << QStringLiteral("mod%1").arg(i)
              << QStringLiteral("vf%1").arg(i);
    for (int j = 1; j <= 6; ++j)
        empty << QStringLiteral("qual%1").arg(j) << QStringLiteral("cq%1").arg(j);
    for (int k = 1; k <= 5; ++k)
        empty << QStringLiteral("def%1").arg(k) << QStringLiteral("cd%1").arg(k);
    for (const QString &name : empty)
        QVERIFY2(w.text(name).isEmpty(), qPrintable(name));

    // The step buttons and range labels keep their texts in every language.
    QCOMPARE(w.get<QPushButton>("m4")->text(), QStringLiteral("-"));
    QCOMPARE(w.get<QPushButton>("p4")->text(), QStringLiteral("+"));
    QCOMPARE(w.text("Label47"), QStringLiteral("(8 - 14)"));
    QCOMPARE(w.text("Label37"), QStringLiteral("(1 - 12)"));

    // Other tests rely on this starting point: the Tab walk in focusOrder begins here without a
    // click.
    QCOMPARE(w.focusName(), QStringLiteral("opt1"));
}

// The window's own map from the sheet's kinds, rows and options to its
// controls, as the names of those controls tell.
void TestCreatLayout::controlsOfTheSheet()
{
    using F = kel::Sheet::Field;
    Window w;
    QVERIFY(w.ready());
    // Pairs each multi-row field of the model with the prefix of its controls' names. PointsDispo
    // is left out because its control has no row number in its name; it is checked after the loop.
    const struct {
        F field;
        const char *prefix;
    } kinds[] = {{F::Vc, "vc"},     {F::Mod, "mod"}, {F::Vf, "vf"}, {F::Qual, "qual"},
                 {F::Cq, "cq"},     {F::Def, "def"}, {F::Cd, "cd"}};
    for (const auto &k : kinds) {
        // Rows count from 1, and the model itself says how many there are, so control() is checked
        // against the same bound that the model uses.
        for (int row = 1; row <= kel::Sheet::rows(k.field); ++row) {
            QWidget *c = w.creat()->control(k.field, row);
            QVERIFY2(c, k.prefix);
            // The expected name is the prefix followed by the row, so F::Vc with row 3 must give
            // vc3.
            QCOMPARE(c->objectName(), QLatin1String(k.prefix) + QString::number(row));
            // A write of the model shows in that control.
            w.creat()->sheet().write(k.field, row, QStringLiteral("7"));
            QCOMPARE(w.text(c->objectName()), QStringLiteral("7"));
        }
        // One row below and one row above the valid range must both give a null pointer, not a
        // neighbouring control. Callers may therefore probe a row and test the result.
        QCOMPARE(w.creat()->control(k.field, 0), nullptr);
        QCOMPARE(w.creat()->control(k.field, kel::Sheet::rows(k.field) + 1), nullptr);
    }
    // Called without a row, control() must still find the single points box; row 2 of the same
    // field is already out of range.
    QCOMPARE(w.creat()->control(F::PointsDispo)->objectName(), QStringLiteral("pointsdispo"));
    QCOMPARE(w.creat()->control(F::PointsDispo, 2), nullptr);
    // The range runs past both ends of the options, 1 and 27, so the numbers around them and the
    // gap between the two groups must give null too.
    for (int n = 0; n <= 30; ++n) {
        QRadioButton *b = w.creat()->option(n);
        // A missing button is compared as an empty name, so the test reports a mismatch instead of
        // dereferencing null.
        if (kel::Sheet::isOption(n))
            QCOMPARE(b ? b->objectName() : QString(), QStringLiteral("opt%1").arg(n));
        else
            QCOMPARE(b, nullptr);
    }
}

void TestCreatLayout::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("alignment");

    // Uses the control's name both as the row's label in the test report and as the value to look
    // up. An alignment left at 0 means that geometry() does not check it, which suits frames and
    // buttons.
    auto row = [](const char *name, const char *container, QRect r, int align = 0) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << r
                            << align;
    };
    // Held as int because the alignment column is declared as int, and the type streamed into a
    // row must match its column.
    const int centre = Qt::AlignHCenter, left = Qt::AlignLeft;

    // Every rectangle is relative to the container named in the same row, because
    // QWidget::geometry() is measured in the parent. To place a control in the whole sheet, add
    // the offsets of its containers.
    row("Frame1", "client", {8, 8, 689, 505});
    row("Frame3", "Frame1", {8, 16, 145, 273});
    row("Frame4", "Frame1", {160, 16, 145, 273});
    row("Frame5", "Frame1", {312, 16, 369, 273});
    row("Frame6", "Frame1", {8, 296, 329, 201});
    row("Frame7", "Frame1", {352, 296, 329, 161});
    row("Frame2", "Frame1", {352, 456, 329, 41});

    row("Label1", "Frame3", {8, 24, 97, 17}, left);
    row("Label5", "Frame3", {8, 96, 97, 17}, left);
    row("Label6", "Frame3", {8, 232, 97, 17}, left);
    row("Label2", "Frame3", {16, 40, 97, 17}, centre);
    row("opt1", "Frame3", {120, 40, 17, 17});
    row("Label10", "Frame3", {16, 112, 97, 17}, centre);
    row("opt4", "Frame3", {120, 112, 17, 17});
    row("Label11", "Frame3", {16, 248, 97, 17}, centre);
    row("opt8", "Frame3", {120, 248, 17, 17});

    // Options in this frame are 16 pixels apart, so the three rows chosen pin the spacing: opt20
    // is at 32 + 6 * 16 = 128 and opt27 at 32 + 13 * 16 = 240.
    row("Label14", "Frame4", {16, 32, 77, 17}, centre);
    row("opt14", "Frame4", {120, 32, 17, 17});
    row("Label20", "Frame4", {16, 128, 77, 17}, centre);
    row("opt20", "Frame4", {120, 128, 17, 17});
    row("Label27", "Frame4", {16, 240, 77, 17}, centre);
    row("opt27", "Frame4", {120, 240, 17, 17});

    row("Label38", "Frame5", {80, 16, 73, 25}, centre);
    row("Label39", "Frame5", {160, 16, 65, 25}, centre);
    row("Label49", "Frame5", {232, 16, 65, 17}, centre);
    row("Label48", "Frame5", {296, 16, 65, 25}, centre);
    // The first and last attribute rows fix the nine between them at steps of 24: 48 + 8 * 24 =
    // 240.
    row("Label28", "Frame5", {8, 48, 83, 17}, centre);
    row("Label47", "Frame5", {104, 48, 33, 17}, left);
    // The value box is 19 high against 17 for the buttons beside it, so it starts one pixel
    // higher, at 47, and ends one pixel lower, at 66 against 65.
    row("vc1", "Frame5", {168, 47, 33, 19}, centre);
    row("m1", "Frame5", {204, 48, 17, 17});
    row("p1", "Frame5", {220, 48, 17, 17});
    row("mod1", "Frame5", {248, 48, 33, 20}, centre);
    row("vf1", "Frame5", {312, 48, 33, 20}, centre);
    row("Label40", "Frame5", {104, 216, 33, 17}, left);
    row("Label36", "Frame5", {8, 240, 83, 17}, centre);
    row("Label37", "Frame5", {104, 240, 33, 17}, left);
    row("vc9", "Frame5", {168, 239, 33, 19}, centre);
    row("m9", "Frame5", {204, 240, 17, 17});
    row("p9", "Frame5", {220, 240, 17, 17});
    row("mod9", "Frame5", {248, 240, 33, 20}, centre);
    row("vf9", "Frame5", {312, 240, 33, 20}, centre);

    row("Label68", "Frame6", {280, 16, 33, 17}, centre);
    row("qual1", "Frame6", {8, 40, 249, 19}, left);
    row("cq1", "Frame6", {280, 40, 33, 19}, centre);
    // The sixth row follows from the first by the same step of 24: 40 + 5 * 24 = 160. The fifth
    // def row below gives 40 + 4 * 24 = 136.
    row("qual6", "Frame6", {8, 160, 249, 19}, left);
    row("cq6", "Frame6", {280, 160, 33, 19}, centre);

    row("Label69", "Frame7", {280, 16, 33, 17}, centre);
    row("def1", "Frame7", {8, 40, 249, 19}, left);
    row("cd1", "Frame7", {280, 40, 33, 19}, centre);
    row("def5", "Frame7", {8, 136, 249, 19}, left);
    row("cd5", "Frame7", {280, 136, 33, 19}, centre);

    row("creation2", "Frame2", {32, 16, 193, 17}, centre);
    row("pointsdispo", "Frame2", {232, 13, 33, 19}, centre);
}

void TestCreatLayout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    QFETCH(int, alignment);

    Window w;
    QVERIFY(w.ready());
    QWidget *c = w.get(name);
    QVERIFY(c);
    // The parent must be checked along with the rectangle, since the same numbers inside another
    // frame would put the control elsewhere on the sheet.
    QCOMPARE(c->parentWidget()->objectName(), container);
    QCOMPARE(c->geometry(), rect);
    // True only if the parents are shown as well, so a control inside a hidden frame would fail
    // here.
    QVERIFY(c->isVisible());
    if (alignment) {
        // Starts empty, so a control that is neither a label nor a line edit keeps 0 and fails the
        // comparison if its row asks for an alignment.
        Qt::Alignment a;
        if (auto *l = qobject_cast<QLabel *>(c))
            a = l->alignment();
        else if (auto *e = qobject_cast<QLineEdit *>(c))
            a = e->alignment();
        // The mask removes the vertical part. A label set to AlignLeft with AlignVCenter thus
        // still compares equal to AlignLeft.
        QCOMPARE(int(a & Qt::AlignHorizontal_Mask), alignment);
    }
}

void TestCreatLayout::fontsAndHeadings()
{
    Window w;
    QVERIFY(w.ready());
    const QStringList headings{"Label1", "Label5", "Label8", "Label7", "Label6"};
    for (QLabel *l : w.creat()->findChildren<QLabel *>()) {
        // Comparing two truth values checks both directions: a heading that is not bold fails, and
        // so does a bold label missing from the list. QFontInfo describes the font really in use,
        // where QFont only holds the request.
        QVERIFY2(QFontInfo(l->font()).bold() == headings.contains(l->objectName()),
                 qPrintable(l->objectName()));
        // Under Qt's automatic format a text that looks like markup would be rendered as rich
        // text; plain text shows its characters as they are.
        QCOMPARE(l->textFormat(), Qt::PlainText);
    }
    // The fields of the attribute rows look like read-only boxes.
    for (const char *name : {"mod1", "mod9", "vf1", "vf9"}) {
        auto *l = w.get<QLabel>(QLatin1String(name));
        QVERIFY2(l->frameShape() != QFrame::NoFrame, name);
        QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    for (const char *name : {"Frame1", "Frame2"})
        QVERIFY(w.get<QGroupBox>(QLatin1String(name))->title().isEmpty());
    QCOMPARE(w.get<QGroupBox>("Frame7")->title(), QString::fromUtf8("Désavantages"));

    // Every caption stays inside its label (one line, or two where the
    // heading is high enough for two).
    for (QLabel *l : w.creat()->findChildren<QLabel *>()) {
        // Blank labels, such as the mod and vf fields of a new sheet, have no caption to measure.
        if (l->text().isEmpty())
            continue;
        // The contents rectangle excludes the label's frame, so the text is measured against the
        // space it really has.
        const QRect room = l->contentsRect();
        const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
        // Measures the caption in the label's own width but with 1000 pixels of height, so that
        // wrapped lines add to the height. A heading such as Label38, 73 by 25, passes only if its
        // wrapped text needs no more than 25.
        const QRect need = QFontMetrics(l->font()).boundingRect(
            QRect(0, 0, room.width(), 1000), Qt::AlignLeft | Qt::AlignTop | flags, l->text());
        // The message gives the font family because the space needed depends on the font found on
        // the machine running the test.
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 '%2' needs %3x%4 in %5x%6, font %7")
                                .arg(l->objectName(), l->text())
                                .arg(need.width()).arg(need.height())
                                .arg(room.width()).arg(room.height())
                                .arg(QFontInfo(l->font()).family())));
    }
}

// The titles of the menu bar, once the texts are put on it, mark the letter
// a player presses with Alt, in the toolkit's own way; the leftmost of two
// titles with the same first letter keeps it, the other takes the first
// free letter of another of its words.
void TestCreatLayout::menuBarMarksKeyLetters_data()
{
    QTest::addColumn<QStringList>("titles");  // messages 56, 101, 2 and 50
    QTest::addColumn<QStringList>("shown");   // the bar's entries, left to right
    QTest::newRow("French") << QStringList{"Fiche", "Édition", "Langue", "A propos"}
                            << QStringList{"&Fiche", "&Édition", "&Langue", "&A propos"};
    QTest::newRow("German")
        << QStringList{"Charakterbogen", "Bearbeiten", "Sprache", "Über Kelvandor"}
        << QStringList{"&Charakterbogen", "&Bearbeiten", "&Sprache", "&Über Kelvandor"};
    // Shows the search for a free letter. The first title takes M; the second finds M taken and
    // marks N; the third finds both taken and marks the digit 2; the fourth ends at the 5 of 50.
    // Digits count as key letters, and the degree sign separates words.
    QTest::newRow("fallbacks") << QStringList{"Mess N°56", "Mess N°101", "Mess N°2", "Mess N°50"}
                               << QStringList{"&Mess N°56", "Mess &N°101", "Mess N°&2", "Mess N°&50"};
    // An ampersand belonging to the title is doubled so that it shows as itself. The third title
    // skips the blank and the bracket to mark x, and the last has no letter to mark, so only the
    // doubling remains.
    QTest::newRow("an ampersand, a leading blank")
        << QStringList{"R&D", "Edit", " (x) y", "&"}
        << QStringList{"&R&&D", "&Edit", " (&x) y", "&&"};
}

void TestCreatLayout::menuBarMarksKeyLetters()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, shown);
    Window w;
    QVERIFY(w.ready());
    // The window asks for its texts by message number through this function. The four titles are
    // matched by number, not by position, and every other text becomes t, so nothing else can
    // supply a title by chance.
    w.creat()->takeTexts([&](int n) {
        return n == 56    ? titles[0]
               : n == 101 ? titles[1]
               : n == 2   ? titles[2]
               : n == 50  ? titles[3]
                          : QStringLiteral("t");
    });
    QStringList bar;
    for (QAction *entry : w.creat()->menuBar()->actions())
        bar << entry->text();
    QCOMPARE(bar, shown);
}

void TestCreatLayout::menus()
{
    Window w;
    QVERIFY(w.ready());
    auto *langue = w.creat()->findChild<QMenu *>("menulangue");
    QVERIFY(langue);
    // These titles carry no ampersand because this test never calls takeTexts(), which is where
    // the key letters are marked.
    QCOMPARE(langue->title(), QStringLiteral("Langue"));
    auto *fiche = w.creat()->findChild<QMenu *>("menufiche");
    QVERIFY(fiche);
    QCOMPARE(fiche->title(), QStringLiteral("Fiche"));
    auto *edition = w.creat()->findChild<QMenu *>("menuedition");
    QVERIFY(edition);
    QCOMPARE(edition->title(), QString::fromUtf8("Édition"));
    const QList<QAction *> bar = w.creat()->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    // A menu stands in the bar as its menuAction(). Comparing the pointers shows that the entry
    // opens this very menu, not another with the same title.
    QCOMPARE(bar[0], fiche->menuAction());
    QCOMPARE(bar[1], edition->menuAction());
    QCOMPARE(bar[2], langue->menuAction());
    QCOMPARE(bar[3]->objectName(), QStringLiteral("menuabout"));
    QCOMPARE(bar[3]->text(), QStringLiteral("A propos"));
    // The last entry is a plain action without a menu, so choosing it acts directly; the end of
    // this test triggers it.
    QVERIFY(!bar[3]->menu());
    QCOMPARE(fiche->parent(), w.creat());
    QCOMPARE(edition->parent(), w.creat());
    QCOMPARE(langue->parent(), w.creat());

    // The edit items: greyed on a new sheet, with the editors' keys.
    const QList<QAction *> editItems = edition->actions();
    QCOMPARE(editItems.size(), 2);
    QCOMPARE(editItems[0]->objectName(), QStringLiteral("menuannuler"));
    QCOMPARE(editItems[0]->text(), QStringLiteral("Annuler"));
    QCOMPARE(editItems[0]->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(editItems[1]->objectName(), QStringLiteral("menuretablir"));
    QCOMPARE(editItems[1]->text(), QString::fromUtf8("Rétablir"));
    // The order of the list counts in this comparison, and Qt treats the first key as the primary
    // one, so Ctrl+Shift+Z must stay before Ctrl+Y.
    QCOMPARE(editItems[1]->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    for (QAction *a : editItems) {
        QVERIFY(!a->isEnabled());
        QVERIFY(!a->isCheckable());
        QCOMPARE(a->parent(), w.creat());
    }

    // The sheet items: plain commands, with the keys that leave Ctrl+C to
    // the text boxes.
    const QList<QAction *> all = fiche->actions();
    // The count is made of seven file commands, one separator and four sheet commands. A new entry
    // shifts the indexes used below, so the arrays, all[7] and mid(8) must change with it.
    QCOMPARE(all.size(), 12);
    // First the character's files and identity, then a separator.
    const char *fileNames[] = {"menunouveau", "menuouvrir", "menurecentsitem", "menuenregistrer",
                               "menuenregistrersous", "menurouvrir", "menuidentite"};
    const char *fileTexts[] = {"Nouveau", "Ouvrir…", "Ouvrir un fichier récent", "Enregistrer",
                               "Enregistrer sous…", "Rouvrir la dernière fiche",
                               "Identité du personnage…"};
    // Runs parallel to the two arrays above, with one entry for each command. An empty
    // QKeySequence states that the command has no shortcut, so adding one would fail the test.
    const QKeySequence fileKeys[] = {
        QKeySequence(QStringLiteral("Ctrl+N")), QKeySequence(QStringLiteral("Ctrl+O")),
        QKeySequence(), QKeySequence(QStringLiteral("Ctrl+S")),
        QKeySequence(QStringLiteral("Ctrl+Shift+S")), QKeySequence(), QKeySequence()};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(all[i]->objectName(), QLatin1String(fileNames[i]));
        QCOMPARE(all[i]->text(), QString::fromUtf8(fileTexts[i]));
        QCOMPARE(all[i]->shortcut(), fileKeys[i]);
        QVERIFY(!all[i]->isCheckable());
    }
    // The third entry is only the item that opens the list of recent files. The list is a menu
    // with an object name of its own, and like the other menus it is a child of the window.
    QCOMPARE(all[2]->menu()->objectName(), QStringLiteral("menurecents"));
    QCOMPARE(all[2]->menu()->parent(), w.creat());
    QVERIFY(all[7]->isSeparator());
    // Skips the seven file commands at indexes 0 to 6 and the separator at index 7.
    const QList<QAction *> sheetItems = all.mid(8);
    QCOMPARE(sheetItems.size(), 4);
    const char *sheetNames[] = {"menuimprimer", "menuapercu", "menupdf", "menucopier"};
    const char *sheetTexts[] = {"Imprimer…", "Aperçu avant impression…", "Exporter en PDF…",
                                "Copier la fiche"};
    const QKeySequence sheetKeys[] = {QKeySequence(QStringLiteral("Ctrl+P")), QKeySequence(),
                                      QKeySequence(),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+C"))};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sheetItems[i]->objectName(), QLatin1String(sheetNames[i]));
        QCOMPARE(sheetItems[i]->text(), QString::fromUtf8(sheetTexts[i]));
        QCOMPARE(sheetItems[i]->shortcut(), sheetKeys[i]);
        QVERIFY(!sheetItems[i]->isCheckable());
        QCOMPARE(sheetItems[i]->parent(), w.creat());
    }

    const QList<QAction *> items = langue->actions();
    QCOMPARE(items.size(), 3);
    // The order gives the language number used below: items[0] is language 1, items[1] is 2 and
    // items[2] is 3.
    const char *names[] = {"menufrancais", "menuenglish", "menudeutsh"};
    const char *texts[] = {"Français", "English", "Deutsh"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(items[i]->objectName(), QLatin1String(names[i]));
        QCOMPARE(items[i]->text(), QString::fromUtf8(texts[i]));
        QVERIFY(items[i]->isCheckable());
        QCOMPARE(items[i]->isChecked(), i == 0);
        QCOMPARE(items[i]->parent(), w.creat());
    }
    // Marking one item unmarks the others; the window announces the choice
    // with the mark already moved, and only announces it.
    QSignalSpy chosen(w.creat(), &Creat::languageChosen);
    QSignalSpy about(w.creat(), &Creat::aboutRequested);
    bool markedWhenAnnounced = false;
    // Runs inside trigger(), while the signal is being emitted, so it captures the marks as a
    // listener would find them at that moment. Checking after trigger() returns could not tell
    // which came first.
    connect(w.creat(), &Creat::languageChosen, this,
            [&](int) { markedWhenAnnounced = items[2]->isChecked() && !items[0]->isChecked(); });
    items[2]->trigger();
    QVERIFY(items[2]->isChecked());
    QVERIFY(!items[0]->isChecked());
    QVERIFY(!items[1]->isChecked());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toInt(), 3);
    // Must be read before the next trigger, because that announcement runs the lambda again and
    // sets the flag to false, items[2] being unmarked by then.
    QVERIFY(markedWhenAnnounced);
    // The heading is still French after the third language was chosen: picking an item does not
    // change the texts by itself.
    QCOMPARE(w.get<QGroupBox>("Frame3")->title(), QStringLiteral("Race et Culture"));
    items[1]->trigger();
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen[1][0].toInt(), 2);
    QCOMPARE(about.count(), 0);
    // The two signals are independent. This entry raises aboutRequested once and leaves the count
    // of languageChosen at 2.
    bar[3]->trigger();
    QCOMPARE(about.count(), 1);
    QCOMPARE(chosen.count(), 2);

    // Marking by the program announces nothing.
    w.creat()->markLanguage(1);
    QVERIFY(items[0]->isChecked());
    QVERIFY(!items[1]->isChecked());
    QCOMPARE(chosen.count(), 2);
}

// Builds the Tab order of the whole sheet: 2 radio stops, 9 rows of 3, 6 rows of 2, 5 rows of 2
// and the points box, 52 stops in all. Each radio group is a single stop, so the caller names the
// profession button that stands for its group.
static QStringList expectedTabChain(const QString &professionStop)
{
    QStringList chain{QStringLiteral("opt1"), professionStop};
    for (int i = 1; i <= 9; ++i)
        chain << QStringLiteral("vc%1").arg(i) << QStringLiteral("m%1").arg(i)
              << QStringLiteral("p%1").arg(i);
    for (int j = 1; j <= 6; ++j)
        chain << QStringLiteral("qual%1").arg(j) << QStringLiteral("cq%1").arg(j);
    for (int k = 1; k <= 5; ++k)
        chain << QStringLiteral("def%1").arg(k) << QStringLiteral("cd%1").arg(k);
    chain << QStringLiteral("pointsdispo");
    return chain;
}

// Presses Tab the given number of times and returns one name more than that, since the control
// focused at the start comes first. The caller must have put the focus where the walk should
// begin.
static QStringList tabAround(const Window &w, int stops)
{
    QStringList seen{w.focusName()};
    for (int i = 0; i < stops; ++i) {
        w.key(Qt::Key_Tab);
        seen << w.focusName();
    }
    return seen;
}

void TestCreatLayout::focusOrder()
{
    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;  // no box is expected: an empty sheet refuses nothing
    // With no profession selected, the group is entered at its first button, opt14.
    const QStringList chain = expectedTabChain(QStringLiteral("opt14"));
    // One more Tab comes back to the first stop.
    QCOMPARE(tabAround(w, int(chain.size())), chain + QStringList{QStringLiteral("opt1")});

    // Backtab walks the same chain the other way.
    QStringList back{w.focusName()};
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as the separate key Key_Backtab, with Shift still held.
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        back << w.focusName();
    }
    QCOMPARE(back, (QStringList{"opt1", "pointsdispo", "cd5", "def5"}));
    QVERIFY(player.seen.isEmpty());
}

void TestCreatLayout::focusOrderFollowsTheSelectedProfession()
{
    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;
    w.click(QStringLiteral("opt20"));
    QVERIFY(w.option(20)->isChecked());
    // Clicking opt20 left the focus there, so this click takes it back to the head of the chain
    // without changing either selection.
    w.click(QStringLiteral("opt1"));  // already selected: nothing changes
    QVERIFY(w.option(20)->isChecked());
    QCOMPARE(w.focusName(), QStringLiteral("opt1"));
    // The first four stops are enough to see the change: opt1, opt20, vc1 and m1, reached with
    // three Tabs.
    const QStringList expected = expectedTabChain(QStringLiteral("opt20")).mid(0, 4);
    QCOMPARE(tabAround(w, 3), expected);
    QVERIFY(player.seen.isEmpty());
}

void TestCreatLayout::programOnlyBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("route");
    // Four boxes times eight routes give 32 rows, named like "vc5 paste", so a failure tells both
    // the box and the way the text got in.
    for (const char *name : {"pointsdispo", "vc1", "vc5", "vc9"})
        for (const char *route : {"digit", "letter", "backspace", "delete", "paste", "cut",
                                  "undo", "contextmenu"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, route)))
                << QString::fromLatin1(name) << QString::fromLatin1(route);
}

void TestCreatLayout::programOnlyBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, route);

    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;
    // A profession fills the chosen values, so there is something to damage,
    // and a step rewrites a chosen value and the points, so an edit history
    // would have something to undo.
    w.click(QStringLiteral("opt15"));
    // Picks the plus button of the same row: vc5 becomes p5 through mid(2). The points box has no
    // row, so p1 is used for it, as any step spends points.
    w.click(QStringLiteral("p") + (name == QLatin1String("pointsdispo") ? QStringLiteral("1")
                                                                        : name.mid(2)));
    QLineEdit *box = w.box(name);
    QVERIFY(box);
    const QString before = box->text();
    QVERIFY(!before.isEmpty());
    // The model's text is kept as well as the box's, because an edit might reach the one without
    // showing in the other.
    const QString sheetBefore = w.creat()->sheet().text(
        name == QLatin1String("pointsdispo") ? kel::Sheet::Field::PointsDispo
                                             : kel::Sheet::Field::Vc,
        name == QLatin1String("pointsdispo") ? 1 : name.mid(2).toInt());

    w.click(name);
    QCOMPARE(w.focusName(), name);  // the box takes the focus
    // Selecting everything makes a paste, a cut or a typed letter act on the whole value, where a
    // leak would show most clearly.
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));

    if (route == QLatin1String("digit")) {
        // End drops the selection and puts the caret behind the value, so the digit would be
        // appended. The backspace and delete routes likewise place the caret where there is a
        // character to remove.
        w.key(Qt::Key_End);
        w.key(Qt::Key_5);
    } else if (route == QLatin1String("letter")) {
        QTest::keyClicks(box, QStringLiteral("ab"));
    } else if (route == QLatin1String("backspace")) {
        w.key(Qt::Key_End);
        w.key(Qt::Key_Backspace);
    } else if (route == QLatin1String("delete")) {
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Delete);
    } else if (route == QLatin1String("paste")) {
        w.key(Qt::Key_V, Qt::ControlModifier);
        // Shift+Insert is the second common key for paste, as Shift+Delete below is for cut. Both
        // must be refused, not just the Ctrl keys.
        w.key(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QLatin1String("cut")) {
        w.key(Qt::Key_X, Qt::ControlModifier);
        w.key(Qt::Key_Delete, Qt::ShiftModifier);
    } else if (route == QLatin1String("undo")) {
        w.key(Qt::Key_Z, Qt::ControlModifier);
        w.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (route == QLatin1String("contextmenu")) {
        // Every entry the box's own menu offers, carried out one by one.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction *a : menu->actions())
            if (a->isEnabled() && !a->isSeparator())
                a->trigger();
    }
    QCOMPARE(box->text(), before);
    QCOMPARE(w.creat()->sheet().text(
                 name == QLatin1String("pointsdispo") ? kel::Sheet::Field::PointsDispo
                                                      : kel::Sheet::Field::Vc,
                 name == QLatin1String("pointsdispo") ? 1 : name.mid(2).toInt()),
             sheetBefore);
    // The boxes must refuse silently, without raising a box for the player to answer.
    QVERIFY(player.seen.isEmpty());
}

void TestCreatLayout::programOnlyBoxesRefuseDrops()
{
    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;
    w.click(QStringLiteral("opt15"));
    // The first three boxes must refuse the drop; qual1 is the counterpart that must accept it.
    for (const char *name : {"pointsdispo", "vc1", "vc9", "qual1"}) {
        QLineEdit *box = w.box(QLatin1String(name));
        const QString before = box->text();
        // The drag events hold only a pointer to this object, so it must be declared before them
        // and outlive both.
        QMimeData data;
        data.setText(QStringLiteral("99"));
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        // The drop is sent even after the box has refused the drag, which tests the drop handling
        // itself and not just the refusal on entry.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        if (QLatin1String(name) == QLatin1String("qual1")) {
            // A box the player writes takes the drop: the test can tell.
            QVERIFY(enter.isAccepted());
            QCOMPARE(box->text(), QStringLiteral("99"));
        } else {
            QVERIFY2(!enter.isAccepted(), name);
            QCOMPARE(box->text(), before);
        }
    }
}

// Ten million characters pasted from the clipboard with Ctrl+V: the box keeps
// as many as it holds, 32767, and the window goes on answering at once.
void TestCreatLayout::largePasteStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");  // what the box holds already
    QTest::newRow("qual1") << "qual1" << "";
    QTest::newRow("cq2") << "cq2" << "";
    QTest::newRow("def5") << "def5" << "";
    QTest::newRow("cd3") << "cd3" << "";
    // Starting with 7 characters leaves room for 32767 - 7 = 32760 of the pasted ones, which shows
    // that the limit covers the whole text and not the paste alone.
    QTest::newRow("qual6 after a name") << "qual6" << "Vision ";
}

void TestCreatLayout::largePasteStopsAtTheLimit()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    // This is also the default maximum length of a QLineEdit.
    constexpr int limit = 32767;

    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;
    QLineEdit *box = w.box(name);
    QVERIFY(box);
    if (!before.isEmpty())
        w.type(name, before);
    QGuiApplication::clipboard()->setText(QString(10'000'000, QLatin1Char('x')));
    w.click(name);
    // The click may leave the caret inside the text, so End makes sure that the paste goes behind
    // what was there.
    w.key(Qt::Key_End);
    w.key(Qt::Key_V, Qt::ControlModifier);

    // What goes past the limit is dropped; the model has what the box has.
    QCOMPARE(box->text().size(), limit);
    // Expects "Vision x" at the start of the last row's text: the old text must survive, with the
    // paste directly after it.
    QVERIFY(box->text().startsWith(before + QLatin1Char('x')));
    // The row is read from the last character of the name, so qual6 gives 6. This works while
    // every row has a single digit.
    QCOMPARE(w.creat()->sheet().text(kel::test::fieldOf(name), name.right(1).toInt()),
             box->text());

    // Keys edit the box at once; a full box drops a further character.
    w.key(Qt::Key_Backspace);
    // Backspace leaves 32766 characters, so the 7 fits and fills the box again, and the 8 finds no
    // room. The text must therefore end in x7.
    QCOMPARE(box->text().size(), limit - 1);
    w.key(Qt::Key_7);
    w.key(Qt::Key_8);
    QCOMPARE(box->text().size(), limit);
    QVERIFY(box->text().endsWith(QLatin1String("x7")));

    // The caret goes on blinking: once what the keys asked for is painted,
    // the box is painted again by itself.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    PaintCounter counter(box);
    // Keeps the event loop running until a paint arrives or the macro's time limit passes, so the
    // blink timer gets its chance to fire.
    QTRY_VERIFY(counter.paints >= 1);

    // A click acts: the box is left (its cost counts 0) and Saltimbanque is
    // chosen.
    w.click(QStringLiteral("opt20"));
    QVERIFY(w.option(20)->isChecked());
    QVERIFY(player.seen.isEmpty());
}

void TestCreatLayout::labelClickSelectsNothing_data()
{
    QTest::addColumn<QString>("label");
    // Mixes labels beside options of both groups, the heading Label1 and the greyed Label26, as
    // each might pass a click on differently.
    for (const char *l : {"Label3", "Label11", "Label1", "Label15", "Label20", "Label26"})
        QTest::newRow(l) << QString::fromLatin1(l);
}

void TestCreatLayout::labelClickSelectsNothing()
{
    QFETCH(QString, label);
    Window w;
    QVERIFY(w.ready());
    kel::test::BoxAnswerer player;
    w.click(label);
    w.click(label);  // twice, in case the first only took the focus
    QVERIFY(w.option(1)->isChecked());
    for (int n = 2; n <= 27; ++n)
        if (n <= 8 || n >= 14)
            QVERIFY2(!w.option(n)->isChecked(), qPrintable(QString::number(n)));
    // The model must agree with the buttons: culture 1 is the starting selection and profession 0
    // means that none is chosen.
    QCOMPARE(w.creat()->sheet().culture(), 1);
    QCOMPARE(w.creat()->sheet().profession(), 0);
    QCOMPARE(w.focusName(), QStringLiteral("opt1"));
    QVERIFY(player.seen.isEmpty());
}

void TestCreatLayout::resizingMovesNothing()
{
    Window w;
    QVERIFY(w.ready());
    QMap<QWidget *, QRect> before;
    // findChildren() searches at every depth, so controls inside the frames are recorded along
    // with the frames themselves.
    const QList<QWidget *> all = w.get("client")->findChildren<QWidget *>();
    for (QWidget *c : all)
        before.insert(c, c->geometry());

    w.creat()->resize(1000, 800);
    // The window system may apply the new size later, so the test waits for it before comparing
    // positions.
    QTRY_COMPARE(w.creat()->centralWidget()->width(), 1000);
    for (QWidget *c : all)
        QCOMPARE(c->geometry(), before.value(c));

    // Smaller than the 703 by 521 sheet in both directions, so this also requires that the window
    // can shrink below its contents.
    w.creat()->resize(300, 200);
    QTRY_COMPARE(w.creat()->centralWidget()->width(), 300);
    for (QWidget *c : all)
        QCOMPARE(c->geometry(), before.value(c));
    // What no longer fits is cut off; what does is still shown.
    QVERIFY(w.get("pointsdispo")->visibleRegion().isEmpty());
    QVERIFY(w.get("Frame7")->visibleRegion().isEmpty());
    QVERIFY(!w.get("opt1")->visibleRegion().isEmpty());
}

void TestCreatLayout::closingAnnouncesTheEnd()
{
    Window w;
    QVERIFY(w.ready());
    int closings = 0;
    connect(w.creat(), &Creat::closing, this, [&] { ++closings; });
    // close() returns true only if the window accepted the request; an untouched sheet gives no
    // reason to hold it back.
    QVERIFY(w.creat()->close());
    // Counting the signals, instead of setting a flag, also catches an end announced twice.
    QCOMPARE(closings, 1);
    QVERIFY(!w.creat()->isVisible());
}

// Supplies main(), which creates the application object and runs the slots. The moc file included
// after it is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCreatLayout)
#include "test_creat_layout.moc"
