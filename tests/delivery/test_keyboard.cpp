// SPDX-License-Identifier: GPL-3.0-or-later
// A whole character made with the keyboard alone: the option groups by the
// arrow keys, the steps by Space, the boxes by typing and Tab, the menus by
// the Alt key, and the warning boxes closed by Enter or Space.

#include "box_answerer.h"
#include "creat_window.h"
#include "program_fixture.h"

#include "windows/flow/about.h"
#include "windows/flow/start.h"
#include "texts/message_numbers.h"

#include <QMenu>
#include <QMenuBar>

using kel::test::BoxAnswerer;
using Window = kel::test::CreatWindow;

namespace {

// The widget that has the keyboard focus, by name.
QString focused()
{
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// A key as the platform delivers it: to the active window, which hands it to
// its focus widget.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activePopupWidget();
    if (!active)
        active = QApplication::activeWindow();
    QVERIFY2(active, "no active window to take the key");
    QTest::keyClick(active->windowHandle(), key, mods);
}

void typeText(const QString &text)
{
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClicks(f, text);
}

// Tab until the focus is on `name`; fails after `limit` presses.
void tabTo(const char *name, int limit = 60)
{
    for (int i = 0; i < limit && focused() != QLatin1String(name); ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), QLatin1String(name));
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void characterWithKeysOnly();
    void arrowsKeepToTheGroup_data();
    void arrowsKeepToTheGroup();
    void arrowsChooseInEveryState_data();
    void arrowsChooseInEveryState();
    void warningBoxClosesByKey_data();
    void warningBoxClosesByKey();
    void menusByTheAltKey();
    void menusByAltAndFirstLetter_data();
    void menusByAltAndFirstLetter();
};

void TestKeyboard::characterWithKeysOnly()
{
    Window w;
    QVERIFY(w.ready());
    QCOMPARE(focused(), QStringLiteral("opt1"));

    // Cultures: Down selects the next one and runs its rule, as a click
    // does. Sahrani (cost 5, Courage +1) is four down from Caldrie.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("opt5"));
    QVERIFY(w.option(5)->isChecked());
    QVERIFY(!w.option(1)->isChecked());
    QCOMPARE(w.creat()->modcreat().cout_race(), qint16(5));
    QCOMPARE(w.text("mod1"), QStringLiteral("+1"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("105"));

    // Professions: one Tab stop. None is selected yet, so Space chooses the
    // first (Cambrioleur, cost 0); Down then chooses Explorateur (cost 10).
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("opt14"));
    press(Qt::Key_Space);
    QVERIFY(w.option(14)->isChecked());
    QCOMPARE(w.text("vc5"), QStringLiteral("13"));
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("opt15"));
    QVERIFY(w.option(15)->isChecked());
    QVERIFY(!w.option(14)->isChecked());
    QCOMPARE(w.creat()->modcreat().cout_profession(), qint16(10));
    QCOMPARE(w.text("vc1"), QStringLiteral("11"));
    // 110 - 5 (culture) - 10 (profession) - 82 (starting values)
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("13"));

    // Courage: "+" twice, then back with Shift+Tab to "-" once.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("vc1"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("p1"));
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    QCOMPARE(w.text("vc1"), QStringLiteral("13"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("m1"));
    press(Qt::Key_Space);
    QCOMPARE(w.text("vc1"), QStringLiteral("12"));
    QCOMPARE(w.text("vf1"), QStringLiteral("13"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("12"));

    // An advantage: its name, Tab, its cost, Tab away: the cost is charged.
    tabTo("qual1");
    typeText(QStringLiteral("Vision nocturne"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("cq1"));
    typeText(QStringLiteral("5"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("12"));  // not before leaving
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("qual2"));
    QCOMPARE(w.text("qual1"), QStringLiteral("Vision nocturne"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("7"));

    // One the points do not cover: refused with a warning, closed by Enter;
    // the slot's cost is emptied and the focus goes on to the next box.
    typeText(QStringLiteral("Richesse"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("20"));
    BoxAnswerer closer;
    closer.answerNextWithKey(Qt::Key_Return);
    press(Qt::Key_Tab);
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(!closer.seen[0].stillUpAfterKey, "Enter did not close the warning box");
    QCOMPARE(closer.seen[0].text, w.catalogue().lit_message(kel::message::notEnoughPoints));
    QCOMPARE(w.text("cq2"), QString());
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("7"));
    QCOMPARE(focused(), QStringLiteral("qual3"));

    // A disadvantage gives its points back.
    tabTo("def1");
    typeText(QStringLiteral("Peur du noir"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("-3"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("def2"));
    // 110 - 5 - 10 - 83 - 5 + 3
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("10"));

    // The last stop is the points box, and Tab wraps round to the cultures.
    tabTo("pointsdispo");
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("opt5"));
}

void TestKeyboard::arrowsKeepToTheGroup_data()
{
    QTest::addColumn<int>("culture");
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");

    // Ménestrel and Garde are closed to every culture but the prairie elves:
    // the arrows pass over them, and never leave the group.
    QTest::newRow("down from Guerrier, Garde closed") << 1 << 25 << Qt::Key_Down << 25;
    QTest::newRow("down from Ménestrel, Garde open") << 7 << 26 << Qt::Key_Down << 27;
    QTest::newRow("up from Cambrioleur") << 1 << 14 << Qt::Key_Up << 14;
    QTest::newRow("down from Nain de l'Enclume") << 1 << 8 << Qt::Key_Down << 8;
    QTest::newRow("up from Caldrie") << 1 << 1 << Qt::Key_Up << 1;
}

void TestKeyboard::arrowsKeepToTheGroup()
{
    QFETCH(int, culture);
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);

    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;  // any refusal would be a wrong test set-up
    if (culture != 1)
        w.creat()->modcreat().clique_option(culture);
    w.creat()->modcreat().clique_option(from);
    QVERIFY(w.option(from)->isChecked());
    w.option(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), QStringLiteral("opt%1").arg(from));

    press(key);
    QCOMPARE(focused(), QStringLiteral("opt%1").arg(expected));
    QVERIFY(w.option(expected)->isChecked());
    QCOMPARE(player.seen.size(), 0);
}

void TestKeyboard::arrowsChooseInEveryState_data()
{
    QTest::addColumn<QString>("cost");   // an advantage cost charged first
    QTest::addColumn<int>("start");      // the option the player starts from
    QTest::addColumn<QString>("how");    // how the group got into its state
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("chosen");     // the option chosen at the end

    // With a cost of 20, 90 points are left: Cambrioleur (78), Chasseur (86)
    // and Messager (76) fit, Explorateur (92), Magicien (103) and Mercenaire
    // (91) do not.
    const QList<int> down{Qt::Key_Down}, up{Qt::Key_Up};
    QTest::newRow("Up after a refused click") << "20" << 17 << "click" << up << 1 << 16;
    QTest::newRow("Down after a refused Down")
        << "20" << 14 << "space" << QList<int>{Qt::Key_Down, Qt::Key_Down} << 1 << 16;
    QTest::newRow("refused twice on the way, then chosen")
        << "20" << 17 << "click" << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2 << 19;
    QTest::newRow("Down with no profession chosen yet") << "" << 14 << "tab" << down << 0 << 15;
    QTest::newRow("Down in a culture group left empty by the rules")
        << "" << 3 << "emptied" << down << 0 << 4;
}

void TestKeyboard::arrowsChooseInEveryState()
{
    QFETCH(QString, cost);
    QFETCH(int, start);
    QFETCH(QString, how);
    QFETCH(QList<int>, keys);
    QFETCH(int, warnings);
    QFETCH(int, chosen);

    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    if (!cost.isEmpty()) {
        w.type(QStringLiteral("cq1"), cost);
        press(Qt::Key_Tab);
        QCOMPARE(w.text("pointsdispo"), QString::number(110 - cost.toInt()));
    }
    if (how == u"click") {
        w.click(QStringLiteral("opt%1").arg(start));
        QCOMPARE(player.seen.size(), 1);
    } else if (how == u"space") {
        w.option(start)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(w.option(start)->isChecked());
    } else if (how == u"tab") {
        w.option(1)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
    } else if (how == u"emptied") {
        w.creat()->modcreat().annule_race();
        w.option(start)->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(focused(), QStringLiteral("opt%1").arg(start));

    for (int key : keys)
        press(Qt::Key(key));
    QCOMPARE(player.seen.size(), qsizetype(warnings));
    for (const kel::test::SeenBox &seen : player.seen)
        QCOMPARE(seen.text, w.catalogue().lit_message(kel::message::notEnoughPoints));
    QVERIFY2(w.option(chosen)->isChecked(), qPrintable(QString::number(chosen)));
    QCOMPARE(w.creat()->sheet().isSelected(chosen), true);
    QCOMPARE(focused(), QStringLiteral("opt%1").arg(chosen));
}

void TestKeyboard::warningBoxClosesByKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

void TestKeyboard::warningBoxClosesByKey()
{
    QFETCH(Qt::Key, key);
    Window w;
    QVERIFY(w.ready());
    // A cost over the limit of 50.
    w.box(QStringLiteral("qual1"))->setFocus(Qt::TabFocusReason);
    typeText(QStringLiteral("Titre"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("51"));
    BoxAnswerer closer;
    closer.answerNextWithKey(key);
    press(Qt::Key_Tab);
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(!closer.seen[0].stillUpAfterKey, "the key did not close the warning box");
    QCOMPARE(closer.seen[0].text, w.catalogue().lit_message(kel::message::advantagesOverLimit));
    QCOMPARE(w.text("cq1"), QString());
    // The player is back in the main window, one box further on.
    QCOMPARE(QApplication::activeWindow(), w.creat());
    QCOMPARE(focused(), QStringLiteral("qual2"));
}

void TestKeyboard::menusByTheAltKey()
{
    // The player has gone past the splash and works in the main window.
    kel::test::RunningProgram run(kel::test::RunningProgram::ByHiding);
    QVERIFY(run.ready());
    const kel::test::ProgramFolder &folder = run.folder;
    Program &program = run.program;
    Creat *creat = run.creat;
    QMenuBar *bar = creat->menuBar();

    // Alt alone puts the keyboard on the menu bar, on its first menu.
    press(Qt::Key_Alt);
    QVERIFY2(bar->activeAction(), "Alt did not take the keyboard to the menu bar");
    QCOMPARE(bar->activeAction()->menu(), creat->findChild<QMenu *>(QStringLiteral("menufiche")));
    // Right goes on to the next one, and the next.
    press(Qt::Key_Right);
    QCOMPARE(bar->activeAction()->menu(), creat->findChild<QMenu *>(QStringLiteral("menuedition")));
    press(Qt::Key_Right);
    QCOMPARE(bar->activeAction()->menu(), creat->findChild<QMenu *>(QStringLiteral("menulangue")));

    // Down opens it; Down moves from Français to English; Enter chooses.
    press(Qt::Key_Down);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "Down did not open the Langue menu");
    QCOMPARE(menu->objectName(), QStringLiteral("menulangue"));
    if (menu->activeAction() == nullptr)
        press(Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("menufrancais"));
    press(Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("menuenglish"));
    press(Qt::Key_Return);
    QCOMPARE(folder.langIni(), QByteArray("2\r\n"));
    QCOMPARE(kel::test::caption(creat, "menulangue"), QStringLiteral("Language"));
    QVERIFY(QTest::qWaitForWindowActive(creat));

    // Alt, Right three times to the about item, Enter: the about window opens.
    QVERIFY(!program.about());
    press(Qt::Key_Alt);
    QVERIFY(bar->activeAction());
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("menuabout"));
    press(Qt::Key_Return);
    QVERIFY(program.about());
    QVERIFY(program.about()->isVisible());

    // Escape on the menu bar gives the keyboard back to the sheet.
    creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(creat));
    const QString before = focused();
    press(Qt::Key_Alt);
    QVERIFY(bar->activeAction());
    press(Qt::Key_Escape);
    QVERIFY(!bar->activeAction());
    QCOMPARE(focused(), before);
}

// Alt + the first letter of a menu-bar title, in the language shown: the
// letter follows the catalogue's title.
void TestKeyboard::menusByAltAndFirstLetter_data()
{
    QTest::addColumn<QByteArray>("langIni");
    QTest::addColumn<int>("ficheKey");
    QTest::addColumn<int>("editionKey");
    QTest::addColumn<int>("langueKey");
    QTest::addColumn<int>("aboutKey");
    QTest::addColumn<int>("unusedKey");  // another language's first letter
    QTest::newRow("Fiche, Édition, Langue, A propos")
        << QByteArray("1\r\n") << int(Qt::Key_F) << int(Qt::Key_Eacute) << int(Qt::Key_L)
        << int(Qt::Key_A) << int(Qt::Key_S);
    QTest::newRow("Sheet, Edit, Language, About")
        << QByteArray("2\r\n") << int(Qt::Key_S) << int(Qt::Key_E) << int(Qt::Key_L)
        << int(Qt::Key_A) << int(Qt::Key_F);
    QTest::newRow("Charakterbogen, Bearbeiten, Sprache, Über")
        << QByteArray("3\r\n") << int(Qt::Key_C) << int(Qt::Key_B) << int(Qt::Key_S)
        << int(Qt::Key_Udiaeresis) << int(Qt::Key_L);
}

void TestKeyboard::menusByAltAndFirstLetter()
{
    QFETCH(QByteArray, langIni);
    QFETCH(int, ficheKey);
    QFETCH(int, editionKey);
    QFETCH(int, langueKey);
    QFETCH(int, aboutKey);
    QFETCH(int, unusedKey);
    kel::test::RunningProgram run(kel::test::RunningProgram::ByHiding, langIni);
    QVERIFY(run.ready());
    Program &program = run.program;
    Creat *creat = run.creat;

    // A letter that begins no title here opens nothing.
    press(Qt::Key(unusedKey), Qt::AltModifier);
    QVERIFY(!QApplication::activePopupWidget());

    // Each key opens its menu; Escape closes it again and the player goes
    // back to the window.
    const struct {
        int key;
        const char *menu;
    } menus[] = {{ficheKey, "menufiche"}, {editionKey, "menuedition"}, {langueKey, "menulangue"}};
    for (const auto &m : menus) {
        creat->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(creat));
        press(Qt::Key(m.key), Qt::AltModifier);
        auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(opened, m.menu);
        QCOMPARE(opened->objectName(), QLatin1String(m.menu));
        press(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
    }

    QVERIFY(!program.about());
    creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(creat));
    press(Qt::Key(aboutKey), Qt::AltModifier);
    QVERIFY2(program.about() && program.about()->isVisible(),
             "Alt and the first letter did not open the about window");
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
