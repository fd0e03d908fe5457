// SPDX-License-Identifier: GPL-3.0-or-later
// Bad program files: a mess.txt and a lang.ini (the program's own or the
// user's) that are missing, damaged, strange or no files at all, through
// the lookups and the real start-up.
//
// Each case runs against a copy of the real program files, the
// real catalogue and the real windows: whatever comes in, the program must
// not crash or hang, must close every file it opened, must never leave
// lang.ini truncated, and the sheet must still show the figures of a
// recomputation.

#include "damaged_folder.h"
#include "hang_guard.h"
#include "open_files.h"
#include "program_fixture.h"
#include "shipped_texts.h"

#include "texts/catalogue.h"
#include "rules/sheet.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace kel::test;
using Field = kel::Sheet::Field;

namespace {

// Bytes of a literal, NULs included.
template <qsizetype N>
QByteArray raw(const char (&literal)[N])
{
    // N counts the terminating NUL that the compiler adds, so N - 1 drops that one and keeps those
    // inside the literal. Building the array from the pointer alone would stop at the first NUL
    // and cut the row's bytes short.
    return QByteArray(literal, N - 1);
}

// ---------------------------------------------------------------------------
// The table of program files: how the folder is damaged, what every lookup
// must then give, and which language the menu must mark after start-up.

struct FileCase {
    // Name of the test row, and the name handed to the hang guard.
    const char *name;
    // Damages the fresh copy of the program folder. It returns whether the damage could be made,
    // and it must run before the entry states are recorded.
    std::function<bool(ProgramFolder &)> setup;
    // Asked for the numbers in lookups and again for those the start-up shows, so it has to be
    // right for both sets, even in a row that looks up only two messages.
    std::function<QString(int n)> expected;
    QList<int> lookups;      // numbers looked up directly; the start-up does 1 … 50, 56 … 59
    // Stays 1 also where the lookups fail and where lang.ini says 0 or -1: the mark in the menu
    // and the language of the texts are checked separately.
    int markedLanguage = 1;  // after start-up
    // Set for the mode 000 rows: root reads such a file all the same, so programFiles() skips them
    // for root.
    bool needsNonRoot = false;
};

// The last message of the first run of the shipped catalogue (the window
// texts, warnings, sheet menu and character files; the reasons come apart).
constexpr int kLastMessage = 91;

QList<int> allNumbers()
{
    QList<int> n;
    for (int i = 1; i <= kLastMessage; ++i)
        n << i;
    return n;
}

// Works on the raw bytes and replaces each occurrence, so with "\r\n" and "\r" every line end of
// the copy changes, not just the first.
QByteArray shippedWithout(const QByteArray &what, const QByteArray &by)
{
    QByteArray bytes = shippedFile("mess.txt");
    bytes.replace(what, by);
    return bytes;
}

// Bytes of every value but the digits, NUL, CR and LF included.
QByteArray garbage(int size)
{
    // The fixed seed gives the same bytes in each run, so a failing row can be repeated.
    QRandomGenerator random(1234);
    QByteArray bytes;
    // Ten of the 256 values are thrown away, so the loop counts the bytes kept, not the draws.
    // Without digits no line of the garbage can turn into a marker or a language number by chance.
    while (bytes.size() < size) {
        const char c = char(random.bounded(256));
        // Where char is signed, the values from 128 up are negative and pass the first comparison;
        // where it is unsigned, they pass the second. They are kept either way.
        if (c < '0' || c > '9')
            bytes.append(c);
    }
    return bytes;
}

// The list is built once, at the first call, and then stays in place. programFiles_data() hands
// out positions in it and programFiles() looks them up again, so both must see the same order.
const QList<FileCase> &fileCases()
{
    static const QList<FileCase> cases = [] {
        // The second argument of shipped() counts lines from the marker: 1 is French, 3 is German,
        // and 0 is the marker line itself.
        const auto french = [](int n) { return shipped(n, 1); };
        const auto fails = [](int n) { return failure(n); };
        // What a reader expecting Windows-1252 makes of UTF-8 bytes: é is stored as C3 A9 and
        // comes out as the two characters Ã©.
        const auto mojibake = [](int n) {
            return windows1252(shipped(n, 1).toUtf8());
        };
        QList<FileCase> c;
        // mess.txt
        c << FileCase{"mess.txt missing", [](ProgramFolder &f) { return f.remove("mess.txt"); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt empty", [](ProgramFolder &f) { return f.write("mess.txt", {}); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt a directory",
                      [](ProgramFolder &f) { return makeDirectory(f, "mess.txt"); }, fails,
                      allNumbers()};
        // The 1 only repeats the default of markedLanguage; it has to be written out because
        // needsNonRoot comes after it in the struct.
        c << FileCase{"mess.txt unreadable (mode 000)",
                      [](ProgramFolder &f) { return makeUnreadable(f, "mess.txt"); }, fails,
                      allNumbers(), 1, true};
        c << FileCase{"mess.txt a link to itself",
                      [](ProgramFolder &f) { return makeSelfLink(f, "mess.txt"); }, fails,
                      allNumbers()};
        // Files that are no regular files: none is opened, none blocks.
        c << FileCase{"mess.txt a named pipe",
                      [](ProgramFolder &f) { return makeNamedPipe(f, "mess.txt"); }, fails,
                      allNumbers()};
        // The device never ends and never holds a line end, so a read up to either would not
        // return. The row passes only if the file is refused before it is read.
        c << FileCase{"mess.txt a link to /dev/zero",
                      [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/zero"); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt a link to /dev/urandom",
                      [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/urandom"); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt binary garbage and NUL bytes, then entries",
                      [](ProgramFolder &f) {
                          // The garbage comes first, so a lookup has to get through 64 KiB of it
                          // to reach the real entries.
                          QByteArray bytes = garbage(64 * 1024);
                          // A marker spoilt by a NUL is no marker.
                          bytes += raw("\r\n5\0\r\nfaux\r\nwrong\r\nfalsch\r\n");
                          bytes += raw("\r\n7\r\nSe\0pt\x80\x9f\xff\r\nSeven\r\nSieben\r\n");
                          bytes += garbage(1000);
                          // The leading line end closes the garbage's last line, so that 5 stands
                          // alone on its own line and counts as a marker.
                          bytes += "\r\n5\r\nCinq\r\nFive\r\nF\xfcnf\r\n";
                          return f.write("mess.txt", bytes);
                      },
                      [](int n) {
                          // The spoilt marker comes earlier in the file: if it were accepted,
                          // message 5 would read "faux".
                          if (n == 5)
                              return QStringLiteral("Cinq");
                          if (n == 7)
                              return windows1252(raw("Se\0pt\x80\x9f\xff"));
                          return failure(n);
                      },
                      allNumbers()};
        // German is the third text of an entry, and so the line that a missing final line end
        // touches.
        c << FileCase{"mess.txt without a final line end, German",
                      [](ProgramFolder &f) {
                          QByteArray bytes = shippedFile("mess.txt");
                          // Chopped only when there, so the row still tests what it says if the
                          // shipped file has no final line end.
                          if (bytes.endsWith("\r\n"))
                              bytes.chop(2);
                          return f.write("mess.txt", bytes) && f.write("lang.ini", "3\r\n");
                      },
                      [](int n) { return shipped(n, 3); }, {1, 50, 54, 55, kLastMessage}, 3};
        c << FileCase{"mess.txt with CR-only line ends (one single line)",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", shippedWithout("\r\n", "\r"));
                      },
                      fails, allNumbers()};
        // Must read exactly as the shipped file does, whereas the CR-only row finds nothing: LF
        // ends a line, and a CR before it is optional.
        c << FileCase{"mess.txt with LF-only line ends",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", shippedWithout("\r\n", "\n"));
                      },
                      french, allNumbers()};
        // Under the catalogue's size limit of 16 MiB, though far past a text's.
        c << FileCase{"mess.txt starting with one line of 15 MB",
                      [](ProgramFolder &f) {
                          // The line takes 15,728,640 of the 16,777,216 bytes allowed, which
                          // leaves 1 MiB for the shipped entries after it. If they ever outgrow
                          // that, the row would test the size limit instead.
                          return f.write("mess.txt", QByteArray(15 * 1024 * 1024, 'x') + "\r\n"
                                                         + shippedFile("mess.txt"));
                      },
                      french, {1, kLastMessage}};
        // The entries are whole and come first, yet each lookup must fail: the size of the file
        // decides, not whether the marker could have been found early.
        c << FileCase{"mess.txt past the size limit, its entries first",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", shippedFile("mess.txt") + "\r\n"
                                                         + QByteArray(16 * 1024 * 1024, 'x'));
                      },
                      [](int n) { return failure(n); }, {1, kLastMessage}};
        c << FileCase{"mess.txt with a French text of 15 MB",
                      [](ProgramFolder &f) {
                          // A complete entry 1 is put before the shipped ones: marker, the huge
                          // French text and two short texts. The first marker found counts, so
                          // message 1 must fail rather than fall through to the shipped entry,
                          // while message 2 is still found behind it.
                          return f.write("mess.txt", "1\r\n" + QByteArray(15 * 1024 * 1024, 'x')
                                                         + "\r\nx\r\nx\r\n"
                                                         + shippedFile("mess.txt"));
                      },
                      // Taken for a damaged catalogue rather than shown.
                      [](int n) { return n == 1 ? failure(1) : shipped(n, 1); }, {1, 2}};
        c << FileCase{"mess.txt with 200,000 entries before the real ones",
                      [](ProgramFolder &f) {
                          QByteArray bytes;
                          // Room enough for the roughly 6.9 MB of made-up entries, at 34 or 35
                          // bytes each, plus the shipped file. The total stays under the 16 MiB
                          // limit, so the lookups do have to pass all of them.
                          bytes.reserve(12 * 1024 * 1024);
                          // Numbers beyond 16 bits, among them 51 + 65536 and
                          // 1 + 2 * 65536: never the markers of 51 and 1.
                          for (int i = 0; i < 200000; ++i)
                              bytes += QByteArray::number(40000 + i)
                                       + "\r\nwrapped\r\nwrapped\r\nwrapped\r\n";
                          return f.write("mess.txt", bytes + shippedFile("mess.txt"));
                      },
                      french, {1, 51, kLastMessage}};
        // The text is taken by its position after the marker, even when it looks like a marker:
        // message 1 gives "2", message 90 gives "91", and message 91 fails because no line follows
        // it.
        c << FileCase{"mess.txt with a marker for every number and no texts",
                      [](ProgramFolder &f) {
                          QByteArray bytes;
                          for (int n = 1; n <= kLastMessage; ++n)
                              bytes += QByteArray::number(n) + "\r\n";
                          return f.write("mess.txt", bytes);
                      },
                      // The line after each marker is the next marker.
                      [](int n) { return n < kLastMessage ? QString::number(n + 1) : failure(n); },
                      allNumbers()};
        // The entry is found but its text is empty, which gives missingText(n), not the failure()
        // of a number without an entry.
        c << FileCase{"mess.txt with markers followed by empty lines",
                      [](ProgramFolder &f) {
                          QByteArray bytes;
                          for (int n = 1; n <= kLastMessage; ++n)
                              bytes += QByteArray::number(n) + "\r\n\r\n\r\n\r\n";
                          return f.write("mess.txt", bytes);
                      },
                      [](int n) { return n <= kLastMessage ? missingText(n) : failure(n); },
                      allNumbers()};
        // The shipped bytes are decoded from Windows-1252 and written again as UTF-8. Digits and
        // line ends are the same bytes in both, so the markers are still found and only accented
        // letters change.
        c << FileCase{"mess.txt in UTF-8",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", windows1252(shippedFile("mess.txt")).toUtf8());
                      },
                      mojibake, allNumbers()};
        c << FileCase{"mess.txt in UTF-8 with a byte-order mark",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt",
                                         "\xef\xbb\xbf" + windows1252(shippedFile("mess.txt")).toUtf8());
                      },
                      // The mark spoils the first marker.
                      [mojibake](int n) { return n == 1 ? failure(1) : mojibake(n); },
                      allNumbers()};

        // lang.ini
        const auto lang = [](const QByteArray &bytes) {
            // The bytes are captured by value because the function runs later, in programFiles(),
            // when the argument given here is long gone.
            return [bytes](ProgramFolder &f) { return f.write("lang.ini", bytes); };
        };
        // Language 0 is the line of the marker itself, so message 7 reads "7". A negative number
        // gives the same.
        const auto markerLine = [](int n) { return shipped(n, 0); };
        c << FileCase{"lang.ini missing", [](ProgramFolder &f) { return f.remove("lang.ini"); },
                      fails, {1, 7, 51}};
        // A file with no line at all fails, unlike one whose first line is empty, which counts as
        // 0 further down.
        c << FileCase{"lang.ini empty", lang({}), fails, {1, 7, 51}};
        c << FileCase{"lang.ini \"0\"", lang("0\r\n"), markerLine, {1, 7, 51}};
        c << FileCase{"lang.ini \"-1\"", lang("-1\r\n"), markerLine, {1, 7, 51}};
        c << FileCase{"lang.ini \"99999\"", lang("99999\r\n"), fails, {1, 7, 51}};
        // The number does not fit 64 bits either; it must fail and not wrap round to some valid
        // language.
        c << FileCase{"lang.ini beyond every integer", lang("99999999999999999999999\r\n"),
                      fails, {1, kLastMessage}};
        // Reading stops at the comma, so "2,5" counts as 2 in the texts and in the menu.
        c << FileCase{"lang.ini \"2,5\"", lang("2,5\r\n"),
                      [](int n) { return shipped(n, 2); }, {1, 7, 51}, 2};
        c << FileCase{"lang.ini \" 3 \" without line end", lang(" 3 "),
                      [](int n) { return shipped(n, 3); }, {1, 7, 51}, 3};
        c << FileCase{"lang.ini \"abc\"", lang("abc\r\n"), fails, {1, 7, 51}};
        // The mark is skipped here, whereas in mess.txt it spoils the first marker. The literal is
        // split because \xBF2 would be read as one escape.
        c << FileCase{"lang.ini \"2\" after a UTF-8 byte-order mark", lang("\xEF\xBB\xBF" "2\r\n"),
                      [](int n) { return shipped(n, 2); }, {1, 7, 51}, 2};
        // Only the first line counts: being empty it stands for 0, and the 2 below it is not used.
        c << FileCase{"lang.ini an empty first line, then \"2\"", lang("\r\n2\r\n"), markerLine,
                      {1, 7, 51}};
        c << FileCase{"lang.ini binary garbage", lang(garbage(4096)), fails, {1, 7, 51}};
        c << FileCase{"lang.ini a directory",
                      [](ProgramFolder &f) { return makeDirectory(f, "lang.ini"); }, fails,
                      {1, 7, 51}};
        c << FileCase{"lang.ini unreadable (mode 000)",
                      [](ProgramFolder &f) { return makeUnreadable(f, "lang.ini"); }, fails,
                      {1, 7, 51}, 1, true};
        c << FileCase{"lang.ini a link to itself",
                      [](ProgramFolder &f) { return makeSelfLink(f, "lang.ini"); }, fails,
                      {1, 7, 51}};
        // The user's own file, when there, is the one read.
        const auto userLang = [](const std::function<bool(const QString &)> &make) {
            // Turns an action on a path into a setup for the folder, with the path being that of
            // the user's own file. It is captured by value for the same reason as the bytes above.
            return [make](ProgramFolder &f) { return makeUserFile(f, make); };
        };
        // The two files name different languages, and neither is the usual French, so whichever
        // file is read shows in the result.
        c << FileCase{"the user's lang.ini \"3\" before lang.ini \"2\"",
                      [userLang](ProgramFolder &f) {
                          return f.write("lang.ini", "2\r\n")
                                 && userLang([](const QString &p) { return writeFile(p, "3\r\n"); })(f);
                      },
                      [](int n) { return shipped(n, 3); }, {1, 7, 51}, 3};
        // The program's own lang.ini is left intact and would give French. The lookups must fail
        // all the same: an unusable user file is not passed over in favour of the other.
        c << FileCase{"the user's lang.ini a named pipe",
                      userLang([](const QString &p) { return makeFifo(p); }),
                      fails, {1, 7, 51}};
        c << FileCase{"the user's lang.ini a link to /dev/zero",
                      userLang([](const QString &p) { return makeLink(QStringLiteral("/dev/zero"), p); }),
                      fails, {1, 7, 51}};
        c << FileCase{"lang.ini a named pipe",
                      [](ProgramFolder &f) { return makeNamedPipe(f, "lang.ini"); }, fails,
                      {1, 7, 51}};
        c << FileCase{"lang.ini a link to /dev/zero",
                      [](ProgramFolder &f) { return makeLinkTo(f, "lang.ini", "/dev/zero"); },
                      fails, {1, 7, 51}};
        c << FileCase{"lang.ini a link to /dev/urandom",
                      [](ProgramFolder &f) { return makeLinkTo(f, "lang.ini", "/dev/urandom"); },
                      fails, {1, 7, 51}};
        return c;
    }();
    return cases;
}

} // namespace

// One test run once for each entry of fileCases(); the rows share nothing but that list, since
// each makes its own folder, catalogue and program.
class TestBadProgramFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void programFiles_data();
    void programFiles();
};

void TestBadProgramFiles::initTestCase()
{
    // Numbers are then written and read in the same way whatever the locale of the machine.
    QLocale::setDefault(QLocale::c());
    warmUpToolkit();
}

// A row carries only its position in the list, a plain int that QTest can store without a type of
// its own for FileCase.
void TestBadProgramFiles::programFiles_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < fileCases().size(); ++i)
        QTest::newRow(fileCases()[i].name) << i;
}

// Damages a folder, asks a catalogue of its own for the listed messages, then starts the whole
// program on the same folder and compares texts, menu mark and figures. The entries recorded at
// the beginning are compared at the end.
void TestBadProgramFiles::programFiles()
{
    QFETCH(int, index);
    const FileCase &c = fileCases()[index];
    if (c.needsNonRoot && runningAsRoot())
        QSKIP("file modes do not stop root from reading; the self-link row covers an "
              "unopenable file for every user");

    {
        // Declared first in the block and so destroyed last: the 120 seconds also cover closing
        // the windows and removing the folder.
        const HangGuard guard(QString::fromLatin1(c.name), std::chrono::seconds(120));
        ProgramFolder folder;
        QVERIFY(folder.ok());
        KEL_PREPARE(c.setup(folder));
        // Recorded after the setup, so the comparison at the end is with the damaged entry, not
        // with the shipped file.
        const QByteArray langBefore = entryState(folder.file("lang.ini"));
        const QByteArray messBefore = entryState(folder.file("mess.txt"));
        const QByteArray userBefore = entryState(folder.config().languageFile());

        const kel::Catalogue catalogue(folder.path());
        // This direct round also reaches numbers that the start-up does not ask for, such as 51 to
        // 55.
        for (int n : c.lookups) {
            const QString got = catalogue.lit_message(qint16(n));
            // Both texts are cut to 60 characters, as one may be 15 MB long. They go into the
            // message in a single arg() call, so a "%3" inside the first is not taken for a place
            // to fill.
            QVERIFY2(got == c.expected(n), qPrintable(QStringLiteral("message %1: '%2' instead of '%3'")
                                                          .arg(n).arg(got.left(60), c.expected(n).left(60))));
        }
        // The catalogue still exists here, so its files must have been closed by the lookups
        // themselves, not by its destructor.
        QCOMPARE(descriptorsOpenIn(folder.path()), 0);

        // The same files through the real start-up and windows.
        Program program(folder.path());
        program.demarre();
        const QString texts = textsMismatch(program, c.expected);
        QVERIFY2(texts.isEmpty(), qPrintable(texts));
        QCOMPARE(markedLanguage(program.existingCreat()), c.markedLanguage);
        QVERIFY(program.existingCreat()->isVisible());
        QVERIFY(program.start()->isVisible());
        // The points of a new sheet: broken texts must not change the figures.
        QCOMPARE(program.existingCreat()->sheet().text(Field::PointsDispo), QStringLiteral("110"));
        // Reading never writes, and nothing stays open.
        QCOMPARE(entryState(folder.file("lang.ini")), langBefore);
        QCOMPARE(entryState(folder.file("mess.txt")), messBefore);
        QCOMPARE(entryState(folder.config().languageFile()), userBefore);
        QCOMPARE(descriptorsOpenIn(folder.path()), 0);
        // Checked separately, as the user's file has a path of its own. The program is still
        // running, so a file it held open would be counted.
        QCOMPARE(descriptorsOpenIn(QFileInfo(folder.config().languageFile()).path()), 0);
    }
}

// Generates the main() with a QApplication, which the windows need. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBadProgramFiles)
#include "test_bad_program_files.moc"
