// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue shipped with the program: its bytes, its layout of entries,
// every message in all three languages, and the French texts the windows
// are designed with.

#include "texts/catalogue.h"
#include "texts/failure_reason.h"
#include "texts/message_numbers.h"
#include "program_folder.h"
#include "window_texts.h"
#include "posix_features.h"
#include "windows1252_reference.h"

#include <QTest>


using kel::Catalogue;
using kel::test::langIniOf;
using kel::test::ProgramFolder;

namespace {

// The numbers of the shipped entries, in the order they stand in the file:
// the window texts, warnings and sheet menu, the character's files, the
// edit menu, the reasons of a failure and the sheet's file name, then the
// sheet on paper, the command line's file and the tooltips of the main
// window.
// Numbers between the groups are free.
QList<int> messageNumbers()
{
    QList<int> numbers;
    for (int n = 1; n <= 91; ++n)
        numbers << n;
    // The edit menu 101 … 105, the reasons and the file name 106 … 113.
    for (int n = 101; n <= 113; ++n)
        numbers << n;
    // The print preview, the label before its value and the page's number.
    for (int n = 120; n <= 122; ++n)
        numbers << n;
    // The command line's word for the file and its refusal of a second one
    // 125, 126; the bounds' and the points' tooltips 127 … 129; the lines
    // of the help options 130, 131.
    for (int n = 125; n <= 131; ++n)
        numbers << n;
    return numbers;
}

QByteArray shipped()
{
    return kel::test::readFile(QStringLiteral(KEL_RESOURCES_DIR "/mess.txt"));
}

// The French texts of the windows, messages 1 to 50.
const char16_t *const kFrench[] = {
    u"Kelvandor", u"Langue", u"Race et Culture", u"Profession", u"Attributs", u"Avantages",
    u"Désavantages", u"Points de génération disponibles :", u"Coût", u"Ostrevais", u"Caldrie",
    u"Empire Velorien", u"Frimarche", u"Qasirite", u"Zerhabad", u"Sahrani", u"Hrossvikois",
    u"Hrossvik", u"Elfe", u"Elfe des prairies", u"Nain", u"Nain de l'Enclume", u"Cambrioleur",
    u"Explorateur", u"Chasseur", u"Magicien", u"Mercenaire", u"Messager", u"Saltimbanque",
    u"Medecin", u"Pirate", u"Rôdeur", u"Eclaireur", u"Guerrier", u"Ménestrel", u"Garde",
    u"Intervalle autorisé", u"Valeur choisie", u"Modificateur", u"Valeur finale", u"Courage",
    u"Intelligence", u"Intuition", u"Charisme", u"Dextérité", u"Agilité", u"Constitution",
    u"Force", u"Niveau social", u"A propos",
};
static_assert(std::size(kFrench) == 50);

// The French texts of the sheet menu and of its error, messages 56 to 60.
const char16_t *const kFrenchSheetMenu[] = {
    u"Fiche", u"Imprimer…", u"Exporter en PDF…", u"Copier la fiche",
    u"La fiche n'a pas pu être écrite.",
};

// The French texts of the edit menu, messages 101 to 105.
const char16_t *const kFrenchEditMenu[] = {
    u"Édition", u"Annuler", u"Rétablir", u"Annuler : %1", u"Rétablir : %1",
};

} // namespace

class TestShippedCatalogue : public QObject {
    Q_OBJECT
private slots:
    void bytesAreWindows1252WithCrLf();
    void entriesFollowOneAnother();
    void everyMessageInEveryLanguage_data();
    void everyMessageInEveryLanguage();
    void everyNamedMessageHasItsThreeTexts();
    void frenchWindowTexts();
    void failureReasons_data();
    void failureReasons();
    void wording_data();
    void wording();
};

void TestShippedCatalogue::bytesAreWindows1252WithCrLf()
{
    const QByteArray bytes = shipped();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        const QByteArray where = "byte " + QByteArray::number(i);
        if (b == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', where.constData());
        else if (b == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', where.constData());
        else
            QVERIFY2(b >= 0x20 && b != 0x7f, where.constData());
        // The five codes that Windows-1252 leaves undefined.
        QVERIFY2(b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d, where.constData());
    }
}

void TestShippedCatalogue::entriesFollowOneAnother()
{
    // The entries in order, four lines each: with no other line reading
    // as a number, no text can ever be taken for a marker.
    const QList<int> numbers = messageNumbers();
    const QList<QByteArray> lines = shipped().chopped(2).split('\n');
    QCOMPARE(lines.size(), 4 * numbers.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].chopped(1);  // the CR
        const QByteArray entry = QByteArray::number(numbers[i / 4]);
        if (i % 4 == 0) {
            QCOMPARE(line, entry);
        } else {
            bool isNumber = false;
            line.trimmed().toLongLong(&isNumber);
            QVERIFY2(!isNumber, line.constData());
            QVERIFY2(!line.trimmed().isEmpty(), entry.constData());
            QVERIFY2(line == line.trimmed(), line.constData());
        }
    }
}

void TestShippedCatalogue::everyMessageInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestShippedCatalogue::everyMessageInEveryLanguage()
{
    QFETCH(int, language);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", shipped()));
    QVERIFY(folder.write("lang.ini", langIniOf(language)));
    const Catalogue catalogue(folder.path());

    const QList<QByteArray> lines = shipped().split('\n');
    const QList<int> numbers = messageNumbers();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const QString text = catalogue.lit_message(qint16(n));
        const QString line = kel::test::windows1252(lines[4 * i + language].chopped(1));
        QCOMPARE(text, line);
        QVERIFY(text != QStringLiteral("Message N°") + QString::number(n));
        QVERIFY(text != QStringLiteral("Mess N°") + QString::number(n));
    }
    // Each language has its own words for the windows: a line copied into
    // the wrong place would show up as a French text in another language.
    if (language != 1)
        QVERIFY(catalogue.lit_message(kel::message::languageMenu) != QString::fromUtf16(kFrench[1]));
    // A number between the groups, or beyond the last, is no message.
    for (int n = 1; n <= numbers.last() + 1; ++n)
        if (!numbers.contains(n))
            QCOMPARE(catalogue.lit_message(qint16(n)), QStringLiteral("Mess N°") + QString::number(n));
}

// Every number the program looks up by name stands in the catalogue with a
// text in each of the three languages, and the names cover every entry the
// catalogue ships.
void TestShippedCatalogue::everyNamedMessageHasItsThreeTexts()
{
    QList<int> named;
    for (const qint16 n : kel::message::all)
        named << n;
    QCOMPARE(named, messageNumbers());
    for (int language = 1; language <= 3; ++language) {
        ProgramFolder folder(ProgramFolder::NoFiles);
        QVERIFY(folder.write("mess.txt", shipped()));
        QVERIFY(folder.write("lang.ini", langIniOf(language)));
        const Catalogue catalogue(folder.path());
        for (const qint16 n : kel::message::all) {
            const QString text = catalogue.lit_message(n);
            const QString where = QStringLiteral("message %1, language %2").arg(n).arg(language);
            QVERIFY2(!text.isEmpty(), qPrintable(where));
            QVERIFY2(text != QStringLiteral("Mess N°") + QString::number(n), qPrintable(where));
        }
    }
}

void TestShippedCatalogue::frenchWindowTexts()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", shipped()));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    const Catalogue catalogue(folder.path());
    using namespace kel::message;
    for (int n = splashTitle; n <= aboutMenu; ++n)
        QCOMPARE(catalogue.lit_message(qint16(n)), QString::fromUtf16(kFrench[n - splashTitle]));
    for (int n = sheetMenu; n <= sheetNotWritten; ++n)
        QCOMPARE(catalogue.lit_message(qint16(n)), QString::fromUtf16(kFrenchSheetMenu[n - sheetMenu]));
    for (int n = editMenu; n <= redoStep; ++n)
        QCOMPARE(catalogue.lit_message(qint16(n)), QString::fromUtf16(kFrenchEditMenu[n - editMenu]));
}

void TestShippedCatalogue::failureReasons_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("noSpace");
    QTest::newRow("French") << 1 << QStringLiteral("plus de place sur le disque");
    QTest::newRow("English") << 2 << QStringLiteral("no space left on the disk");
    QTest::newRow("German") << 3 << QStringLiteral("kein Platz mehr auf dem Datenträger");
}

// Each kind of failure has a reason of its own in each language, and the
// reason follows the language in effect.
void TestShippedCatalogue::failureReasons()
{
    using kel::FailureKind;
    QFETCH(int, language);
    QFETCH(QString, noSpace);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", shipped()));
    QVERIFY(folder.write("lang.ini", langIniOf(language)));
    const Catalogue catalogue(folder.path());
    QCOMPARE(kel::failureText(catalogue, FailureKind::NoSpace), noSpace);
    QStringList reasons;
    for (int kind = int(FailureKind::NoSpace); kind <= int(FailureKind::Other); ++kind) {
        const QString reason = kel::failureText(catalogue, FailureKind(kind));
        QVERIFY2(!reason.startsWith(QStringLiteral("Mess")), qPrintable(reason));
        QVERIFY2(!reasons.contains(reason), qPrintable(reason));
        reasons << reason;
    }
    QCOMPARE(kel::failureText(catalogue, kel::failureOfErrno(kel::test::noSpaceError())), noSpace);
    QCOMPARE(kel::failureText(catalogue, kel::failureOfErrno(0)),
             kel::failureText(catalogue, FailureKind::Other));
}

void TestShippedCatalogue::wording_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    // Over the cost columns, beside "Gewählter Wert" and "Endwert": what the
    // slots cost, not a value.
    QTest::newRow("German 9") << 3 << int(kel::message::costHeading) << QStringLiteral("Kosten");
    // The menu-bar item that opens the about window: "Über" alone is a
    // preposition waiting for its object.
    QTest::newRow("German 50") << 3 << int(kel::message::aboutMenu) << QStringLiteral("Über Kelvandor");
    // A step may leave the range at either end: above 14 or the social
    // maximum, below the profession's minimum.
    QTest::newRow("English 54") << 2 << int(kel::message::valueOutOfRange)
                                << QStringLiteral("This attribute must stay within its allowed range.");
    QTest::newRow("German 54") << 3 << int(kel::message::valueOutOfRange)
                               << QStringLiteral("Diese Eigenschaft muss im erlaubten Bereich bleiben.");
    // The edit items name their step where the catalogue puts %1.
    QTest::newRow("English 104") << 2 << int(kel::message::undoStep) << QStringLiteral("Undo: %1");
    QTest::newRow("German 101") << 3 << int(kel::message::editMenu) << QStringLiteral("Bearbeiten");
    QTest::newRow("German 105") << 3 << int(kel::message::redoStep) << QStringLiteral("Wiederholen: %1");
    // A label before its value, as each language sets it: French puts a
    // space before the colon, as the window's own captions do.
    QTest::newRow("French 121") << 1 << int(kel::message::labelledValue) << QStringLiteral("%1 : %2");
    QTest::newRow("English 121") << 2 << int(kel::message::labelledValue) << QStringLiteral("%1: %2");
    QTest::newRow("German 122") << 3 << int(kel::message::pageNumber) << QStringLiteral("Seite %1 von %2");
    QTest::newRow("English 55")
        << 2 << int(kel::message::acrobatValues) << QStringLiteral("An acrobat must keep Dexterity or Agility at 13 or more.");
    QTest::newRow("German 55") << 3 << int(kel::message::acrobatValues)
                               << QStringLiteral("Bei einem Gaukler muss Geschick oder Gewandtheit "
                                                 "mindestens 13 betragen.");
}

void TestShippedCatalogue::wording()
{
    QFETCH(int, language);
    QFETCH(int, n);
    QFETCH(QString, text);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", shipped()));
    QVERIFY(folder.write("lang.ini", langIniOf(language)));
    QCOMPARE(Catalogue(folder.path()).lit_message(qint16(n)), text);
}

QTEST_GUILESS_MAIN(TestShippedCatalogue)
#include "test_shipped_catalogue.moc"
