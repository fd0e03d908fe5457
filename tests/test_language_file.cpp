// lang.ini: reading its first item as a language number or as text, writing
// a new choice without ever leaving a damaged file, and the error text shown
// when the choice cannot be saved.

#include "catalogue.h"
#include "catalogue_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <climits>

using kel::Catalogue;
using kel::test::CatalogueFolder;
using kel::test::readFile;

using OptionalInt = std::optional<int>;
using OptionalText = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalInt)
Q_DECLARE_METATYPE(OptionalText)

namespace {

// Gives back the write permission taken for a test, so the temporary
// folder can be removed whatever the outcome.
struct PermissionsRestorer {
    QString path;
    QFileDevice::Permissions saved;
    explicit PermissionsRestorer(QString p) : path(std::move(p)), saved(QFile::permissions(path)) {}
    ~PermissionsRestorer() { QFile::setPermissions(path, saved); }
};

const QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    void numero_langue_data();
    void numero_langue();
    void premier_element_langue_data();
    void premier_element_langue();
    void writesTheDigitAndCrLf_data();
    void writesTheDigitAndCrLf();
    void writtenChoiceIsReadByTheNextLookup();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeIntoMissingFolderFails();
    void errorText_data();
    void errorText();
};

void TestLanguageFile::numero_langue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OptionalInt>("expected");

    const OptionalInt failure;
    QTest::newRow("2") << QByteArray("2\r\n") << OptionalInt(2);
    QTest::newRow("0") << QByteArray("0\r\n") << OptionalInt(0);
    QTest::newRow("a word") << QByteArray("deux\r\n") << failure;
    QTest::newRow("an empty line") << QByteArray("\r\n") << OptionalInt(0);
    QTest::newRow("blanks only") << QByteArray(" \t \r\n") << OptionalInt(0);
    QTest::newRow("no character at all") << QByteArray() << failure;
    QTest::newRow(" 3 , x") << QByteArray(" 3 , x\r\n") << OptionalInt(3);
    QTest::newRow("2,5") << QByteArray("2,5\r\n") << OptionalInt(2);
    QTest::newRow("a leading comma") << QByteArray(",2\r\n") << OptionalInt(0);
    QTest::newRow("no line end") << QByteArray("3") << OptionalInt(3);
    QTest::newRow("LF only") << QByteArray("3\n") << OptionalInt(3);
    QTest::newRow("only the first line counts") << QByteArray("1\r\n3\r\n") << OptionalInt(1);
    QTest::newRow("a second line is not read into an empty first")
        << QByteArray("\r\n2\r\n") << OptionalInt(0);
    QTest::newRow("leading zeros") << QByteArray("003\r\n") << OptionalInt(3);
    QTest::newRow("signs") << QByteArray("-1\r\n") << OptionalInt(-1);
    QTest::newRow("plus sign") << QByteArray("+2\r\n") << OptionalInt(2);
    QTest::newRow("digits then letters") << QByteArray("2x\r\n") << failure;
    QTest::newRow("two numbers") << QByteArray("2 3\r\n") << failure;
    QTest::newRow("decimal point") << QByteArray("2.0\r\n") << failure;
    QTest::newRow("beyond the int range saturates")
        << QByteArray("99999999999999999999999\r\n") << OptionalInt(INT_MAX);
    QTest::newRow("below the int range saturates")
        << QByteArray("-99999999999\r\n") << OptionalInt(INT_MIN);
    QTest::newRow("binary") << QByteArray("\x00\x01\xff", 3) << failure;

    // A UTF-8 byte-order mark is skipped, at the very start only.
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("a byte-order mark before 2") << bom + "2\r\n" << OptionalInt(2);
    QTest::newRow("a byte-order mark, blanks and a second item") << bom + " 3 ,x\r\n" << OptionalInt(3);
    QTest::newRow("a byte-order mark alone") << bom << failure;
    QTest::newRow("a byte-order mark and an empty line") << bom + "\r\n" << OptionalInt(0);
    QTest::newRow("a byte-order mark after the digit") << "2" + bom + "\r\n" << failure;
    QTest::newRow("a byte-order mark after blanks") << " " + bom + "2\r\n" << failure;
    QTest::newRow("two byte-order marks") << bom + bom + "2\r\n" << failure;
    QTest::newRow("part of a byte-order mark") << QByteArray("\xEF\xBB" "2\r\n") << failure;
    QTest::newRow("a UTF-16 byte-order mark") << QByteArray("\xFF\xFE" "2\0\r\0\n\0", 8) << failure;
}

void TestLanguageFile::numero_langue()
{
    QFETCH(QByteArray, content);
    QFETCH(OptionalInt, expected);
    QCOMPARE(kel::numero_langue(content), expected);
}

void TestLanguageFile::premier_element_langue_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OptionalText>("expected");

    QTest::newRow("2") << true << QByteArray("2\r\n") << OptionalText(QStringLiteral("2"));
    QTest::newRow("blanks and a second item") << true << QByteArray(" 3 , x\r\n") << OptionalText(QStringLiteral("3"));
    QTest::newRow("a word") << true << QByteArray(" deux \r\n") << OptionalText(QStringLiteral("deux"));
    QTest::newRow("inner blanks kept") << true << QByteArray("1 2\r\n") << OptionalText(QStringLiteral("1 2"));
    QTest::newRow("an empty line") << true << QByteArray("\r\n") << OptionalText(QString());
    QTest::newRow("Windows-1252") << true << QByteArray("fran\xe7" "ais\r\n") << OptionalText(QStringLiteral("français"));
    QTest::newRow("a long item is cut at 256 bytes")
        << true << QByteArray(1000, '1') << OptionalText(QString(256, QLatin1Char('1')));
    QTest::newRow("no character at all") << true << QByteArray() << OptionalText();
    QTest::newRow("no file") << false << QByteArray() << OptionalText();
    QTest::newRow("a byte-order mark before 3")
        << true << QByteArray("\xEF\xBB\xBF" "3\r\n") << OptionalText(QStringLiteral("3"));
    QTest::newRow("a byte-order mark alone") << true << QByteArray("\xEF\xBB\xBF") << OptionalText();
}

void TestLanguageFile::premier_element_langue()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(OptionalText, expected);
    CatalogueFolder folder;
    if (exists)
        QVERIFY(folder.setLanguage(content));
    QCOMPARE(Catalogue(folder.path()).premier_element_langue(), expected);
}

void TestLanguageFile::writesTheDigitAndCrLf_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new file") << false << QByteArray() << 2 << QByteArray("2\r\n");
    QTest::newRow("replaces a longer file")
        << true << QByteArray("1,and much more text\r\nsecond line\r\n") << 3 << QByteArray("3\r\n");
    QTest::newRow("same language again") << true << QByteArray("1\r\n") << 1 << QByteArray("1\r\n");
}

void TestLanguageFile::writesTheDigitAndCrLf()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(int, language);
    QFETCH(QByteArray, expected);

    CatalogueFolder folder;
    if (exists)
        QVERIFY(folder.setLanguage(before));
    QCOMPARE(Catalogue(folder.path()).ecrit_langue(language), OptionalText());
    QCOMPARE(readFile(folder.file("lang.ini")), expected);
    // Nothing but lang.ini is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("lang.ini")});
}

void TestLanguageFile::writtenChoiceIsReadByTheNextLookup()
{
    CatalogueFolder folder;
    QVERIFY(folder.setCatalogue("8\r\nhuit\r\neight\r\nacht\r\n"));
    const Catalogue catalogue(folder.path());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("Mess N°8"));
    QCOMPARE(catalogue.ecrit_langue(3), OptionalText());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("acht"));
    QCOMPARE(catalogue.ecrit_langue(2), OptionalText());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));
}

void TestLanguageFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    // The obstacles hold for every user, a privileged one included.
    QTest::newRow("read-only folder") << QStringLiteral("folder");
    QTest::newRow("read-only lang.ini") << QStringLiteral("file");
    QTest::newRow("a folder in the place of lang.ini") << QStringLiteral("directory");
}

void TestLanguageFile::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, obstacle);
    CatalogueFolder folder;
    const QString lang = folder.file("lang.ini");
    const QByteArray old = "1\r\n";
    std::optional<PermissionsRestorer> restore;
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lang.ini")));
        QVERIFY(kel::test::writeFile(lang + QStringLiteral("/inside"), old));
    } else {
        QVERIFY(folder.setLanguage(old));
        const QString target = obstacle == QLatin1String("folder") ? folder.path() : lang;
        restore.emplace(target);
        QVERIFY(QFile::setPermissions(target, obstacle == QLatin1String("folder")
                                                   ? kReadOnly
                                                   : QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }

    const OptionalText reason = Catalogue(folder.path()).ecrit_langue(2);
    QVERIFY(reason.has_value());
    QVERIFY(!reason->trimmed().isEmpty());

    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QFileInfo(lang).isDir());
        QCOMPARE(readFile(lang + QStringLiteral("/inside")), old);
    } else {
        QCOMPARE(readFile(lang), old);
    }
    restore.reset();
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("lang.ini")});
}

void TestLanguageFile::writeIntoMissingFolderFails()
{
    CatalogueFolder folder;
    const OptionalText reason = Catalogue(folder.file("gone")).ecrit_langue(2);
    QVERIFY(reason.has_value());
    QVERIFY(!reason->isEmpty());
    QVERIFY(!QFileInfo::exists(folder.file("gone")));
}

void TestLanguageFile::errorText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("start");
    const QString fr = QStringLiteral("Le choix de la langue n'a pas pu être enregistré.");
    QTest::newRow("French") << 1 << fr;
    QTest::newRow("English") << 2 << QStringLiteral("The language choice could not be saved.");
    QTest::newRow("German") << 3 << QStringLiteral("Die Sprachwahl konnte nicht gespeichert werden.");
    QTest::newRow("no language in effect") << 0 << fr;
    QTest::newRow("unknown language") << 7 << fr;
}

void TestLanguageFile::errorText()
{
    QFETCH(int, language);
    QFETCH(QString, start);
    const QString reason = QStringLiteral("Permission denied");
    const QString text = kel::texte_erreur_langue(language, reason);
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY2(text.endsWith(reason), qPrintable(text));
    QCOMPARE(kel::texte_erreur_langue(language, QString()), start);
}

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "test_language_file.moc"
