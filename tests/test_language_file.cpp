// SPDX-License-Identifier: GPL-3.0-or-later
// lang.ini: reading its first item as a language number or as text; which
// file is in effect, the user's own or the one beside the program; writing
// a new choice without ever leaving a damaged file, through links, and into
// the user's own file where the program's cannot be replaced; and the error
// text shown when the choice cannot be saved.

#include "texts/catalogue.h"
#include "program_folder.h"
#include "folder_state.h"
#include "damaged_folder.h"
#include "written_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <filesystem>

using kel::Catalogue;
using kel::test::ProgramFolder;
using kel::test::folderEntries;
using kel::test::readFile;
using kel::test::writeFile;

using kel::LanguageObstacle;
using kel::test::folderState;
using kel::ProgramFiles;
using Obstacles = QList<LanguageObstacle>;

using OptionalInt = std::optional<int>;
using OptionalText = std::optional<QString>;
// Checks how a language choice is read and written through Catalogue, on temporary folders that
// stand for the program's own and the user's. Where a test has a data function of the same name,
// it runs once per row of that table; the metatypes here let optional values travel in the
// columns. The writing tests mostly put files and obstacles in place, take a folderState, call
// ecrit_langue, then compare the obstacles returned, the bytes written and the folders that must
// not change. Environment variables are shared by the whole process: a Catalogue has to be built
// while the wanted value is set, and the old value is put back.
Q_DECLARE_METATYPE(OptionalInt)
Q_DECLARE_METATYPE(OptionalText)

namespace kel {
// How QCOMPARE shows an obstacle.
char *toString(const LanguageObstacle &o)
{
    // QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the
    // namespace of LanguageObstacle. The text comes from QTest::toString, which allocates it;
    // QCOMPARE frees it after printing. Kind and cause show as the numbers of their enumerators.
    return QTest::toString(
        QStringLiteral("{kind %1, %2, cause %3}").arg(int(o.kind)).arg(o.path).arg(int(o.cause)));
}
} // namespace kel

namespace {

// Gives back the write permission taken for a test, so the temporary
// folder can be removed whatever the outcome.
struct PermissionsRestorer {
    // Must stay declared before saved: members are initialised in the order of declaration, and
    // saved is read with the member path, the parameter having been moved from by then.
    QString path;
    QFileDevice::Permissions saved;
    // The permissions are read here, so the object has to be made before the test takes any away.
    // Made afterwards, it would save the reduced ones and give those back.
    explicit PermissionsRestorer(QString p) : path(std::move(p)), saved(QFile::permissions(path)) {}
    // Runs on an early return too, which is how a failed QVERIFY or QCOMPARE leaves a test.
    // Declared after the temporary folder it serves, a restorer is destroyed before it, so the
    // folder is writable again when it is removed.
    ~PermissionsRestorer() { QFile::setPermissions(path, saved); }
};

// The execute bits stay: without them a folder could not be entered, and its files could not be
// read either. Only writing is taken away.
const QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::ExeOther;

// `folder` made kReadOnly; where a read-only folder is still written
// (Windows), the case is skipped.
bool makeFolderReadOnly(const QString &folder) { return kel::test::makeReadOnly(folder, kReadOnly); }

// One message, number 8, followed by its French, English and German texts. The text returned for 8
// therefore tells which language is in effect: huit for 1, eight for 2, acht for 3.
const QByteArray kSmallCatalogue = "8\r\nhuit\r\neight\r\nacht\r\n";

} // namespace

// QTest calls the private slots in the order declared, and a slot whose name ends in _data fills
// the table for the slot it is named after. Renaming one of a pair without the other leaves the
// test with no rows to fetch from.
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
    void fullDiskKeepsTheOldFile();
    void writeIntoMissingFolderFails_data();
    void writeIntoMissingFolderFails();
    void userFileLocation_data();
    void userFileLocation();
    void userFileIsInEffect();
    void linksOfAnotherUser_data();
    void linksOfAnotherUser();
    void anotherUsersLinkAsTheUsersFolder();
    void userFileThatCannotBeExamined_data();
    void userFileThatCannotBeExamined();
    void administratorsDefaultIsNeverRewritten_data();
    void administratorsDefaultIsNeverRewritten();
    void userFileThatCannotBeRead_data();
    void userFileThatCannotBeRead();
    void userFileFoldersAreMadeForTheirOwner();
    void linksAreFollowed_data();
    void linksAreFollowed();
    void errorText_data();
    void errorText();
    void errorTextNamesBothFiles();
};

// The item is what stands before the first comma of the first line, blanks trimmed, and the whole
// of it must be a number. So " 3 , x" is cut to " 3 " and gives 3, while ",2" is cut to nothing
// and gives 0.
void TestLanguageFile::numero_langue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OptionalInt>("expected");

    // Holds no value, which is not the same as holding 0: a caller must be able to tell a file
    // with no usable number from one that says 0.
    const OptionalInt failure;
    QTest::newRow("2") << QByteArray("2\r\n") << OptionalInt(2);
    QTest::newRow("0") << QByteArray("0\r\n") << OptionalInt(0);
    QTest::newRow("a word") << QByteArray("deux\r\n") << failure;
    // A line that is there but empty counts as 0. With not a single byte in the file, as in the
    // row "no character at all", there is no item and the answer is a failure.
    QTest::newRow("an empty line") << QByteArray("\r\n") << OptionalInt(0);
    QTest::newRow("blanks only") << QByteArray(" \t \r\n") << OptionalInt(0);
    QTest::newRow("no character at all") << QByteArray() << failure;
    QTest::newRow(" 3 , x") << QByteArray(" 3 , x\r\n") << OptionalInt(3);
    // The comma ends the item rather than marking a decimal, so 2 is read and 5 is ignored. In
    // "2.0" the point belongs to the item, which is then no whole number and fails.
    QTest::newRow("2,5") << QByteArray("2,5\r\n") << OptionalInt(2);
    QTest::newRow("a leading comma") << QByteArray(",2\r\n") << OptionalInt(0);
    QTest::newRow("no line end") << QByteArray("3") << OptionalInt(3);
    QTest::newRow("LF only") << QByteArray("3\n") << OptionalInt(3);
    QTest::newRow("only the first line counts") << QByteArray("1\r\n3\r\n") << OptionalInt(1);
    // An empty first line is a complete answer, 0. A reader that skipped line ends as mere blanks
    // would go on to the 2 below.
    QTest::newRow("a second line is not read into an empty first")
        << QByteArray("\r\n2\r\n") << OptionalInt(0);
    QTest::newRow("leading zeros") << QByteArray("003\r\n") << OptionalInt(3);
    QTest::newRow("signs") << QByteArray("-1\r\n") << OptionalInt(-1);
    QTest::newRow("plus sign") << QByteArray("+2\r\n") << OptionalInt(2);
    QTest::newRow("digits then letters") << QByteArray("2x\r\n") << failure;
    QTest::newRow("two numbers") << QByteArray("2 3\r\n") << failure;
    QTest::newRow("decimal point") << QByteArray("2.0\r\n") << failure;
    // Digits alone are a number however long, so the value is held at the end of the int range
    // instead of failing as a word does.
    QTest::newRow("beyond the int range saturates")
        << QByteArray("99999999999999999999999\r\n") << OptionalInt(INT_MAX);
    QTest::newRow("below the int range saturates")
        << QByteArray("-99999999999\r\n") << OptionalInt(INT_MIN);
    // The length is given because the first byte is zero. Taken as a C string the content would be
    // empty, and the row would pass without trying any of these bytes.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff", 3) << failure;

    // A UTF-8 byte-order mark is skipped, at the very start only.
    const QByteArray bom = "\xEF\xBB\xBF";
    // Three bytes are skipped, then the usual rules apply to the rest, here "2" and a line end.
    QTest::newRow("a byte-order mark before 2") << bom + "2\r\n" << OptionalInt(2);
    QTest::newRow("a byte-order mark, blanks and a second item") << bom + " 3 ,x\r\n" << OptionalInt(3);
    // Once the mark is skipped nothing is left, so this is the same case as an empty file and not
    // that of an empty line, which the next row shows to be 0.
    QTest::newRow("a byte-order mark alone") << bom << failure;
    QTest::newRow("a byte-order mark and an empty line") << bom + "\r\n" << OptionalInt(0);
    QTest::newRow("a byte-order mark after the digit") << "2" + bom + "\r\n" << failure;
    QTest::newRow("a byte-order mark after blanks") << " " + bom + "2\r\n" << failure;
    // One mark is skipped, not a run of them: the second becomes part of the item, which is then
    // no number.
    QTest::newRow("two byte-order marks") << bom + bom + "2\r\n" << failure;
    // The literal is split because a hexadecimal escape takes every hex digit that follows;
    // joined, the 2 would be read as part of \xBB.
    QTest::newRow("part of a byte-order mark") << QByteArray("\xEF\xBB" "2\r\n") << failure;
    // Eight bytes: two of the mark, then 2, CR and LF with a zero byte after each. The explicit
    // length carries the zero bytes, at the first of which a C string would end.
    QTest::newRow("a UTF-16 byte-order mark") << QByteArray("\xFF\xFE" "2\0\r\0\n\0", 8) << failure;
}

void TestLanguageFile::numero_langue()
{
    QFETCH(QByteArray, content);
    QFETCH(OptionalInt, expected);
    // Compares the optionals themselves, so a row expecting a failure does not pass on 0, nor a
    // row expecting 0 on a failure.
    QCOMPARE(kel::numero_langue(content), expected);
}

// The same first item, but as text and without the demand that it be a number: "deux" and "1 2",
// which numero_langue refuses, come back as they stand between the outer blanks.
void TestLanguageFile::premier_element_langue_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OptionalText>("expected");

    QTest::newRow("2") << true << QByteArray("2\r\n") << OptionalText(QStringLiteral("2"));
    QTest::newRow("blanks and a second item") << true << QByteArray(" 3 , x\r\n") << OptionalText(QStringLiteral("3"));
    QTest::newRow("a word") << true << QByteArray(" deux \r\n") << OptionalText(QStringLiteral("deux"));
    QTest::newRow("inner blanks kept") << true << QByteArray("1 2\r\n") << OptionalText(QStringLiteral("1 2"));
    // An optional that holds an empty text, as against OptionalText() further down, which holds
    // nothing. The line exists, so there is an item, and it is empty.
    QTest::newRow("an empty line") << true << QByteArray("\r\n") << OptionalText(QString());
    // Byte E7 is ç in Windows-1252 and would not be valid UTF-8 here, which fixes the encoding the
    // item is decoded with. The literal is split because the a after it is a hex digit and would
    // join the escape.
    QTest::newRow("Windows-1252") << true << QByteArray("fran\xe7" "ais\r\n") << OptionalText(QStringLiteral("français"));
    // 1000 digits without a line end go in and 256 come out: a file of any size yields an item of
    // bounded length.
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
    // Starts without lang.ini. Only a row with exists set writes one, which keeps "no file" apart
    // from a file of no bytes, although both must give no item.
    ProgramFolder folder(ProgramFolder::NoFiles);
    if (exists)
        QVERIFY(folder.write("lang.ini", content));
    QCOMPARE(Catalogue(folder.path()).premier_element_langue(), expected);
}

// The result is the digit and CR LF whatever was there before, so a row states the bytes of the
// whole file and not just its first item.
void TestLanguageFile::writesTheDigitAndCrLf_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new file") << false << QByteArray() << 2 << QByteArray("2\r\n");
    // The old content is much longer than the three bytes that replace it. Written over the start
    // without cutting the rest, the file would keep the tail of the old text and differ from what
    // is expected.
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

    ProgramFolder folder(ProgramFolder::NoFiles);
    if (exists)
        QVERIFY(folder.write("lang.ini", before));
    // An empty list of obstacles is how ecrit_langue reports success; otherwise there is an entry
    // for each place that could not be written.
    QCOMPARE(Catalogue(folder.path()).ecrit_langue(language), Obstacles());
    QCOMPARE(readFile(folder.file("lang.ini")), expected);
    // Nothing but lang.ini is left behind, and the user's folder stays empty
    // while the program's own file can be written.
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("lang.ini")});
    QCOMPARE(folderEntries(folder.config().path()), QStringList());
}

// One catalogue object serves all the lookups, and each must see the choice written just before
// it. A language number remembered from an earlier lookup would make the second or third
// comparison fail.
void TestLanguageFile::writtenChoiceIsReadByTheNextLookup()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    const Catalogue catalogue(folder.path());
    // There is no lang.ini yet, hence no language to choose a text by, and the answer is the
    // substitute text made from the message number, although the catalogue does hold message 8.
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("Mess N°8"));
    QCOMPARE(catalogue.ecrit_langue(3), Obstacles());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("acht"));
    QCOMPARE(catalogue.ecrit_langue(2), Obstacles());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));
}

void TestLanguageFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("userFolderWritable");
    QTest::addColumn<int>("kind");  // what stood in the way beside the program
    // The obstacles hold for every user, a privileged one included.
    const struct {
        // The first string goes into the row's title, the second is the key the test branches on.
        // A key that no branch there knows is treated as "file", so a new obstacle needs a branch
        // of its own as well as a line here.
        const char *name, *obstacle;
        LanguageObstacle::Kind kind;
    } obstacles[] = {
        {"read-only folder", "folder", LanguageObstacle::ReadOnlyFolder},
        {"read-only lang.ini", "file", LanguageObstacle::ReadOnlyFile},
        {"a folder in the place of lang.ini", "directory", LanguageObstacle::FolderInPlace},
        {"lang.ini a named pipe", "pipe", LanguageObstacle::NotRegularFile},
        {"lang.ini a link to itself", "loop", LanguageObstacle::NotRegularFile},
        {"lang.ini a link that leads nowhere", "dangling", LanguageObstacle::NotRegularFile},
        // As a package installs it: a link to the administrator's file.
        {"lang.ini a link to a read-only file in a read-only folder", "link",
         LanguageObstacle::ReadOnlyFile},
    };
    // Each obstacle gives two rows, one where the choice can still go to the user's own file and
    // one where that way is closed too. The kind matters in the second only: in the first the
    // choice is saved and no obstacle is returned.
    for (const auto &o : obstacles) {
        QTest::addRow("%s, the user's own file made", o.name)
            << QString::fromLatin1(o.obstacle) << true << int(o.kind);
        QTest::addRow("%s, the user's folder read-only", o.name)
            << QString::fromLatin1(o.obstacle) << false << int(o.kind);
    }
}

// Puts one obstacle in the way of the program's lang.ini, closes the user's folder as well if the
// row says so, then asks for language 2. The old choice is 1, so huit after the call would mean
// that nothing changed and eight that the new choice is read.
void TestLanguageFile::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, userFolderWritable);
    QFETCH(int, kind);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QTemporaryDir elsewhere;  // the administrator's folder, for the link
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    const QString lang = folder.file("lang.ini");
    const QByteArray old = "1\r\n";
    QString obstructed = lang;  // what the obstacle names
    // Empty until a branch fills the ones it needs. They are declared after both temporary folders
    // and so are destroyed first, giving the permissions back before the folders are removed.
    std::optional<PermissionsRestorer> restoreTarget, restoreFolder, restoreConfig;
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lang.ini")));
        // With a file inside, the comparison of folder states below also shows that the folder
        // standing in the way kept its contents.
        QVERIFY(kel::test::writeFile(lang + QStringLiteral("/inside"), old));
    } else if (obstacle == QLatin1String("pipe")) {
        // Opening a named pipe to read blocks until a writer comes, and none does here. The kind
        // of file has to be found out before it is opened, or this row would hang instead of
        // failing.
        KEL_PREPARE(kel::test::makeFifo(lang, 0644));
    } else if (obstacle == QLatin1String("loop")) {
        // The link names itself, so following it never reaches a file; the system gives up with an
        // error, and a loop resolving links by hand needs a limit of its own.
        KEL_PREPARE(kel::test::makeLink(lang, lang));
    } else if (obstacle == QLatin1String("dangling")) {
        // The missing target would lie in the program's folder. Were the choice written through
        // the link, gone.ini would appear there and the folder states would differ.
        KEL_PREPARE(kel::test::makeLink(folder.file("gone.ini"), lang));
    } else if (obstacle == QLatin1String("link")) {
        const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("lang.ini"));
        QVERIFY(kel::test::writeFile(target, old));
        KEL_PREPARE(kel::test::makeLink(target, lang));
        // Both restorers are filled before the modes change below, since they save what they find
        // at that moment.
        restoreTarget.emplace(target);
        restoreFolder.emplace(elsewhere.path());
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
        KEL_PREPARE(makeFolderReadOnly(elsewhere.path()));
        // The obstacle has to name the file at the end of the link, the one that is really
        // read-only, and not the link the program started from.
        obstructed = target;
    } else {
        QVERIFY(folder.write("lang.ini", old));
        // One branch for two rows. With the whole folder read-only, the folder is named. With only
        // lang.ini read-only, its folder would still accept a new file under that name, so the
        // file's own mode has to be respected for the row to pass.
        const bool wholeFolder = obstacle == QLatin1String("folder");
        const QString target = wholeFolder ? folder.path() : lang;
        restoreFolder.emplace(target);
        if (wholeFolder)
            KEL_PREPARE(makeFolderReadOnly(target));
        else
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        if (wholeFolder)
            obstructed = folder.path();
    }
    if (!userFolderWritable) {
        restoreConfig.emplace(folder.config().path());
        KEL_PREPARE(makeFolderReadOnly(folder.config().path()));
    }
    // Taken after the last change to the modes: a state recorded earlier could differ because of
    // the preparation and not because of the call.
    const QStringList programBefore = folderState(folder.path());
    const QStringList elsewhereBefore = folderState(elsewhere.path());

    const Catalogue catalogue(folder.path());
    const Obstacles got = catalogue.ecrit_langue(2);

    // The program's folder and the administrator's are left byte for byte.
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(folderState(elsewhere.path()), elsewhereBefore);
    if (userFolderWritable) {
        // The choice is the user's own, and in effect at once.
        QCOMPARE(got, Obstacles());
        QCOMPARE(readFile(folder.config().languageFile()), QByteArray("2\r\n"));
        QCOMPARE(catalogue.langPathInEffect(), folder.config().languageFile());
        QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));
        // The user's folder was made by this call and holds lang.ini alone, so no file used on the
        // way to writing it is left beside it.
        QCOMPARE(folderEntries(QFileInfo(folder.config().languageFile()).path()),
                 QStringList{QStringLiteral("lang.ini")});
    } else {
        const QString userFolder = QFileInfo(folder.config().languageFile()).path();
        // The order is that of the attempts: first what stood beside the program, then what
        // stopped the user's own file. The second names the kelvandor folder that could not be
        // made, not the lang.ini meant to go in it.
        QCOMPARE(got, (Obstacles{{LanguageObstacle::Kind(kind), obstructed},
                                 {LanguageObstacle::FolderNotCreated, userFolder}}));
        QCOMPARE(folderEntries(folder.config().path()), QStringList());
        // A failed choice leaves no user's file, so the path in effect is still the program's,
        // even where that is a pipe or a link to nothing.
        QCOMPARE(catalogue.langPathInEffect(), lang);
    }
}

// A disk with no room left, as a file size limit of nothing makes it for
// this process whoever runs it: nothing of the choice reaches a file.
void TestLanguageFile::fullDiskKeepsTheOldFile()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    const QStringList programBefore = folderState(folder.path());
    const Catalogue catalogue(folder.path());

    Obstacles got;
    {
        // Limited to this block because the limit holds for the whole process: QTest's own report
        // may go to a file too, and would be refused like the choice. The result is carried out of
        // the block and checked once the limit is gone.
        const kel::test::FileSizeLimit full(0);
        KEL_PREPARE(full.ok());
        got = catalogue.ecrit_langue(2);
    }

    // Named as what it is, not as a write that failed for no reason.
    QCOMPARE(got, (Obstacles{{LanguageObstacle::WriteFailed, folder.file("lang.ini"),
                              kel::FailureKind::NoSpace},
                             {LanguageObstacle::WriteFailed, folder.config().languageFile(),
                              kel::FailureKind::NoSpace}}));
    QCOMPARE(folderState(folder.path()), programBefore);
    // The user's folder had to exist before a write into it could fail, yet none remains: a failed
    // choice does not leave an empty kelvandor folder behind.
    QCOMPARE(folderEntries(folder.config().path()), QStringList());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("huit"));
}

void TestLanguageFile::writeIntoMissingFolderFails_data()
{
    QTest::addColumn<bool>("userFolderWritable");
    QTest::newRow("the user's own file made") << true;
    QTest::newRow("the user's folder read-only") << false;
}

// The catalogue is given a folder that does not exist. The choice may make the user's folder but
// not the program's, since a missing program folder is an obstacle to report and not something to
// repair.
void TestLanguageFile::writeIntoMissingFolderFails()
{
    QFETCH(bool, userFolderWritable);
    ProgramFolder folder(ProgramFolder::NoFiles);
    std::optional<PermissionsRestorer> restoreConfig;
    if (!userFolderWritable) {
        restoreConfig.emplace(folder.config().path());
        KEL_PREPARE(makeFolderReadOnly(folder.config().path()));
    }
    const Obstacles got = Catalogue(folder.file("gone")).ecrit_langue(2);
    // The program's folder is never made.
    QVERIFY(!QFileInfo::exists(folder.file("gone")));
    if (userFolderWritable) {
        QCOMPARE(got, Obstacles());
        QCOMPARE(readFile(folder.config().languageFile()), QByteArray("2\r\n"));
    } else {
        QCOMPARE(got.size(), 2);
        // Reported as a missing folder, by the folder's own path, and not as a write to lang.ini
        // that failed.
        QCOMPARE(got[0], (LanguageObstacle{LanguageObstacle::MissingFolder, folder.file("gone")}));
        QCOMPARE(got[1].kind, LanguageObstacle::FolderNotCreated);
        QCOMPARE(folderEntries(folder.config().path()), QStringList());
    }
}

void TestLanguageFile::userFileLocation_data()
{
    QTest::addColumn<QByteArray>("setting");  // "unset" for no variable at all
    QTest::addColumn<bool>("underHome");       // ~/.config rather than the setting
    QTest::newRow("an absolute folder") << QByteArray("/abs") << false;
    QTest::newRow("unset") << QByteArray("unset") << true;
    QTest::newRow("empty") << QByteArray() << true;
    // Relative to nothing in particular: the current folder is no place to
    // look for a configuration.
    QTest::newRow("a relative folder") << QByteArray("rel/config") << true;
}

void TestLanguageFile::userFileLocation()
{
    QFETCH(QByteArray, setting);
    QFETCH(bool, underHome);
    QTemporaryDir home, absolute;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The table's "/abs" stands for the temporary folder made here, whose name is not known when
    // the rows are written. The other settings are used as they are.
    if (setting == "unset")
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", setting == "/abs" ? QFile::encodeName(absolute.path()) : setting);
    // Only the path is asked for, so the program's folder need not exist. The catalogue has to be
    // made and asked while the variables hold the row's values.
    const QString got = Catalogue(QStringLiteral("/nowhere")).userLangPath();
    // Put back before anything is compared: a failed QCOMPARE returns from the function at once,
    // and the tests after it would run with this test's home folder.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
#ifdef Q_OS_WIN
    // Windows' own place, the user's local application data, which no
    // variable of the environment moves.
    const QString platformBase =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(QDir::isAbsolutePath(platformBase));
#else
    const QString platformBase = home.path() + QStringLiteral("/.config");
#endif
    QCOMPARE(got, (underHome ? platformBase : absolute.path()) + QStringLiteral("/kelvandor/lang.ini"));
}

// Follows one catalogue through the life of the user's file: absent, made, rewritten, deleted. The
// program's file says 1 throughout and the user's 3, then 2, so each text tells which of the two
// was read.
void TestLanguageFile::userFileIsInEffect()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    const Catalogue catalogue(folder.path());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("huit"));

    // Made once the catalogue exists: every lookup looks again.
    QVERIFY(folder.writeUserLangIni("3\r\n"));
    QCOMPARE(catalogue.langPathInEffect(), folder.config().languageFile());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("acht"));
    QCOMPARE(catalogue.premier_element_langue(), OptionalText(QStringLiteral("3")));

    // A choice rewrites the user's file, though the program's could be written.
    const QStringList programBefore = folderState(folder.path());
    QCOMPARE(catalogue.ecrit_langue(2), Obstacles());
    QCOMPARE(readFile(folder.config().languageFile()), QByteArray("2\r\n"));
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));

    // Deleted, the default beside the program is back.
    QVERIFY(QFile::remove(folder.config().languageFile()));
    // Nothing is remembered of the deleted file: the program's lang.ini, untouched by the choice
    // made above, is read again and still says 1.
    QCOMPARE(catalogue.langPathInEffect(), folder.file("lang.ini"));
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("huit"));
}

// linkOurs is about the last link before the target. In the row with two links where it is false,
// the user's own file is still their link, and it is the middle one that belongs to another user.
void TestLanguageFile::linksOfAnotherUser_data()
{
    QTest::addColumn<bool>("linkOurs");
    QTest::addColumn<bool>("targetOurs");
    QTest::addColumn<bool>("twoLinks");  // the user's file links to a link to the target
    QTest::newRow("link and file the user's") << true << true << false;
    QTest::newRow("another user's link") << false << true << false;
    QTest::newRow("a link to another user's file") << true << false << false;
    QTest::newRow("both another user's") << false << false << false;
    QTest::newRow("two links, the user's") << true << true << true;
    QTest::newRow("two links, the second another user's") << false << true << true;
}

// Run with another user's configuration folder (sudo -E), a lang.ini there
// that links elsewhere must not make the choice overwrite what it points at.
void TestLanguageFile::linksOfAnotherUser()
{
    QFETCH(bool, linkOurs);
    QFETCH(bool, targetOurs);
    QFETCH(bool, twoLinks);
    if (!kel::test::runningAsRoot())
        QSKIP("only root can give a link or a file to another user");
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    QTemporaryDir elsewhere;
    // The content is no language line, so a rewrite, even a partial one, is seen in the bytes.
    const QString target = elsewhere.filePath(QStringLiteral("administrators-file"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    // Set outright because the mode of a new file depends on the umask of whoever runs the tests,
    // and the same mode is expected after a successful choice.
    QVERIFY(kel::test::setMode(target, 0644));
    const QString user = folder.config().languageFile();
    QVERIFY(QDir().mkpath(QFileInfo(user).path()));
    // The link that is another user's is the last one on the way.
    const QString middle = elsewhere.filePath(QStringLiteral("middle"));
    // The link whose owner changes. With two links the chain is user, middle, target, and checking
    // the owner of the first link alone would let the choice through.
    const QString foreignLink = twoLinks ? middle : user;
    if (twoLinks) {
        KEL_PREPARE(kel::test::makeLink(target, middle));
        KEL_PREPARE(kel::test::makeLink(middle, user));
    } else {
        KEL_PREPARE(kel::test::makeLink(target, user));
    }
    if (!linkOurs)
        KEL_PREPARE(kel::test::giveToNobody(foreignLink, true));
    if (!targetOurs)
        KEL_PREPARE(kel::test::giveToNobody(target, false));
    // Recorded after the owners have changed and before the catalogue exists, so a difference
    // later comes from the choice.
    const QStringList elsewhereBefore = folderState(elsewhere.path());
    const QStringList userBefore = folderState(folder.config().path());

    const Catalogue catalogue(folder.path());
    // Another user's link still decides which file is in effect. What is refused is writing
    // through it, not looking at it.
    QCOMPARE(catalogue.langPathInEffect(), user);
    const Obstacles got = catalogue.ecrit_langue(2);
    // Holds for every row: a successful choice rewrites the file behind the link and does not put
    // a plain file in the link's place.
    QVERIFY(QFileInfo(user).isSymLink());
    if (linkOurs && targetOurs) {
        QCOMPARE(got, Obstacles());
        QCOMPARE(readFile(target), QByteArray("2\r\n"));
        QCOMPARE(kel::test::modeOf(target), 0644u);
        return;
    }
    // The link is named if it is another user's, even when the target is too; the target is named
    // only when the link is the user's own. A single obstacle is expected although the program's
    // lang.ini could be written: the choice is not diverted to a file that is not in effect.
    QCOMPARE(got, (Obstacles{{LanguageObstacle::ForeignLink, linkOurs ? target : foreignLink}}));
    QCOMPARE(folderState(elsewhere.path()), elsewhereBefore);
    QCOMPARE(folderState(folder.config().path()), userBefore);
    QCOMPARE(readFile(target), QByteArray("keep me\n"));
}

// The user's kelvandor/ folder a link of another user's: the choice must
// not rewrite the lang.ini in the folder it leads to, whatever that file is.
void TestLanguageFile::anotherUsersLinkAsTheUsersFolder()
{
    // The file behind the link belongs to root, who runs the test, and could be rewritten. Only
    // the owner of the folder link stands against it, so looking at lang.ini alone is not enough.
    if (!kel::test::runningAsRoot())
        QSKIP("only root can give a link to another user");
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("kelvandor"));
    QVERIFY(QDir().mkdir(real));
    {
        QFile file(real + QStringLiteral("/lang.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3\r\n");
    }
    const QString userFolder = QFileInfo(folder.config().languageFile()).path();
    // Makes the parent only: the name kelvandor has to stay free for the link.
    QVERIFY(QDir().mkpath(QFileInfo(userFolder).path()));
    KEL_PREPARE(kel::test::makeLink(real, userFolder));
    KEL_PREPARE(kel::test::giveToNobody(userFolder, true));
    const QStringList elsewhereBefore = folderState(elsewhere.path());
    const QStringList userBefore = folderState(folder.config().path());

    const Catalogue catalogue(folder.path());
    QCOMPARE(catalogue.langPathInEffect(), folder.config().languageFile());
    // What is named is the folder that is a link, not the lang.ini reached through it.
    QCOMPARE(catalogue.ecrit_langue(2), (Obstacles{{LanguageObstacle::ForeignLink, userFolder}}));
    QCOMPARE(folderState(elsewhere.path()), elsewhereBefore);
    QCOMPARE(folderState(folder.config().path()), userBefore);
}

void TestLanguageFile::userFileThatCannotBeExamined_data()
{
    QTest::addColumn<QByteArray>("configHome");  // relative to a folder of the test's
    QTest::addColumn<int>("cause");
    // 300 characters in one name, where common file systems allow 255. The next row comes to the
    // same cause by the total length.
    QTest::newRow("a name too long") << QByteArray(300, 'x') << int(kel::FailureKind::NameTooLong);
    // Every name short, the whole path beyond what the system looks up.
    QByteArray deep;
    // 500 names of nine letters with their slashes make 5000 characters, beyond the 4096 Linux
    // takes for a path, while each name alone is well within its limit.
    for (int i = 0; i < 500; ++i)
        deep += "abcdefghi/";
    QTest::newRow("a path too long") << deep << int(kel::FailureKind::NameTooLong);
}

// A per-user file that cannot even be looked up is not there: the file
// beside the program is read, and a choice that must make the user's own
// file says why it cannot.
void TestLanguageFile::userFileThatCannotBeExamined()
{
    QFETCH(QByteArray, configHome);
    QFETCH(int, cause);
#ifdef Q_OS_WIN
    // Tells the two rows apart by size: 5000 characters for the deep path, 300 for the long name,
    // which is still tried on Windows.
    if (configHome.size() > 1000)
        QSKIP("Windows looks up paths of 32767 characters; Wine, on Linux, fails this one "
              "as a missing folder");
#endif
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    // The file beside the program read-only: a choice must go elsewhere.
    PermissionsRestorer restore(folder.file("lang.ini"));
    QVERIFY(QFile::setPermissions(folder.file("lang.ini"), QFileDevice::ReadOwner));
    // Set just while the catalogue is made, which keeps the path it worked out then. The variable
    // is back to its usual value before the first comparison can leave the function.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.config().path()) + '/' + configHome);
    const Catalogue catalogue(folder.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.config().path()));

    // Different from a pipe or a folder in the place of the user's file, which is in effect though
    // it cannot be read: here nothing can be said to be there, so the program's file counts.
    QCOMPARE(catalogue.langPathInEffect(), folder.file("lang.ini"));
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("huit"));
    QCOMPARE(catalogue.premier_element_langue(), OptionalText(QStringLiteral("1")));

    const QStringList configBefore = folderState(folder.config().path());
    const Obstacles got = catalogue.ecrit_langue(2);
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0], (LanguageObstacle{LanguageObstacle::ReadOnlyFile, folder.file("lang.ini")}));
    QCOMPARE(got[1].kind, LanguageObstacle::FolderNotCreated);
    QCOMPARE(int(got[1].cause), cause);
    QCOMPARE(folderState(folder.config().path()), configBefore);
    // The third argument turns a cause into words. This one writes its number instead, so the
    // check below can find it whatever wording the program uses, in brackets at the end and before
    // the full stop.
    const QString text = kel::texte_erreur_langue(1, got, [](kel::FailureKind k) {
        return QStringLiteral("cause %1").arg(int(k));
    });
    QVERIFY2(text.endsWith(QStringLiteral(" (cause %1).").arg(cause)), qPrintable(text));
}

// Rows differ in whether the user's file exists already and whether it can be made. The fourth
// combination is absent: with a user's file in place, its folder needs no making.
void TestLanguageFile::administratorsDefaultIsNeverRewritten_data()
{
    QTest::addColumn<bool>("userFileBefore");
    QTest::addColumn<bool>("configWritable");
    QTest::newRow("first choice: the user's file is made") << false << true;
    QTest::newRow("later choice: the user's file is rewritten") << true << true;
    QTest::newRow("no user's file can be made") << false << false;
}

void TestLanguageFile::administratorsDefaultIsNeverRewritten()
{
    // A system install: the catalogue and the default in folders of their
    // own, the default writable by whoever runs the test (as /etc is by
    // root), and still never rewritten by a choice.
    QFETCH(bool, userFileBefore);
    QFETCH(bool, configWritable);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(QDir().mkdir(folder.file("share")) && QDir().mkdir(folder.file("etc")));
    QVERIFY(writeFile(folder.file("share") + QStringLiteral("/mess.txt"), kSmallCatalogue));
    const QString admin = folder.file("etc") + QStringLiteral("/lang.ini");
    QVERIFY(writeFile(admin, "1\r\n"));
    if (userFileBefore)
        QVERIFY(folder.writeUserLangIni("3\r\n"));
    // The default is declared the administrator's, and that alone keeps it from being written. In
    // writesTheDigitAndCrLf a writable lang.ini beside the program is rewritten.
    const Catalogue catalogue(ProgramFiles{folder.file("share") + QStringLiteral("/mess.txt"), admin,
                                           ProgramFiles::DefaultLanguage::Administrators});
    QCOMPARE(catalogue.lit_message(8), userFileBefore ? QStringLiteral("acht") : QStringLiteral("huit"));

    // Made for every row, as giving back unchanged permissions does no harm. It has to come before
    // the folder is made read-only.
    PermissionsRestorer restore(folder.config().path());
    if (!configWritable)
        KEL_PREPARE(makeFolderReadOnly(folder.config().path()));
    const QStringList programBefore = folderState(folder.path());
    const Obstacles got = catalogue.ecrit_langue(2);
    QCOMPARE(readFile(admin), QByteArray("1\r\n"));
    if (configWritable) {
        QCOMPARE(got, Obstacles());
        QCOMPARE(readFile(folder.config().languageFile()), QByteArray("2\r\n"));
        QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));
    } else {
        // Only the user's file was tried: the default is not the user's.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.front().kind, LanguageObstacle::FolderNotCreated);
        QCOMPARE(catalogue.lit_message(8), QStringLiteral("huit"));
    }
    QCOMPARE(folderState(folder.path()), programBefore);
}

void TestLanguageFile::userFileThatCannotBeRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::newRow("a folder") << QStringLiteral("folder") << int(LanguageObstacle::FolderInPlace);
    QTest::newRow("a named pipe") << QStringLiteral("pipe") << int(LanguageObstacle::NotRegularFile);
    QTest::newRow("a link to itself") << QStringLiteral("loop") << int(LanguageObstacle::NotRegularFile);
}

// Three things that stand under the user's name and are no readable file. Each must hide the
// program's lang.ini, which is there, readable and says 1, so falling back to it would show as
// huit.
void TestLanguageFile::userFileThatCannotBeRead()
{
    // Something that is there is in effect, even when it cannot be read: the
    // user sees it fail rather than the default shown as if it were theirs.
    QFETCH(QString, what);
    QFETCH(int, kind);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    const QString user = folder.config().languageFile();
    QVERIFY(QDir().mkpath(QFileInfo(user).path()));
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(user));
    else if (what == QLatin1String("pipe"))
        KEL_PREPARE(kel::test::makeFifo(user, 0644));
    else
        KEL_PREPARE(kel::test::makeLink(user, user));

    const Catalogue catalogue(folder.path());
    QCOMPARE(catalogue.langPathInEffect(), user);
    // The substitute text and not huit: no language is in effect.
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("Mess N°8"));
    QCOMPARE(catalogue.premier_element_langue(), OptionalText());

    const QStringList programBefore = folderState(folder.path());
    const QStringList userBefore = folderState(folder.config().path());
    // One obstacle, about the user's file. The program's own could be written, but it is not
    // tried, as the choice would not be in effect from there.
    QCOMPARE(catalogue.ecrit_langue(2), (Obstacles{{LanguageObstacle::Kind(kind), user}}));
    QCOMPARE(folderState(folder.path()), programBefore);
    QCOMPARE(folderState(folder.config().path()), userBefore);
}

void TestLanguageFile::userFileFoldersAreMadeForTheirOwner()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    // A configuration folder that does not exist yet, two levels down.
    const QString config = folder.config().path() + QStringLiteral("/not/yet");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // Made while the variable points at the folder to come; the path is kept, as the comparison of
    // userLangPath after the variable is put back shows.
    const Catalogue catalogue(folder.path());
    qputenv("XDG_CONFIG_HOME", previous);
    QCOMPARE(catalogue.userLangPath(), config + QStringLiteral("/kelvandor/lang.ini"));

    PermissionsRestorer restore(folder.path());
    // With no lang.ini there and the folder closed to new files, the choice has to go to the
    // user's own file and make the folders on the way.
    KEL_PREPARE(makeFolderReadOnly(folder.path()));
    QCOMPARE(catalogue.ecrit_langue(3), Obstacles());
    QCOMPARE(readFile(catalogue.userLangPath()), QByteArray("3\r\n"));
    // Mode 0700. Qt reports the owner's bits and, separately, those of the user running the
    // program; they agree because this process owns the folders it made. A bit for the group or
    // for others would make the comparison fail.
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Three levels were missing and all are checked. Setting the mode on the last one only would
    // leave the two above it with the default mode.
    for (const QString &made : {folder.config().path() + QStringLiteral("/not"), config,
                                config + QStringLiteral("/kelvandor")})
        QCOMPARE(QFile::permissions(made), ownerOnly);
}

void TestLanguageFile::linksAreFollowed_data()
{
    QTest::addColumn<bool>("userFile");   // the link is the user's file, else the program's
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("twoLinks");
    QTest::newRow("the program's lang.ini, an absolute link") << false << false << false;
    QTest::newRow("the program's lang.ini, a relative link") << false << true << false;
    QTest::newRow("the program's lang.ini, a link to a link") << false << false << true;
    QTest::newRow("the user's lang.ini, a relative link") << true << true << false;
}

void TestLanguageFile::linksAreFollowed()
{
    QFETCH(bool, userFile);
    QFETCH(bool, relative);
    QFETCH(bool, twoLinks);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QTemporaryDir elsewhere;
    QVERIFY(folder.write("mess.txt", kSmallCatalogue));
    // Decides which of the two places holds the link. The target lies in a third folder, so the
    // tests can tell the folder of the link from that of the file.
    const QString link = userFile ? folder.config().languageFile() : folder.file("lang.ini");
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("chosen.ini"));
    QVERIFY(kel::test::writeFile(target, "3\r\n"));
    // What the link points at: the target itself or, with two links, the one on the way to it.
    QString first = target;
    if (twoLinks) {
        first = QDir(elsewhere.path()).filePath(QStringLiteral("step.ini"));
        KEL_PREPARE(kel::test::makeLink(target, first));
    }
    // A relative link is resolved from the folder that holds it and not from the current one, so
    // the text is worked out from there.
    const QString linkText = relative ? QFileInfo(link).dir().relativeFilePath(first) : first;
    KEL_PREPARE(kel::test::makeSymlink(linkText, link));
    // Gives the program a choice of its own, 1, so that reading acht below proves that the user's
    // link was followed and came first.
    if (userFile)
        QVERIFY(folder.write("lang.ini", "1\r\n"));
    const QStringList linkFolderBefore = folderEntries(QFileInfo(link).path());

    // Read through the link.
    const Catalogue catalogue(folder.path());
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("acht"));
    QCOMPARE(catalogue.premier_element_langue(), OptionalText(QStringLiteral("3")));

    // A choice rewrites the file at the end of the links, in its own folder.
    QCOMPARE(catalogue.ecrit_langue(2), Obstacles());
    QCOMPARE(readFile(target), QByteArray("2\r\n"));
    QVERIFY(QFileInfo(link).isSymLink());
    // read_symlink gives the text of the link itself, one step and unresolved. A link made anew
    // with another text, such as an absolute path in place of a relative one, is noticed here.
    QCOMPARE(QString::fromStdString(std::filesystem::read_symlink(link.toStdString()).string()),
             linkText);
    QCOMPARE(folderEntries(QFileInfo(link).path()), linkFolderBefore);
    // The target, and step.ini when there are two links. Any file used for the rewriting, in the
    // folder where it took place, must be gone.
    QCOMPARE(folderEntries(elsewhere.path()).size(), twoLinks ? 2 : 1);
    QCOMPARE(catalogue.lit_message(8), QStringLiteral("eight"));
    if (!userFile)
        QCOMPARE(folderEntries(folder.config().path()), QStringList());
}

void TestLanguageFile::errorText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("ownWord");  // found in every reason of the language
    const QString fr = QStringLiteral("Le choix de la langue n'a pas pu être enregistré.");
    QTest::newRow("French") << 1 << fr << QStringLiteral("Raison : ");
    QTest::newRow("English") << 2 << QStringLiteral("The language choice could not be saved.")
                             << QStringLiteral("Reason: ");
    QTest::newRow("German") << 3 << QStringLiteral("Die Sprachwahl konnte nicht gespeichert werden.")
                            << QStringLiteral("Grund: ");
    // Numbers outside 1 to 3 get the French text: this message must be readable even when no
    // language could be found out.
    QTest::newRow("no language in effect") << 0 << fr << QStringLiteral("Raison : ");
    QTest::newRow("unknown language") << 7 << fr << QStringLiteral("Raison : ");
}

void TestLanguageFile::errorText()
{
    QFETCH(int, language);
    QFETCH(QString, start);
    QFETCH(QString, ownWord);
    // Without obstacles there is the opening sentence alone, with no line for a reason.
    QCOMPARE(kel::texte_erreur_langue(language, {}), start);

    // Words that mark each language; a reason holds some of its own
    // language's and none of the others'.
    const QStringList french{QStringLiteral("fichier"), QStringLiteral("dossier")};
    const QStringList english{QStringLiteral("file"), QStringLiteral("folder")};
    const QStringList german{QStringLiteral("Datei"), QStringLiteral("Ordner")};
    const QStringList own = language == 2 ? english : language == 3 ? german : french;
    // All six words less the two of the row's language. For English that leaves fichier, dossier,
    // Datei and Ordner, none of which may appear in a reason.
    QStringList others = french + english + german;
    for (const QString &w : own)
        others.removeAll(w);

    // Holds none of the six words, so a match comes from the sentence and not from the path quoted
    // in it.
    const QString path = QStringLiteral("/x/y/lang.ini");
    QStringList seen;
    // Goes through the kinds by number, so it relies on ReadOnlyFile being the first and
    // WriteFailed the last, with no gap between. A kind added outside that range would not be
    // checked.
    for (int kind = LanguageObstacle::ReadOnlyFile; kind <= LanguageObstacle::WriteFailed; ++kind) {
        const QString text = kel::texte_erreur_langue(language, {{LanguageObstacle::Kind(kind), path}});
        QVERIFY2(text.startsWith(start + u'\n' + ownWord), qPrintable(text));
        // As the system writes names (backslashes on Windows).
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        // The part after the opening sentence, so that words of that sentence can neither satisfy
        // nor break the checks on the reason.
        const QString reason = text.mid(start.size());
        QVERIFY2(std::any_of(own.begin(), own.end(), [&](const QString &w) { return reason.contains(w); }),
                 qPrintable(text));
        for (const QString &w : others)
            QVERIFY2(!reason.contains(w), qPrintable(text));
        // Each kind says something of its own.
        QVERIFY2(!seen.contains(reason), qPrintable(text));
        // Gathers the reasons already met in this language; two kinds sharing a sentence would
        // leave the user unable to tell them apart.
        seen << reason;
    }
}

void TestLanguageFile::errorTextNamesBothFiles()
{
    const Obstacles both{{LanguageObstacle::ReadOnlyFile, QStringLiteral("/usr/lib/kelvandor/lang.ini")},
                         {LanguageObstacle::FolderNotCreated, QStringLiteral("/home/u/.config/kelvandor")}};
    // The message writes paths as the system does. Turning them back to slashes lets one expected
    // text serve on Windows as well.
    const QString text = QDir::fromNativeSeparators(kel::texte_erreur_langue(2, both));
    QVERIFY2(text.contains(QStringLiteral("/usr/lib/kelvandor/lang.ini")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("/home/u/.config/kelvandor")), qPrintable(text));
    // The order of the list is kept: the file beside the program, tried first, is named first.
    QVERIFY2(text.indexOf(QStringLiteral("/usr/lib")) < text.indexOf(QStringLiteral("/home/u")),
             qPrintable(text));
    // Two reasons under a plural label, joined as each language joins two
    // clauses; the German one after the colon begins as a sentence does.
    QCOMPARE(text, QStringLiteral("The language choice could not be saved.\n"
                                  "Reasons: the file /usr/lib/kelvandor/lang.ini is read-only, and "
                                  "the folder /home/u/.config/kelvandor cannot be created."));
    QCOMPARE(QDir::fromNativeSeparators(kel::texte_erreur_langue(3, both)),
             QStringLiteral("Die Sprachwahl konnte nicht gespeichert werden.\n"
                            "Gr\u00FCnde: Die Datei /usr/lib/kelvandor/lang.ini ist schreibgesch\u00FCtzt "
                            "und der Ordner /home/u/.config/kelvandor kann nicht angelegt werden."));
    QCOMPARE(QDir::fromNativeSeparators(kel::texte_erreur_langue(1, both)),
             QStringLiteral("Le choix de la langue n'a pas pu \u00EAtre enregistr\u00E9.\n"
                            "Raisons : le fichier /usr/lib/kelvandor/lang.ini est en lecture seule et "
                            "le dossier /home/u/.config/kelvandor ne peut pas \u00EAtre cr\u00E9\u00E9."));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "test_language_file.moc"
