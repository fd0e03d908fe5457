// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the menus and dialogs, in each language: every title, item,
// label and button has one, none twice in one menu or dialog, every menu
// and item that exists is walked (those another part of the program adds
// included), the items made from names are numbered, and the keys do what
// they say.

#include "box_answerer.h"
#include "program_fixture.h"

#include "windows/files/filemenu.h"
#include "windows/files/identitydialog.h"
#include "windows/shared/menukeys.h"
#include "texts/message_numbers.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>

using namespace kel::test;

namespace {

// The key the toolkit takes from a text, upper case; empty for none.
QString keyOf(const QString &text)
{
    // The bound keeps text[i + 1] inside the text, so an empty text gives no key and neither does
    // a lone '&' at the end.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return QString(text[i + 1]).toUpper();
        // Steps over the second '&' of a pair. In "R&&D" the loop goes on at 'D'; without this
        // step the second '&' would be read with 'D' after it and give a false key.
        ++i;
    }
    return {};
}

// Empty when every text has a key and no key is there twice; else what
// is wrong, for the message.
QString keysFault(const QString &where, const QStringList &texts)
{
    // The keys met so far, upper case as keyOf gives them, so "&save" and "&Save" clash. An
    // accented letter stays distinct from its plain one: 'É' and 'E' can stand in one menu.
    QStringList keys;
    for (const QString &text : texts) {
        const QString key = keyOf(text);
        if (key.isEmpty())
            return QStringLiteral("%1: '%2' has no key").arg(where, text);
        if (keys.contains(key))
            return QStringLiteral("%1: '%2' has the key %3 of another").arg(where, text, key);
        keys << key;
    }
    return {};
}

// Separators are left out because they carry no text and would be reported as items without a key.
QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// Every menu on the bar and under it, each opened as the player opens it
// (what fills a menu when it opens runs).
QList<QMenu *> everyMenu(QMenuBar *bar)
{
    QList<QMenu *> menus;
    // A queue of entries still to look at: taken from the front and added to at the back, so the
    // titles of the bar come before the items under them. Entries without a menu are dropped.
    QList<QAction *> entries = bar->actions();
    while (!entries.isEmpty()) {
        QAction *entry = entries.takeFirst();
        // A menu reached a second time is neither opened nor listed again, which also ends the
        // walk if menus lead back to one another.
        if (QMenu *menu = entry->menu(); menu && !menus.contains(menu)) {
            // Must come before the actions are read below: items put in by a handler of this
            // signal would otherwise be missed, along with the submenus they hold.
            emit menu->aboutToShow();
            menus << menu;
            entries << menu->actions();
        }
    }
    return menus;
}

// The bar has its own check because everyMenu gives the menus, not the list of titles they hang
// from.
QString barFault(Creat *creat)
{
    QStringList titles;
    for (QAction *entry : creat->menuBar()->actions())
        titles << entry->text();
    return keysFault(QStringLiteral("menu bar"), titles);
}

// Keys are compared within one menu at a time, so two menus may use the same letter. The title of
// a submenu is checked as an item of the menu that holds it. The first fault found ends the
// search.
QString menusFault(Creat *creat)
{
    if (QString fault = barFault(creat); !fault.isEmpty())
        return fault;
    for (QMenu *menu : everyMenu(creat->menuBar()))
        if (QString fault = keysFault(menu->objectName(), itemTexts(menu)); !fault.isEmpty())
            return fault;
    return {};
}

// A sheet saved to a file and changed since: replacing it asks first.
void changeSinceSaved(RunningProgram &run, const QString &file)
{
    FileMenu &files = *run.program.fileMenu();
    // The chooser stands in for the file dialog and keeps its own copy of the path, since the
    // caller passes a temporary.
    files.setSavePathChooser([file](QWidget &, const QString &) { return file; });
    item(run.creat, "menuenregistrersous")->trigger();
    // The change has to follow the save: it is what makes the sheet differ from its file, and the
    // name is what the caller later expects to be gone.
    run.creat->character().setIdentity({QStringLiteral("Ysolde"), QString(), QString()});
    // A failure here leaves this function alone; the calling test is marked as failed but still
    // runs on.
    QVERIFY(files.isModified());
}

} // namespace

// Qt Test runs a slot once for each row its _data slot has set up. The tests that need the program
// build their own RunningProgram, so no menu, recent file or sheet carries over from one row to
// the next.
class TestMenuKeys : public QObject {
    Q_OBJECT
private slots:
    void choosingKeys_data();
    void choosingKeys();
    void itemsFromNames_data();
    void itemsFromNames();
    void everyMenuInEveryLanguage_data();
    void everyMenuInEveryLanguage();
    void anItemAddedLaterHasAKey();
    void emptyRecentListIsGreyed();
    void keyOfAnItemRunsIt();
    void accentedTitleAlsoOpensWithItsPlainLetter_data();
    void accentedTitleAlsoOpensWithItsPlainLetter();
    void identityDialogInEveryLanguage_data();
    void identityDialogInEveryLanguage();
    void questionInEveryLanguage_data();
    void questionInEveryLanguage();

private:
    // Not a slot, so it is not run as a test itself; the _data slots of the language tests call
    // it.
    void languages();
};

void TestMenuKeys::languages()
{
    // The column's name and type must match the QFETCH(int, langue) of the tests that use these
    // rows.
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestMenuKeys::choosingKeys_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters")
        << QStringList{"Nouveau", "Ouvrir…", "Imprimer…"} << QString()
        << QStringList{"&Nouveau", "&Ouvrir…", "&Imprimer…"};
    // 'E' goes to the first text. The second finds it taken and uses the start of its next word,
    // 's'. The third is refused 'E' for both "Exporter" and "en" and gets 'P'. "Eee" has no other
    // letter, so it stays without a key.
    QTest::newRow("taken: another word, then any letter")
        << QStringList{"Enregistrer", "Enregistrer sous…", "Exporter en PDF…", "Eee"} << QString()
        << QStringList{"&Enregistrer", "Enregistrer &sous…", "Exporter en &PDF…", "Eee"};
    // "save" holds S, so "Save as" moves to the 'a' of its second word. "SAVE" has no second word
    // and finds S and A taken, which leaves 'V'.
    QTest::newRow("case does not count")
        << QStringList{"save", "Save as", "SAVE"} << QString()
        << QStringList{"&save", "Save &as", "SA&VE"};
    // 'A' is held from outside the list, so "Annuler" falls back to its 'n', while "Rétablir"
    // keeps its first letter.
    QTest::newRow("keys others hold") << QStringList{"Annuler", "Rétablir"} << QStringLiteral("A")
                                      << QStringList{"A&nnuler", "&Rétablir"};
    // An '&' is doubled and is not chosen as a key, so the text "&" ends up with none. In " (x)"
    // the space and the bracket are passed over for 'x'.
    QTest::newRow("an ampersand shows as itself")
        << QStringList{"R&D", "&", " (x)"} << QString() << QStringList{"&R&&D", "&&", " (&x)"};
    QTest::newRow("accented letters are keys of their own")
        << QStringList{"Édition", "Edit"} << QString() << QStringList{"&Édition", "&Edit"};
}

void TestMenuKeys::choosingKeys()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, taken);
    QFETCH(QStringList, marked);
    // One entry comes back for each text, in the same order, including a text that gets no key.
    const QList<qsizetype> keys = menukeys::choose(texts, taken);
    QStringList got;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        got << menukeys::withKey(texts[i], keys[i]);
        // Taking the marking off must give back the exact text, doubled ampersands included.
        QCOMPARE(menukeys::shown(got.last()), texts[i]);
    }
    QCOMPARE(got, marked);
}

void TestMenuKeys::itemsFromNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 1 << "/home/a/Ysolde.kelvandor" << "&1 /home/a/Ysolde.kelvandor";
    QTest::newRow("ninth") << 9 << "Brann" << "&9 Brann";
    QTest::newRow("an ampersand") << 2 << "R&D & co" << "&2 R&&D && co";
    // A key is a single character, so the tenth name gets neither number nor key; its '&' is still
    // doubled.
    QTest::newRow("past nine") << 10 << "Brann & Ysolde" << "Brann && Ysolde";
}

void TestMenuKeys::itemsFromNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(menukeys::numbered(number, name), text);
    // In a menu, no letter of a name becomes a key, and its number is no
    // other item's key.
    QMenu menu;
    QAction *one = menu.addAction(QStringLiteral("x"));
    // The numbering precedes mark(), which must then leave this item's text alone, even for number
    // 10, where the name has free letters but no key.
    menukeys::setNumbered(*one, number, name);
    // Starts with the same digits as the numbered item, to make the two compete for a key.
    QAction *other = menu.addAction(QString::number(number) + QStringLiteral(" Bx"));
    menukeys::mark(menu);
    QCOMPARE(one->text(), text);
    // With number 1, the digit is held by the numbered item, so "1 Bx" becomes "1 &Bx". With
    // number 10 the other item holds no key, so the '1' of "10 Bx" is free and the text becomes
    // "&10 Bx".
    QCOMPARE(other->text(),
             number <= 9 ? QString::number(number) + QStringLiteral(" &Bx") : QStringLiteral("&") + QString::number(number) + QStringLiteral(" Bx"));
}

void TestMenuKeys::everyMenuInEveryLanguage_data() { languages(); }

void TestMenuKeys::everyMenuInEveryLanguage()
{
    QFETCH(int, langue);
    QTemporaryDir files;
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready() && files.isValid());
    // Recent files, one with an '&' in its name; steps to undo and redo.
    RecentFiles &recent = run.program.fileMenu()->recentFiles();
    recent.add(files.filePath(QStringLiteral("Brann.kelvandor")));
    // Added last, so it is listed first: the checks below expect it as number 1 and Brann as
    // number 2.
    recent.add(files.filePath(QStringLiteral("R&D.kelvandor")));
    BoxAnswerer player;
    run.creat->option(15)->click();
    item(run.creat, "menuannuler")->trigger();
    run.creat->option(16)->click();

    // This walk also opens the menus, so it has to run before the recent files are read from
    // theirs.
    const QString fault = menusFault(run.creat);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The items from names are numbered, their names as they are.
    auto *recents = run.creat->findChild<QMenu *>(QStringLiteral("menurecents"));
    QCOMPARE(recents->actions().at(0)->text(), QStringLiteral("&1 R&&D.kelvandor"));
    QCOMPARE(menukeys::shown(recents->actions().at(0)->text()), QStringLiteral("1 R&D.kelvandor"));
    QCOMPARE(keyOf(recents->actions().at(1)->text()), QStringLiteral("2"));
    // The texts shown are the catalogue's.
    QCOMPARE(textsMismatch(run.program, [&run](int n) { return run.text(n); }), QString());
    // Neither the clicks nor the opening of the menus may bring up a box.
    QVERIFY(player.seen.isEmpty());
}

void TestMenuKeys::anItemAddedLaterHasAKey()
{
    RunningProgram run(RunningProgram::ByHiding);
    QVERIFY(run.ready());
    auto *fiche = run.creat->findChild<QMenu *>(QStringLiteral("menufiche"));
    auto *later = new QAction(QStringLiteral("Nouveau modèle"), run.creat);
    later->setObjectName(QStringLiteral("menulater"));
    // Put in front of the existing items, where its letters compete with keys they may already
    // hold.
    fiche->insertAction(fiche->actions().constFirst(), later);
    auto *submenu = new QMenu(QStringLiteral("Gardées"), run.creat);
    submenu->setObjectName(QStringLiteral("menulatersub"));
    fiche->addMenu(submenu);
    // These come after the submenu is attached, so the keys must follow changes there too. Both
    // texts start with 'O', so they cannot both use their first letter.
    submenu->addAction(QStringLiteral("Ouvrir"));
    submenu->addAction(QStringLiteral("Oublier"));
    // Checked before a menu is opened and with no wait: the key must be there as soon as the item
    // is added.
    QVERIFY(!keyOf(later->text()).isEmpty());
    QVERIFY(!keyOf(submenu->title()).isEmpty());
    // An item's new text gets a key too.
    later->setText(QStringLiteral("Imprimer encore"));
    QVERIFY(!keyOf(later->text()).isEmpty());
    // The walk comes last to show that the additions and the changed text left no key used twice.
    const QString fault = menusFault(run.creat);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestMenuKeys::emptyRecentListIsGreyed()
{
    RunningProgram run(RunningProgram::ByHiding);
    QVERIFY(run.ready());
    auto *fiche = run.creat->findChild<QMenu *>(QStringLiteral("menufiche"));
    auto *recents = run.creat->findChild<QMenu *>(QStringLiteral("menurecents"));
    QVERIFY(run.program.fileMenu()->recentFiles().paths().isEmpty());
    // The state of the submenu's entry is brought up to date when its parent opens, so the signal
    // is sent again after each change to the list.
    emit fiche->aboutToShow();
    QVERIFY(!recents->menuAction()->isEnabled());
    QTemporaryDir files;
    // No such file is created; the path alone is enough to enable the entry.
    run.program.fileMenu()->recentFiles().add(files.filePath(QStringLiteral("a.kelvandor")));
    emit fiche->aboutToShow();
    QVERIFY(recents->menuAction()->isEnabled());
    run.program.fileMenu()->recentFiles().remove(files.filePath(QStringLiteral("a.kelvandor")));
    emit fiche->aboutToShow();
    QVERIFY(!recents->menuAction()->isEnabled());
}

// Alt and the title's key opens the menu; the item's key, in the open
// menu, runs the item.
void TestMenuKeys::keyOfAnItemRunsIt()
{
    RunningProgram run(RunningProgram::ByHiding);
    QVERIFY(run.ready());
    auto *fiche = run.creat->findChild<QMenu *>(QStringLiteral("menufiche"));
    const QString title = fiche->title();
    // Qt's key codes for these letters equal their upper case character codes, which is why the
    // result of keyOf can be cast. The text must have a key, as the first character of an empty
    // string cannot be read.
    QTest::keyClick(run.creat, Qt::Key(keyOf(title)[0].unicode()), Qt::AltModifier);
    QTRY_VERIFY(fiche->isVisible());
    // Has to exist before the key is sent, so that it can deal with the dialog the item opens.
    BoxAnswerer player;
    QAction *identity = item(run.creat, "menuidentite");
    QTest::keyClick(fiche, Qt::Key(keyOf(identity->text())[0].unicode()));
    QTRY_COMPARE(player.dialogsShown, 1);
    QTRY_VERIFY(!fiche->isVisible());
}

void TestMenuKeys::accentedTitleAlsoOpensWithItsPlainLetter_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<int>("key");
    // The keys are written out here instead of read from the title, because the plain letter is
    // not the one marked in an accented title. In French both E and É must open the same menu.
    QTest::newRow("French, Alt+E") << 1 << int(Qt::Key_E);
    QTest::newRow("French, Alt+É") << 1 << int(Qt::Key_Eacute);
    QTest::newRow("English, Alt+E") << 2 << int(Qt::Key_E);
    QTest::newRow("German, Alt+B") << 3 << int(Qt::Key_B);
}

void TestMenuKeys::accentedTitleAlsoOpensWithItsPlainLetter()
{
    QFETCH(int, langue);
    QFETCH(int, key);
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready());
    auto *edition = run.creat->findChild<QMenu *>(QStringLiteral("menuedition"));
    QVERIFY(!edition->isVisible());
    QTest::keyClick(run.creat, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(edition->isVisible());
    QTest::keyClick(edition, Qt::Key_Escape);
    QTRY_VERIFY(!edition->isVisible());
}

void TestMenuKeys::identityDialogInEveryLanguage_data() { languages(); }

void TestMenuKeys::identityDialogInEveryLanguage()
{
    QFETCH(int, langue);
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready());
    const auto message = [&run](int n) { return run.text(n); };
    // Built directly instead of through its menu item, so the test keeps control while it is
    // shown. It is declared after run, whose texts and window it uses, and so is destroyed first.
    IdentityDialog dialog(*run.creat, run.creat->character().identity(), message);
    QStringList texts;
    QList<QLabel *> labels;
    // The order counts: texts[1] below is the label of the player's name.
    for (const char *name : {"libellenompersonnage", "libellenomjoueur", "libellenotes"}) {
        labels << dialog.findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(labels.last(), name);
        texts << labels.last()->text();
    }
    // The texts shown are the catalogue's.
    QCOMPARE(menukeys::shown(texts[1]), run.text(kel::message::playerName));
    // The buttons join the labels in one list, since Alt reaches both and a label may not share
    // its key with a button. Cancel goes last, as the next check reads the last text.
    for (const char *name : {"identiteok", "identiteannuler"})
        texts << dialog.findChild<QPushButton *>(QLatin1String(name))->text();
    QCOMPARE(menukeys::shown(texts.last()), run.text(kel::message::cancel));
    const QString fault = keysFault(QStringLiteral("identity"), texts);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Alt and a label's key gives its field the focus.
    dialog.show();
    // Shortcuts and focus need an active window; without the wait the keys below could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    for (QLabel *label : labels) {
        QTest::keyClick(&dialog, Qt::Key(keyOf(label->text())[0].unicode()), Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), label->buddy());
    }
}

void TestMenuKeys::questionInEveryLanguage_data() { languages(); }

void TestMenuKeys::questionInEveryLanguage()
{
    QFETCH(int, langue);
    QTemporaryDir folder;
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready() && folder.isValid());
    changeSinceSaved(run, folder.filePath(QStringLiteral("a.kelvandor")));

    BoxAnswerer player;
    QStringList buttons;
    // Both flags start at the failing value, so the test cannot pass if the handler below is never
    // run.
    bool upAfterKey = true;
    bool drawnIcon = false;
    // Runs while the trigger() below is still waiting for the answer, so the captured locals are
    // alive. The button texts are copied out here for the checks made once the box is gone.
    player.answerNextWith([&](QMessageBox &box) {
        for (QAbstractButton *b : box.buttons())
            buttons << b->text();
        // Its icon is the program's drawing, sharp at every density.
        drawnIcon = box.style()->objectName() == QLatin1String("warningiconstyle");
        // Alt and the key of "don't save" answers the question.
        auto *discard = box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"));
        QTest::keyClick(box.windowHandle(), Qt::Key(keyOf(discard->text())[0].unicode()),
                        Qt::AltModifier);
        // A key clicks its button with a short animation.
        QTRY_VERIFY(!box.isVisible());
        upAfterKey = box.isVisible();
        if (upAfterKey)
            box.reject();
    });
    item(run.creat, "menunouveau")->trigger();
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(buttons.size(), 3);
    const QString fault = keysFault(QStringLiteral("question"), buttons);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QStringList shown;
    for (const QString &b : buttons)
        shown << menukeys::shown(b);
    // Both lists are sorted because the order of the buttons is not what is tested.
    shown.sort();
    QStringList expected{run.text(kel::message::saveItem), run.text(kel::message::dontSave), run.text(kel::message::cancel)};
    expected.sort();
    QCOMPARE(shown, expected);
    QVERIFY(!upAfterKey);
    QVERIFY(drawnIcon);
    // Not saved, and replaced by the new sheet.
    QVERIFY(run.creat->character().identity().characterName.isEmpty());
}

// Supplies a main() with a QApplication, which the widgets need. The include after it brings in
// the meta-object code for the Q_OBJECT class defined in this source.
QTEST_MAIN(TestMenuKeys)
#include "test_menu_keys.moc"
