// The "Langue" menu: a choice saves lang.ini and applies the texts again
// without touching the sheet; a choice that cannot be saved is reported and
// leaves the marks and texts on the language in effect.

#include "test_flow_fixture.h"

#include "catalogue.h"
#include "modcreat.h"
#include "sheet.h"
#include "start.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace flowtest;
using Field = kel::Sheet::Field;

namespace {

const char *const items[] = {"menufrancais", "menuenglish", "menudeutsh"};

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
    Folder folder(langIni);
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    Start *start = program.start();
    QVERIFY(QTest::qWaitForWindowActive(start));

    fillPartly(creat);
    const QStringList sheetBefore = sheetOnScreen(creat);
    QVERIFY(sheetBefore.contains(QStringLiteral("qual1=Vision nocturne")));
    ShowHideLog log(creat);

    item(creat, items[chosen - 1])->trigger();

    QCOMPARE(folder.langIni(), QByteArray::number(chosen) + "\r\n");
    QCOMPARE(markedLanguage(creat), chosen);
    // Every text again, from the new language file.
    const kel::Catalogue reference(folder.path());
    for (const kel::WindowText &row : kel::textTable()) {
        const QString expected = reference.lit_message(qint16(row.message));
        QVERIFY2(!expected.startsWith(QStringLiteral("Mess N°")), row.control);
        QCOMPARE(caption(creat, row.control), expected);
    }
    QCOMPARE(start->windowTitle(), reference.lit_message(1) + " v 0.2");
    QCOMPARE(log.events, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
    // Only texts change.
    QCOMPARE(sheetOnScreen(creat), sheetBefore);
    // The splash is still there, in front of nothing but still shown.
    QCOMPARE(program.start(), start);
    QVERIFY(start->isVisible());
}

void TestFlowLanguage::unsavedChoiceIsReported_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<int>("savedChoice");  // a choice saved before, 0 for none
    QTest::addColumn<int>("inEffect");

    QTest::newRow("folder in place of lang.ini") << true << 0 << 2;
    QTest::newRow("read-only lang.ini") << false << 0 << 2;
    QTest::newRow("folder, after a saved choice") << true << 3 << 3;
    QTest::newRow("read-only, after a saved choice") << false << 1 << 1;
}

void TestFlowLanguage::unsavedChoiceIsReported()
{
    QFETCH(bool, folderInPlace);
    QFETCH(int, savedChoice);
    QFETCH(int, inEffect);
    Folder folder(QByteArray("2\r\n"));
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    if (savedChoice)
        item(creat, items[savedChoice - 1])->trigger();
    QCOMPARE(markedLanguage(creat), inEffect);

    const QString lang = folder.file("lang.ini");
    QByteArray fileBefore;
    if (folderInPlace) {
        // Every lookup now fails: applying the texts would show fallbacks.
        QVERIFY(QFile::remove(lang));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang.ini/kept")));
    } else {
        fileBefore = folder.langIni();
        QVERIFY(QFile::setPermissions(lang, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QStringList textsBefore = tableCaptions(creat);
    const QString titleBefore = program.start()->windowTitle();
    ShowHideLog log(creat);

    // Any language but the one in effect.
    const int chosen = inEffect % 3 + 1;
    SeenBox box;
    closeNextBox(box);
    item(creat, items[chosen - 1])->trigger();

    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, 1);
    // No title, and a title bar that shows none either.
    QCOMPARE(box.title, QString());
    QVERIFY(!box.windowSystemTitle.isEmpty());
    QCOMPARE(box.windowSystemTitle.trimmed(), QString());
    // In the language in effect, not the one chosen.
    QVERIFY2(box.text.startsWith(kel::texte_erreur_langue(inEffect, QString())), qPrintable(box.text));
    QVERIFY(!box.text.startsWith(kel::texte_erreur_langue(chosen, QString())));

    QCOMPARE(markedLanguage(creat), inEffect);
    QCOMPARE(tableCaptions(creat), textsBefore);
    QCOMPARE(program.start()->windowTitle(), titleBefore);
    QVERIFY(log.events.isEmpty());
    QVERIFY(creat->isVisible());
    if (folderInPlace)
        QVERIFY(QFileInfo(lang).isDir());
    else
        QCOMPARE(folder.langIni(), fileBefore);
    QFile::setPermissions(lang, QFile::ReadOwner | QFile::WriteOwner);
}

void TestFlowLanguage::choiceAfterSplashClosed()
{
    Folder folder(QByteArray("1\r\n"));
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    QPointer<Start> start = program.start();
    QVERIFY(QTest::qWaitForWindowActive(start));

    start->close();
    QTRY_VERIFY(start.isNull());
    QCOMPARE(program.start(), nullptr);
    QVERIFY(creat->isVisible());

    item(creat, "menuenglish")->trigger();
    QCOMPARE(folder.langIni(), QByteArray("2\r\n"));
    QCOMPARE(caption(creat, "Frame3"), program.catalogue().lit_message(3));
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
