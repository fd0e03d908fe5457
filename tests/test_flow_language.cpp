// SPDX-License-Identifier: GPL-3.0-or-later
// The "Langue" menu: a choice saves lang.ini and applies the texts again
// without touching the sheet; where the program's lang.ini cannot be
// replaced, the choice goes to the user's own file; a user's own file is
// the one read at start-up and rewritten; a choice that cannot be saved
// anywhere is reported, in the language in effect, and leaves the marks and
// texts on that language.

#include "box_answerer.h"
#include "program_fixture.h"

#include "texts/catalogue.h"
#include "folder_state.h"
#include "posix_features.h"
#include "rules/modcreat.h"
#include "rules/sheet.h"
#include "windows/flow/start.h"
#include "texts/message_numbers.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace kel::test;
using Field = kel::Sheet::Field;
using kel::test::folderState;

namespace {

const char *const items[] = {"menufrancais", "menuenglish", "menudeutsh"};

const QFileDevice::Permissions kReadOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::ExeOther;

// The texts of the table in a language, read from a folder of their own.
// Call it while no program is being set up: the folder's configuration is
// in effect only while it lives.
QStringList textsIn(int language)
{
    const ProgramFolder reference(langIniOf(language));
    const kel::Catalogue catalogue(reference.path());
    QStringList texts;
    for (const kel::test::WindowText &row : kel::test::textTable())
        texts << catalogue.lit_message(qint16(row.message));
    return texts;
}

QString splashTitleIn(int language)
{
    const ProgramFolder reference(langIniOf(language));
    return kel::Catalogue(reference.path()).lit_message(kel::message::splashTitle) + QStringLiteral(" v 0.2");
}

// Words of each language that the reasons of an unsaved choice use: its
// label for two reasons first, then its nouns. The label and some noun of the
// language in effect must be there, no word of the others.
QStringList reasonWords(int language)
{
    switch (language) {
    case 2:
        return {QStringLiteral("Reasons: "), QStringLiteral("folder"), QStringLiteral("file")};
    case 3:
        return {QStringLiteral("Gr\u00FCnde: "), QStringLiteral("Ordner"), QStringLiteral("Datei")};
    default:
        return {QStringLiteral("Raisons : "), QStringLiteral("dossier"), QStringLiteral("fichier")};
    }
}

// Everything the player can see of the sheet, from the window's own controls.
QStringList sheetOnScreen(Creat *creat)
{
    QStringList s;
    for (QLineEdit *box : creat->findChildren<QLineEdit *>())
        s << box->objectName() + u'=' + box->text();
    for (QRadioButton *option : creat->findChildren<QRadioButton *>())
        s << option->objectName() + (option->isChecked() ? u'*' : u'.')
                 + (option->isEnabled() ? u'e' : u'd');
    for (const char *prefix : {"mod", "vf"})
        for (int i = 1; i <= 9; ++i)
            s << caption(creat, qPrintable(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i)));
    s.sort();
    return s;
}

// A character in the middle of its creation.
void fillPartly(Creat *creat)
{
    kel::Modcreat &rules = creat->modcreat();
    rules.clique_option(3);   // a culture
    rules.clique_option(15);  // a profession, which writes the starting values
    rules.augmente_attribut(1);
    kel::Sheet &sheet = creat->sheet();
    sheet.write(Field::Qual, 1, QStringLiteral("Vision nocturne"));
    sheet.write(Field::Cq, 1, QStringLiteral("5"));
    sheet.write(Field::Def, 2, QStringLiteral("Peur du noir"));
    sheet.write(Field::Cd, 2, QStringLiteral("-3"));
    rules.calcule_points();
}

} // namespace

class TestFlowLanguage : public QObject {
    Q_OBJECT
private slots:
    void choiceSavesAndAppliesTexts_data();
    void choiceSavesAndAppliesTexts();
    void choiceGoesToTheUserFile_data();
    void choiceGoesToTheUserFile();
    void userFileIsReadAtStartUp();
    void unsavedChoiceIsReported_data();
    void unsavedChoiceIsReported();
    void choiceAfterSplashClosed();
};

void TestFlowLanguage::choiceSavesAndAppliesTexts_data()
{
    QTest::addColumn<std::optional<QByteArray>>("langIni");
    QTest::addColumn<int>("chosen");

    QTest::newRow("French to English") << std::optional<QByteArray>("1\r\n") << 2;
    QTest::newRow("English to German") << std::optional<QByteArray>("2\r\n") << 3;
    QTest::newRow("German to French") << std::optional<QByteArray>("3\r\n") << 1;
    QTest::newRow("the language already marked") << std::optional<QByteArray>("3\r\n") << 3;
    QTest::newRow("a file holding more") << std::optional<QByteArray>("2,old\r\nrest\r\n") << 1;
    QTest::newRow("no file: French chosen") << std::optional<QByteArray>() << 1;
}

void TestFlowLanguage::choiceSavesAndAppliesTexts()
{
    QFETCH(std::optional<QByteArray>, langIni);
    QFETCH(int, chosen);
    StartedProgram started(langIni);
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    Start *start = program.start();
    QVERIFY(QTest::qWaitForWindowActive(start));

    fillPartly(creat);
    const QStringList sheetBefore = sheetOnScreen(creat);
    QVERIFY(sheetBefore.contains(QStringLiteral("qual1=Vision nocturne")));
    ShowHideLog log(creat);

    item(creat, items[chosen - 1])->trigger();

    QCOMPARE(folder.langIni(), langIniOf(chosen));
    QCOMPARE(markedLanguage(creat), chosen);
    // Every text again, from the new language file.
    const kel::Catalogue reference(folder.path());
    for (const kel::test::WindowText &row : kel::test::textTable()) {
        const QString expected = reference.lit_message(qint16(row.message));
        QVERIFY2(!expected.startsWith(QStringLiteral("Mess N°")), row.control);
        QCOMPARE(caption(creat, row.control), expected);
    }
    QCOMPARE(start->windowTitle(), reference.lit_message(kel::message::splashTitle) + " v 0.2");
    QCOMPARE(log.events, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
    // Only texts change.
    QCOMPARE(sheetOnScreen(creat), sheetBefore);
    // The splash is still there, in front of nothing but still shown.
    QCOMPARE(program.start(), start);
    QVERIFY(start->isVisible());
}

void TestFlowLanguage::choiceGoesToTheUserFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only program folder") << QStringLiteral("read-only folder");
    QTest::newRow("a folder in the place of lang.ini") << QStringLiteral("folder in place");
    // As a package installs it, for a user who cannot write the target.
    QTest::newRow("lang.ini a link to a read-only file in a read-only folder")
        << QStringLiteral("link");
}

void TestFlowLanguage::choiceGoesToTheUserFile()
{
    QFETCH(QString, obstacle);
    const QStringList english = textsIn(2);
    const QStringList german = textsIn(3);
    QTemporaryDir administrators;
    ProgramFolder folder(QByteArray("1\r\n"));
    const QString lang = folder.file("lang.ini");
    if (obstacle == u"folder in place") {
        QVERIFY(QFile::remove(lang));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang.ini/kept")));
    } else if (obstacle == u"link") {
        const QString target = QDir(administrators.path()).filePath(QStringLiteral("lang.ini"));
        QVERIFY(QFile::rename(lang, target));
        KEL_PREPARE(kel::test::makeLink(target, lang));
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
        QVERIFY(QFile::setPermissions(administrators.path(), kReadOnlyFolder));
    }
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    QCOMPARE(markedLanguage(creat), 1);
    if (obstacle == u"read-only folder")
        KEL_PREPARE(kel::test::makeReadOnly(folder.path(), kReadOnlyFolder));
    const QStringList programBefore = folderState(folder.path());
    const QStringList administratorsBefore = folderState(administrators.path());
    ShowHideLog log(creat);

    BoxAnswerer boxes;
    item(creat, "menuenglish")->trigger();
    QCoreApplication::processEvents();

    // No box: the choice took effect at once, kept in the user's own file.
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(folder.userLangIni(), QByteArray("2\r\n"));
    QCOMPARE(markedLanguage(creat), 2);
    QCOMPARE(tableCaptions(creat), english);
    QCOMPARE(log.events, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(folderState(administrators.path()), administratorsBefore);

    // From now on the user's file is the one in effect and rewritten.
    item(creat, "menudeutsh")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(folder.userLangIni(), QByteArray("3\r\n"));
    QCOMPARE(tableCaptions(creat), german);
    QCOMPARE(folderState(folder.path()), programBefore);

    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner);
    QFile::setPermissions(administrators.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner);
}

void TestFlowLanguage::userFileIsReadAtStartUp()
{
    const QStringList german = textsIn(3);
    const QString germanTitle = splashTitleIn(3);
    const QStringList english = textsIn(2);
    QVERIFY(german != textsIn(1));
    // The program's folder can be written: the user's file wins all the same.
    ProgramFolder folder(QByteArray("1\r\n"));
    QVERIFY(folder.writeUserLangIni("3\r\n"));
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();

    QCOMPARE(markedLanguage(creat), 3);
    QCOMPARE(tableCaptions(creat), german);
    QCOMPARE(program.start()->windowTitle(), germanTitle);

    const QStringList programBefore = folderState(folder.path());
    item(creat, "menuenglish")->trigger();
    QCOMPARE(folder.userLangIni(), QByteArray("2\r\n"));
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(markedLanguage(creat), 2);
    QCOMPARE(tableCaptions(creat), english);
}

void TestFlowLanguage::unsavedChoiceIsReported_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("savedChoice");  // a choice saved before, 0 for none
    QTest::addColumn<int>("inEffect");

    QTest::newRow("folder in place of lang.ini") << QStringLiteral("folder in place") << 0 << 2;
    QTest::newRow("read-only lang.ini") << QStringLiteral("read-only file") << 0 << 2;
    QTest::newRow("read-only program folder") << QStringLiteral("read-only folder") << 0 << 2;
    QTest::newRow("folder, after a saved choice") << QStringLiteral("folder in place") << 3 << 3;
    QTest::newRow("read-only, after a saved choice") << QStringLiteral("read-only file") << 1 << 1;
    QTest::newRow("read-only folder, after a saved choice")
        << QStringLiteral("read-only folder") << 3 << 3;
}

void TestFlowLanguage::unsavedChoiceIsReported()
{
    QFETCH(QString, obstacle);
    QFETCH(int, savedChoice);
    QFETCH(int, inEffect);
    StartedProgram started(QByteArray("2\r\n"));
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    if (savedChoice)
        item(creat, items[savedChoice - 1])->trigger();
    QCOMPARE(markedLanguage(creat), inEffect);

    // Neither the program's file nor the user's own can be written.
    const QString lang = folder.file("lang.ini");
    if (obstacle == u"folder in place") {
        // Every lookup now fails: applying the texts would show fallbacks.
        QVERIFY(QFile::remove(lang));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang.ini/kept")));
    } else if (obstacle == u"read-only file") {
        QVERIFY(QFile::setPermissions(lang, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else {
        KEL_PREPARE(kel::test::makeReadOnly(folder.path(), kReadOnlyFolder));
    }
    KEL_PREPARE(kel::test::makeReadOnly(folder.config().path(), kReadOnlyFolder));
    const QStringList programBefore = folderState(folder.path());
    const QStringList configBefore = folderState(folder.config().path());
    const QStringList textsBefore = tableCaptions(creat);
    const QString titleBefore = program.start()->windowTitle();
    ShowHideLog log(creat);

    // Any language but the one in effect.
    const int chosen = inEffect % 3 + 1;
    BoxAnswerer boxes;
    item(creat, items[chosen - 1])->trigger();
    QCoreApplication::processEvents();

    // One box, in the language in effect, not the one chosen, reasons too.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
    QCOMPARE(boxes.seen.first().buttons, 1);
    // No title, and a title bar that shows none either.
    QCOMPARE(boxes.seen.first().title, QString());
    QVERIFY(!boxes.seen.first().windowSystemTitle.isEmpty());
    QCOMPARE(boxes.seen.first().windowSystemTitle.trimmed(), QString());
    // The reasons name folders as they are, never read as markup.
    QCOMPARE(boxes.seen.first().format, Qt::PlainText);
    const QString text = boxes.seen.first().text;
    QVERIFY2(text.startsWith(kel::texte_erreur_langue(inEffect, {}) + u'\n'), qPrintable(text));
    const QStringList own = reasonWords(inEffect);
    QVERIFY2(text.contains(own[0]), qPrintable(text));
    QVERIFY2(text.contains(own[1]) || text.contains(own[2]), qPrintable(text));
    for (int l = 1; l <= 3; ++l) {
        for (const QString &word : reasonWords(l))
            QVERIFY2(l == inEffect || !text.contains(word),
                     qPrintable(QStringLiteral("'%1' in: %2").arg(word, text)));
    }
    // It names both places it tried.
    QVERIFY2(text.contains(folder.path()), qPrintable(text));
    QVERIFY2(text.contains(folder.config().path()), qPrintable(text));

    QCOMPARE(markedLanguage(creat), inEffect);
    QCOMPARE(tableCaptions(creat), textsBefore);
    QCOMPARE(program.start()->windowTitle(), titleBefore);
    QVERIFY(log.events.isEmpty());
    QVERIFY(creat->isVisible());
    // Nothing changed, nothing left behind, in either place.
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(folderState(folder.config().path()), configBefore);
    const QFileDevice::Permissions all =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(lang, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder.path(), all);
    QFile::setPermissions(folder.config().path(), all);
}

void TestFlowLanguage::choiceAfterSplashClosed()
{
    StartedProgram started(QByteArray("1\r\n"));
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    QPointer<Start> start = program.start();
    QVERIFY(QTest::qWaitForWindowActive(start));

    start->close();
    QTRY_VERIFY(start.isNull());
    QCOMPARE(program.start(), nullptr);
    QVERIFY(creat->isVisible());

    item(creat, "menuenglish")->trigger();
    QCOMPARE(folder.langIni(), QByteArray("2\r\n"));
    QCOMPARE(caption(creat, "Frame3"), program.catalogue().lit_message(kel::message::culturesFrame));
    QVERIFY(caption(creat, "Frame3") != QStringLiteral("Race et Culture"));
    // The splash is not brought back, shown or hidden.
    QCOMPARE(program.start(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<Start *>(w), "a splash exists again");
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
}

QTEST_MAIN(TestFlowLanguage)
#include "test_flow_language.moc"
