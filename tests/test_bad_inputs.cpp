// Bad inputs, end to end: damaged or strange program files, hostile texts in
// the boxes and stressful window flows, each against a copy of the real
// program files, the real catalogue and the real windows. Whatever comes in,
// the program must not crash or hang, must close every file it opened, must
// never leave lang.ini truncated, and the sheet must still show the figures
// of a recomputation.

#include "bad_inputs_support.h"
#include "test_flow_fixture.h"

#include "about.h"
#include "catalogue.h"
#include "creat.h"
#include "modcreat.h"
#include "program.h"
#include "start.h"
#include "texttable.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace badinput;
using Field = kel::Sheet::Field;

namespace {

// Tests the effective user, since that is the one whose rights count when a file is opened.
// programFiles() asks it before a row that relies on mode 000.
bool runningAsRoot() { return ::geteuid() == 0; }

// Bytes of a literal, NULs included.
template <qsizetype N>
QByteArray raw(const char (&literal)[N])
{
    // The explicit length keeps NULs inside the literal, where a plain char pointer would stop at
    // the first one. N counts the NUL the language adds at the end, so "5\0" has N = 3 and gives
    // two bytes.
    return QByteArray(literal, N - 1);
}

// ---------------------------------------------------------------------------
// The table of program files: how the folder is damaged, what every lookup
// must then give, and which language the menu must mark after start-up.

struct FileCase {
    // Names the test row, and the hang guard as well.
    const char *name;
    // Damages a fresh copy of the program folder. False means that the damage could not be done,
    // and programFiles() then fails the row rather than test an intact folder.
    std::function<bool(ProgramFolder &)> setup;
    // Serves the direct lookups and then the window texts of the real start-up, so it must answer
    // for the numbers the windows use too, not just for those in lookups.
    std::function<QString(int n)> expected;
    QList<int> lookups;      // numbers looked up directly; the start-up does 1 … 50, 56 … 59
    // Stays at 1 for most damaged lang.ini files too: a language number that cannot be used still
    // leaves the first menu item marked, even where the texts themselves fail.
    int markedLanguage = 1;  // after start-up
    // Set for rows that rest on file modes; programFiles() skips them for root.
    bool needsNonRoot = false;
};

// The last message of the shipped catalogue.
constexpr int kLastMessage = 60;

// Gives 1 to 60, both ends included.
QList<int> allNumbers()
{
    // Filled in rising order, so a failing row reports the lowest wrong number first.
    QList<int> n;
    for (int i = 1; i <= kLastMessage; ++i)
        n << i;
    return n;
}

// Swaps all occurrences of a byte sequence in the shipped catalogue. It works on raw bytes before
// any decoding, so the line ends change and the Windows-1252 letters stay as they are.
QByteArray shippedWithout(const QByteArray &what, const QByteArray &by)
{
    QByteArray bytes = shippedFile("mess.txt");
    bytes.replace(what, by);
    return bytes;
}

// Bytes of every value but the digits, NUL, CR and LF included.
QByteArray garbage(int size)
{
    // The fixed seed gives the same bytes on every run, so a failing row can be repeated.
    QRandomGenerator random(1234);
    QByteArray bytes;
    // Digits are dropped, not replaced, so the loop runs until enough other bytes are kept.
    // Without digits no line of the garbage can pass for a message marker or a language number,
    // and the expected results stay certain.
    while (bytes.size() < size) {
        const char c = char(random.bounded(256));
        if (c < '0' || c > '9')
            bytes.append(c);
    }
    return bytes;
}

// The file has to go first, because mkdir fails on a name that is taken. The && stops there if the
// removal fails.
bool makeDirectory(ProgramFolder &f, const char *name)
{
    return QFile::remove(f.file(name)) && QDir().mkdir(f.file(name));
}

// A symbolic link may name a target that does not exist yet, so the file can be removed first and
// the link then made to point at its own path.
bool makeSelfLink(ProgramFolder &f, const char *name)
{
    // Opening it fails (too many levels of links) whoever the user is.
    return QFile::remove(f.file(name))
           && ::symlink(qPrintable(f.file(name)), qPrintable(f.file(name))) == 0;
}

// Mode 0600 lets the owner read and write, so the open is not refused for lack of rights: what the
// rows test is the blocking alone.
bool makeNamedPipe(ProgramFolder &f, const char *name)
{
    // Opened for reading, it blocks until a writer comes, and none comes.
    return QFile::remove(f.file(name)) && ::mkfifo(qPrintable(f.file(name)), 0600) == 0;
}

// QFile::link() takes the target first and the name of the new link second; swapped, it would try
// to create the link at the device's path.
bool makeLinkTo(ProgramFolder &f, const char *name, const char *target)
{
    return QFile::remove(f.file(name)) && QFile::link(QLatin1String(target), f.file(name));
}

// The empty permission set is mode 000. The entry stays in the folder, so this differs from a
// missing file; root can still read it, hence needsNonRoot on the rows that use it.
bool makeUnreadable(ProgramFolder &f, const char *name)
{
    return QFile::setPermissions(f.file(name), QFileDevice::Permissions());
}

// The table is built on the first call and then kept, so an index handed out by
// programFiles_data() means the same case in programFiles().
const QList<FileCase> &fileCases()
{
    // The lambda is called on the spot: the rows need local helpers and several statements, which
    // a plain initialiser list could not hold.
    static const QList<FileCase> cases = [] {
        // The shipped French texts: what a row expects when its damage must make no difference.
        const auto french = [](int n) { return shipped(n, 1); };
        // The fallback text for a number that cannot be looked up; it depends on the number, so a
        // mix-up between messages shows.
        const auto fails = [](int n) { return failure(n); };
        // What a UTF-8 catalogue looks like when it is still read as Windows-1252: "é" is stored
        // as the two bytes C3 A9 and comes out as "Ã©". The text is wrong but predictable, so it
        // can be compared exactly.
        const auto mojibake = [](int n) {
            QStringDecoder windows1252("windows-1252");
            return QString(windows1252.decode(shipped(n, 1).toUtf8()));
        };
        QList<FileCase> c;
        // mess.txt
        c << FileCase{"mess.txt missing", [](ProgramFolder &f) { return f.remove("mess.txt"); },
                      fails, allNumbers()};
        // An empty file opens without error but holds no marker, so it must end in the same
        // fallback as a missing one.
        c << FileCase{"mess.txt empty", [](ProgramFolder &f) { return f.write("mess.txt", {}); },
                      fails, allNumbers()};
        // The name exists, so a check for existence alone would not catch this case.
        c << FileCase{"mess.txt a directory",
                      [](ProgramFolder &f) { return makeDirectory(f, "mess.txt"); }, fails,
                      allNumbers()};
        // The last two values are markedLanguage and needsNonRoot; the first is written out only
        // to reach the second.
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
        c << FileCase{"mess.txt a link to /dev/zero",
                      [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/zero"); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt a link to /dev/urandom",
                      [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/urandom"); },
                      fails, allNumbers()};
        c << FileCase{"mess.txt binary garbage and NUL bytes, then entries",
                      [](ProgramFolder &f) {
                          // The garbage may end in the middle of a line, so the entries that
                          // follow it start with their own CR LF.
                          QByteArray bytes = garbage(64 * 1024);
                          // A marker spoilt by a NUL is no marker.
                          bytes += raw("\r\n5\0\r\nfaux\r\nwrong\r\nfalsch\r\n");
                          // The text of 7 holds a NUL and the bytes 80, 9F and FF. All must come
                          // through the Windows-1252 decoding: a text cut at the NUL would be just
                          // "Se".
                          bytes += raw("\r\n7\r\nSe\0pt\x80\x9f\xff\r\nSeven\r\nSieben\r\n");
                          bytes += garbage(1000);
                          // The true entry of 5 stands after the spoilt one, so the search has to
                          // go on past "5\0" and more garbage. Accepting the spoilt marker would
                          // give "faux" instead of "Cinq".
                          bytes += "\r\n5\r\nCinq\r\nFive\r\nF\xfcnf\r\n";
                          return f.write("mess.txt", bytes);
                      },
                      [](int n) {
                          // Only 5 and 7 have usable markers; the other numbers must fall back.
                          if (n == 5)
                              return QStringLiteral("Cinq");
                          if (n == 7)
                              return QString(QStringDecoder("windows-1252")
                                                 .decode(raw("Se\0pt\x80\x9f\xff")));
                          return failure(n);
                      },
                      allNumbers()};
        // German is the last line of an entry, after the marker, the French and the English.
        // Language 3 is therefore the one that reads the line without an end.
        c << FileCase{"mess.txt without a final line end, German",
                      [](ProgramFolder &f) {
                          QByteArray bytes = shippedFile("mess.txt");
                          // Cuts just the final CR LF. The test before it keeps the last letters
                          // whole should the file have no line end.
                          if (bytes.endsWith("\r\n"))
                              bytes.chop(2);
                          return f.write("mess.txt", bytes) && f.write("lang.ini", "3\r\n");
                      },
                      [](int n) { return shipped(n, 3); }, {1, 50, 54, 55, kLastMessage}, 3};
        // A lone CR does not end a line here, so the whole file is one line, no marker stands
        // alone and each lookup fails.
        c << FileCase{"mess.txt with CR-only line ends (one single line)",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", shippedWithout("\r\n", "\r"));
                      },
                      fails, allNumbers()};
        // Unlike a lone CR, a lone LF does end a line, so nothing may change.
        c << FileCase{"mess.txt with LF-only line ends",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", shippedWithout("\r\n", "\n"));
                      },
                      french, allNumbers()};
        // The marker of message 1 comes right behind the long line, so the reader must get past 50
        // MB and still recognise the next line.
        c << FileCase{"mess.txt starting with one line of 50 MB",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", QByteArray(50 * 1024 * 1024, 'x') + "\r\n"
                                                         + shippedFile("mess.txt"));
                      },
                      french, {1, kLastMessage}};
        // The real message 1 follows further down but is not used: the first marker found counts,
        // and its oversized text gives the fallback. Message 2 must still be found behind it.
        c << FileCase{"mess.txt with a French text of 50 MB",
                      [](ProgramFolder &f) {
                          return f.write("mess.txt", "1\r\n" + QByteArray(50 * 1024 * 1024, 'x')
                                                         + "\r\nx\r\nx\r\n"
                                                         + shippedFile("mess.txt"));
                      },
                      // Taken for a damaged catalogue rather than shown.
                      [](int n) { return n == 1 ? failure(1) : shipped(n, 1); }, {1, 2}};
        // The numbers run from 40000 to 239999. Kept in 16 bits, 65587 would become 51 and 131073
        // would become 1, and their lookups would give "wrapped".
        c << FileCase{"mess.txt with 200,000 entries before the real ones",
                      [](ProgramFolder &f) {
                          QByteArray bytes;
                          // An entry takes 34 or 35 bytes, about 7 MB for the 200,000, so the
                          // reserved space holds them without growing on the way.
                          bytes.reserve(12 * 1024 * 1024);
                          // Numbers beyond 16 bits, among them 51 + 65536 and
                          // 1 + 2 * 65536: never the markers of 51 and 1.
                          for (int i = 0; i < 200000; ++i)
                              bytes += QByteArray::number(40000 + i)
                                       + "\r\nwrapped\r\nwrapped\r\nwrapped\r\n";
                          return f.write("mess.txt", bytes + shippedFile("mess.txt"));
                      },
                      french, {1, 51, kLastMessage}};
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
        // Here each marker is followed by three lines that exist but are empty. That is a case of
        // its own, with missingText() as its answer and not failure().
        c << FileCase{"mess.txt with markers followed by empty lines",
                      [](ProgramFolder &f) {
                          QByteArray bytes;
                          for (int n = 1; n <= kLastMessage; ++n)
                              bytes += QByteArray::number(n) + "\r\n\r\n\r\n\r\n";
                          return f.write("mess.txt", bytes);
                      },
                      [](int n) { return missingText(n); }, allNumbers()};
        // The file is decoded from Windows-1252 and written back as UTF-8. Digits and line ends
        // keep their bytes, so the markers are found and just the accented letters turn out wrong.
        c << FileCase{"mess.txt in UTF-8",
                      [](ProgramFolder &f) {
                          QStringDecoder windows1252("windows-1252");
                          return f.write("mess.txt",
                                         QString(windows1252.decode(shippedFile("mess.txt")))
                                             .toUtf8());
                      },
                      mojibake, allNumbers()};
        // Three bytes stand before the first "1", so that line is no longer a bare number. A mark
        // at the start of lang.ini is tolerated, as a row further down shows; here it costs
        // message 1.
        c << FileCase{"mess.txt in UTF-8 with a byte-order mark",
                      [](ProgramFolder &f) {
                          QStringDecoder windows1252("windows-1252");
                          return f.write("mess.txt",
                                         "\xef\xbb\xbf"
                                             + QString(windows1252.decode(shippedFile("mess.txt")))
                                                   .toUtf8());
                      },
                      // The mark spoils the first marker.
                      [mojibake](int n) { return n == 1 ? failure(1) : mojibake(n); },
                      allNumbers()};

        // lang.ini
        const auto lang = [](const QByteArray &bytes) {
            // The bytes are captured by copy, because the setup runs long after lang() has
            // returned.
            return [bytes](ProgramFolder &f) { return f.write("lang.ini", bytes); };
        };
        // The language number counts lines from the marker: 1 is French, 2 English, 3 German. The
        // rows with zero, a negative number or an empty first line expect the result for 0, not
        // the fallback.
        const auto markerLine = [](int n) { return shipped(n, 0); };
        c << FileCase{"lang.ini missing", [](ProgramFolder &f) { return f.remove("lang.ini"); },
                      fails, {1, 7, 51}};
        // An empty file has no first line at all and falls back, while a file whose first line is
        // empty is read as 0.
        c << FileCase{"lang.ini empty", lang({}), fails, {1, 7, 51}};
        c << FileCase{"lang.ini \"0\"", lang("0\r\n"), markerLine, {1, 7, 51}};
        c << FileCase{"lang.ini \"-1\"", lang("-1\r\n"), markerLine, {1, 7, 51}};
        // A number is read, but no entry has that many lines, so the texts fall back and the menu
        // stays on its first item.
        c << FileCase{"lang.ini \"99999\"", lang("99999\r\n"), fails, {1, 7, 51}};
        // Too many digits for an integer type: this must neither wrap round to a usable language
        // nor stop the start-up.
        c << FileCase{"lang.ini beyond every integer", lang("99999999999999999999999\r\n"),
                      fails, {1, kLastMessage}};
        // Reading stops at the comma, so "2,5" counts as 2 and the menu marks English.
        c << FileCase{"lang.ini \"2,5\"", lang("2,5\r\n"),
                      [](int n) { return shipped(n, 2); }, {1, 7, 51}, 2};
        // Spaces around the digit and the absence of a line end make no difference.
        c << FileCase{"lang.ini \" 3 \" without line end", lang(" 3 "),
                      [](int n) { return shipped(n, 3); }, {1, 7, 51}, 3};
        c << FileCase{"lang.ini \"abc\"", lang("abc\r\n"), fails, {1, 7, 51}};
        // The literal is in two pieces because a hex escape takes as many hex digits as follow: in
        // one piece, the 2 would become part of the last escape.
        c << FileCase{"lang.ini \"2\" after a UTF-8 byte-order mark", lang("\xEF\xBB\xBF" "2\r\n"),
                      [](int n) { return shipped(n, 2); }, {1, 7, 51}, 2};
        // Only the first line counts. It is empty, and the 2 below it must not be picked up.
        c << FileCase{"lang.ini an empty first line, then \"2\"", lang("\r\n2\r\n"), markerLine,
                      {1, 7, 51}};
        // The garbage has no digits, so no language number can come out of it by chance.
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
            // Turns an action on the path of the user's file into a setup for the table. The path
            // is asked for inside the lambda, since it depends on the folder of the running test.
            return [make](ProgramFolder &f) {
                const QString file = f.config().languageFile();
                // The configuration folder may not exist yet, so it is made before the entry is
                // placed in it.
                return QDir().mkpath(QFileInfo(file).path()) && make(file);
            };
        };
        // The two files name different languages, so the result tells which one was read: German
        // means the user's own.
        c << FileCase{"the user's lang.ini \"3\" before lang.ini \"2\"",
                      [userLang](ProgramFolder &f) {
                          // userLang() only builds a setup; the (f) at the end runs it at once,
                          // after the program's file was written.
                          return f.write("lang.ini", "2\r\n")
                                 && userLang([](const QString &p) { return writeBytes(p, "3\r\n"); })(f);
                      },
                      [](int n) { return shipped(n, 3); }, {1, 7, 51}, 3};
        // The shipped lang.ini is still intact beside the program, yet the texts must fall back: a
        // user's file that cannot be read is not passed over in favour of the other.
        c << FileCase{"the user's lang.ini a named pipe",
                      userLang([](const QString &p) { return ::mkfifo(qPrintable(p), 0600) == 0; }),
                      fails, {1, 7, 51}};
        c << FileCase{"the user's lang.ini a link to /dev/zero",
                      userLang([](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); }),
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

// ---------------------------------------------------------------------------
// The table of language choices that cannot be saved.

// Where a choice ends up: the file beside the program, the user's own file
// (where the program's cannot be replaced), or nowhere, with a box.
enum class Saved { Beside, UserFile, Nowhere };

// One language choice made under difficult conditions. Unlike a FileCase, the setup runs after the
// program has started normally in French, so the damage meets a running program.
struct WriteCase {
    const char *name;
    std::function<bool(ProgramFolder &)> setup;
    // Decides which files savingTheLanguage() expects changed, whether it expects a box, and which
    // language it expects marked.
    Saved saved;
    // The texts once the choice is made; when unset, those of English when
    // the choice is saved and the French ones kept when it is not.
    std::function<QString(int)> textsAfter = {};
};

// Takes away the right to write, so no entry can be created, replaced or removed. The right to
// execute is kept: without it the files inside could not be reached at all.
bool makeReadOnly(const QString &folder)
{
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// The same preparation as userLang in the table above, but run directly on the folder and not
// wrapped as a setup.
bool makeUserFile(ProgramFolder &f, const std::function<bool(const QString &)> &make)
{
    const QString file = f.config().languageFile();
    return QDir().mkpath(QFileInfo(file).path()) && make(file);
}

// Each row gives the damage and the place where the choice must land. Where the fourth value is
// left out, textsAfter is empty and savingTheLanguage() fills it in from that place.
const QList<WriteCase> &writeCases()
{
    static const QList<WriteCase> cases = {
        {"a writable folder", [](ProgramFolder &) { return true; }, Saved::Beside},
        // The program's file cannot be replaced: the user's own file is made.
        {"a read-only folder", [](ProgramFolder &f) { return makeReadOnly(f.path()); },
         Saved::UserFile},
        {"a read-only lang.ini",
         [](ProgramFolder &f) { return QFile::setPermissions(f.file("lang.ini"), QFileDevice::ReadOwner); },
         Saved::UserFile},
        {"a directory in the place of lang.ini",
         [](ProgramFolder &f) { return makeDirectory(f, "lang.ini"); }, Saved::UserFile},
        // A link is never replaced, and this one leads to nothing to rewrite.
        {"lang.ini a link to itself",
         [](ProgramFolder &f) { return makeSelfLink(f, "lang.ini"); }, Saved::UserFile},
        // What is no regular file is never replaced, nor opened.
        {"lang.ini a named pipe", [](ProgramFolder &f) { return makeNamedPipe(f, "lang.ini"); },
         Saved::UserFile},
        {"lang.ini a link to /dev/zero",
         [](ProgramFolder &f) { return makeLinkTo(f, "lang.ini", "/dev/zero"); }, Saved::UserFile},
        {"lang.ini a link to /dev/urandom",
         [](ProgramFolder &f) { return makeLinkTo(f, "lang.ini", "/dev/urandom"); },
         Saved::UserFile},
        // Neither place can be written.
        {"a read-only folder and a read-only configuration folder",
         [](ProgramFolder &f) { return makeReadOnly(f.path()) && makeReadOnly(f.config().path()); },
         Saved::Nowhere},
        {"lang.ini a named pipe and a read-only configuration folder",
         [](ProgramFolder &f) {
             // Both steps are needed: the pipe rules out the file beside the program, and the
             // read-only folder then stops a user's file from being created.
             return makeNamedPipe(f, "lang.ini") && makeReadOnly(f.config().path());
         },
         Saved::Nowhere},
        // The user's own file, in effect, is not a regular file: it is not
        // replaced, and the texts stay as they were applied.
        {"the user's lang.ini a named pipe",
         [](ProgramFolder &f) {
             // The lang.ini beside the program could be written here, but the user's file is the
             // one in effect. Saving beside it would change nothing at the next start, so the
             // choice must be refused.
             return makeUserFile(f, [](const QString &p) { return ::mkfifo(qPrintable(p), 0600) == 0; });
         },
         Saved::Nowhere},
        {"the user's lang.ini a link to /dev/zero",
         [](ProgramFolder &f) {
             return makeUserFile(f, [](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); });
         },
         Saved::Nowhere},
        // The choice is saved, and the texts applied again fall back.
        {"mess.txt a named pipe", [](ProgramFolder &f) { return makeNamedPipe(f, "mess.txt"); },
         Saved::Beside, failure},
        {"mess.txt a link to /dev/zero",
         [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/zero"); }, Saved::Beside,
         failure},
        {"mess.txt a link to /dev/urandom",
         [](ProgramFolder &f) { return makeLinkTo(f, "mess.txt", "/dev/urandom"); },
         Saved::Beside, failure},
    };
    return cases;
}

// ---------------------------------------------------------------------------
// The main window, driven as a player would.

QLineEdit *box(Creat *creat, const QString &name)
{
    // Gives null when the window has no such box; the data-driven tests check for that before they
    // use it.
    return creat->findChild<QLineEdit *>(name);
}

QAction *action(Creat *creat, const char *name)
{
    // Finds a menu item by its object name, which stays the same when the language changes its
    // caption.
    return creat->findChild<QAction *>(QLatin1String(name));
}

// Gives the language whose menu item is checked, from 1 to 3, or 0 unless exactly one is. With
// French and English both checked, count is 2 and the result 0, which matches no expected
// language.
int markedLanguage(Creat *creat)
{
    int marked = 0, count = 0;
    // The order is that of the language numbers: items[l - 1] belongs to language l.
    const char *items[] = {"menufrancais", "menuenglish", "menudeutsh"};
    for (int l = 1; l <= 3; ++l) {
        if (QAction *a = action(creat, items[l - 1]); a && a->isChecked()) {
            marked = l;
            ++count;
        }
    }
    return count == 1 ? marked : 0;
}

// The texts of the windows must be the lookups, one by one.
QString textsMismatch(Program &program, const std::function<QString(int)> &expected)
{
    // Returns a description of the first difference, or an empty string when the texts agree. The
    // callers print it, so a failure names the control.
    Creat *creat = program.existingCreat();
    if (!creat)
        return QStringLiteral("no main window");
    // The splash may be gone already; its title is then left out of the check. While it exists,
    // the title must be message 1 followed by the version.
    if (program.start() && program.start()->windowTitle() != expected(1) + QStringLiteral(" v 0.2"))
        return QStringLiteral("splash title '%1'").arg(program.start()->windowTitle().left(60));
    // Each table row ties a control to a message number, so a caption that was not renewed after a
    // change of language is found here.
    for (const kel::WindowText &row : kel::textTable()) {
        const QString shown = flowtest::caption(creat, row.control);
        if (shown != expected(row.message))
            return QStringLiteral("%1 shows '%2' instead of '%3'")
                .arg(QLatin1String(row.control), shown.left(60), expected(row.message).left(60));
    }
    // The texts quoted above are cut to 60 characters, since a damaged catalogue can give very
    // long ones.
    return {};
}

// Maps the name of a box to its field in the sheet by the prefix. The row number is ignored, and
// the callers pass it themselves.
Field fieldOf(const QString &boxName)
{
    if (boxName.startsWith(u"cq"))
        return Field::Cq;
    if (boxName.startsWith(u"cd"))
        return Field::Cd;
    if (boxName.startsWith(u"qual"))
        return Field::Qual;
    if (boxName.startsWith(u"def"))
        return Field::Def;
    if (boxName.startsWith(u"vc"))
        return Field::Vc;
    // Whatever matches no prefix ends here, a misspelt name too; the tests use this only for
    // "pointsdispo".
    return Field::PointsDispo;
}

enum class Route { Typed, Pasted };

// Puts text into a box through real key events rather than setText(), so the limits and filters of
// the box apply. It does not leave the box: the check that may warn comes with leave().
void enterText(QLineEdit *edit, const QString &text, Route route)
{
    // Without the focus, the box would lack the state a player's click gives it, and no later Tab
    // could count as leaving it.
    edit->setFocus(Qt::MouseFocusReason);
    if (route == Route::Typed) {
        // One key per character; those without a key of their own (emoji)
        // come as the text of an unknown key, as an input method sends them.
        for (char32_t c : text.toUcs4()) {
            // Printable ASCII, from the space to "~". Control characters fall outside and go the
            // same way as emoji.
            if (c >= 0x20 && c < 0x7f)
                QTest::keyClick(edit, char(c));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown,
                                    QString::fromUcs4(&c, 1), Qt::NoModifier);
        }
    } else {
        // Replaces whatever the clipboard held, so one row cannot paste the text of another.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
}

// Leaves a box with Tab, as a player does; a warning it raises is closed.
QStringList leave(QLineEdit *edit)
{
    // Must exist before the Tab is sent: a warning is modal and holds up keyClick() until
    // something closes it.
    BoxCloser closer;
    QTest::keyClick(edit, Qt::Key_Tab);
    // Lets queued events run, so that a late effect of leaving the box is seen before the texts
    // are collected.
    QCoreApplication::processEvents();
    return closer.texts;
}

} // namespace

// Lets a Route be stored in a column of the test table. The macro has to stand at global scope,
// hence after the unnamed namespace.
Q_DECLARE_METATYPE(Route)

class TestBadInputs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the other slots. A slot ending in _data fills the table of
    // the slot with the same name and is no test itself.
    void initTestCase();

    void programFiles_data();
    void programFiles();
    void savingTheLanguage_data();
    void savingTheLanguage();

    void hostileTexts_data();
    void hostileTexts();
    void programOnlyBoxesRefuseEdits_data();
    void programOnlyBoxesRefuseEdits();

    void thousandClicks();
    void languageChangeWithAboutOpen();
    void closingMainWindowUnderWarning();
    void languageChangeAfterSplashClosed();

private:
    // Set up on a fresh folder: the program started, the splash clicked away.
    struct Running {
        // Declared first and so destroyed last: the program is taken down while its files are
        // still there.
        ProgramFolder folder;
        std::unique_ptr<Program> program;
        // Not owned here; it is the window of the program above and is valid only as long as that
        // lives.
        Creat *creat = nullptr;
    };
    void startProgram(Running &r);
};

void TestBadInputs::initTestCase()
{
    // Fixes the way numbers are read and written, so that the results do not depend on the
    // settings of the machine.
    QLocale::setDefault(QLocale::c());
    // The first windows load what the toolkit keeps for the whole run
    // (fonts, icons, the clipboard), so that no case pays for it.
    ProgramFolder folder;
    // Everything below needs the copied files; if the copy failed, the whole run stops here.
    QVERIFY(folder.ok());
    Program program(folder.path());
    program.demarre();
    action(program.existingCreat(), "menuabout")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // Must be in place before exec(), which returns only once the box is closed.
    BoxCloser closer;
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("x"), QMessageBox::Ok);
    box.exec();
    // Runs the event loop for a moment, so that painting and other work put off by the windows is
    // done before the first case.
    QTest::qWait(50);
}

// The common start of the window tests. It leaves the program with French texts, the main window
// active and the splash out of the way.
void TestBadInputs::startProgram(Running &r)
{
    QVERIFY(r.folder.ok());
    r.program = std::make_unique<Program>(r.folder.path());
    // Creates the windows, so existingCreat() and start() are asked only after this call.
    r.program->demarre();
    r.creat = r.program->existingCreat();
    QVERIFY(r.creat);
    QTest::mouseClick(r.program->start()->image1(), Qt::LeftButton);
    // Focus and key events need an active window, and activation comes from the window system some
    // time after the click.
    QVERIFY(QTest::qWaitForWindowActive(r.creat));
}

// --- program files ---------------------------------------------------------

void TestBadInputs::programFiles_data()
{
    // The rows carry just an index into fileCases(), since the setup and expectation functions are
    // no types of a test table.
    QTest::addColumn<int>("index");
    for (int i = 0; i < fileCases().size(); ++i)
        QTest::newRow(fileCases()[i].name) << i;
}

void TestBadInputs::programFiles()
{
    QFETCH(int, index);
    const FileCase &c = fileCases()[index];
    if (c.needsNonRoot && runningAsRoot())
        QSKIP("file modes do not stop root from reading; the self-link row covers an "
              "unopenable file for every user");

    {
        // First in its block and so destroyed last: the time limit also covers closing the windows
        // and removing the folder. A named pipe opened by mistake would otherwise block for good.
        const HangGuard guard(QString::fromLatin1(c.name), std::chrono::seconds(120));
        ProgramFolder folder;
        QVERIFY(folder.ok());
        QVERIFY(c.setup(folder));
        // Taken after the damage, so these states include it; the comparisons at the end then show
        // whether the program changed anything.
        const QByteArray langBefore = entryState(folder.file("lang.ini"));
        const QByteArray messBefore = entryState(folder.file("mess.txt"));
        const QByteArray userBefore = entryState(folder.config().languageFile());

        // First the catalogue by itself, without windows, so a wrong lookup is reported by its
        // number before any caption is involved.
        const kel::Catalogue catalogue(folder.path());
        for (int n : c.lookups) {
            const QString got = catalogue.lit_message(qint16(n));
            QVERIFY2(got == c.expected(n), qPrintable(QStringLiteral("message %1: '%2' instead of '%3'")
                                                          .arg(n).arg(got.left(60), c.expected(n).left(60))));
        }
        // The catalogue still exists here, so this shows that it holds no file open between
        // lookups.
        QCOMPARE(descriptorsOpenIn(folder.path()), 0);

        // The same files through the real start-up and windows.
        Program program(folder.path());
        // Must return even when both program files are unusable; the windows then show the
        // fallback texts.
        program.demarre();
        const QString texts = textsMismatch(program, c.expected);
        QVERIFY2(texts.isEmpty(), qPrintable(texts));
        QCOMPARE(markedLanguage(program.existingCreat()), c.markedLanguage);
        QVERIFY(program.existingCreat()->isVisible());
        QVERIFY(program.start()->isVisible());
        // The full budget of an untouched sheet: damaged texts must not reach the figures.
        QCOMPARE(program.existingCreat()->sheet().text(Field::PointsDispo), QStringLiteral("110"));
        // Reading never writes, and nothing stays open.
        QCOMPARE(entryState(folder.file("lang.ini")), langBefore);
        QCOMPARE(entryState(folder.file("mess.txt")), messBefore);
        QCOMPARE(entryState(folder.config().languageFile()), userBefore);
        QCOMPARE(descriptorsOpenIn(folder.path()), 0);
        // The user's file lives in a different folder, so it needs a count of its own.
        QCOMPARE(descriptorsOpenIn(QFileInfo(folder.config().languageFile()).path()), 0);
    }
}

// --- saving the language ---------------------------------------------------

void TestBadInputs::savingTheLanguage_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < writeCases().size(); ++i)
        QTest::newRow(writeCases()[i].name) << i;
}

void TestBadInputs::savingTheLanguage()
{
    QFETCH(int, index);
    const WriteCase &c = writeCases()[index];
    {
        const HangGuard guard(QString::fromLatin1(c.name), std::chrono::seconds(120));
        Running r;
        // Comes before the setup on purpose: the program must have read intact files and show
        // French when the damage appears.
        startProgram(r);
        QVERIFY(c.setup(r.folder));
        const QString userFile = r.folder.config().languageFile();
        const QByteArray langBefore = entryState(r.folder.file("lang.ini"));
        const QByteArray messBefore = entryState(r.folder.file("mess.txt"));
        const QByteArray userBefore = entryState(userFile);
        // Taken after the setup, so entries made by the damage count as expected and only what the
        // save leaves behind would differ.
        const QStringList entriesBefore = r.folder.entries();

        // The box that reports a failed save is modal, so the closer has to be there before the
        // menu item is triggered.
        BoxCloser closer;
        action(r.creat, "menuenglish")->trigger();
        QCoreApplication::processEvents();

        QCOMPARE(entryState(r.folder.file("mess.txt")), messBefore);
        // A copy, because the table is constant and the default is filled in below according to
        // the place of saving.
        std::function<QString(int)> textsAfter = c.textsAfter;
        if (c.saved != Saved::Nowhere) {
            // A save that found a place, even the second choice, must not bother the player with a
            // box.
            QVERIFY(closer.texts.isEmpty());
            QCOMPARE(markedLanguage(r.creat), 2);
            if (!textsAfter)
                textsAfter = [](int n) { return shipped(n, 2); };
        }
        switch (c.saved) {
        case Saved::Beside:
            // The word "file" comes from entryState() and marks a regular file; the rest is its
            // content, the number 2 and a line end.
            QCOMPARE(entryState(r.folder.file("lang.ini")), QByteArray("file 2\r\n"));
            QCOMPARE(entryState(userFile), userBefore);
            break;
        case Saved::UserFile:
            // The program's folder is left as it was.
            QCOMPARE(entryState(r.folder.file("lang.ini")), langBefore);
            QCOMPARE(entryState(userFile), QByteArray("file 2\r\n"));
            break;
        case Saved::Nowhere:
            // One box says why; the old choice stays in effect and in the files.
            QCOMPARE(closer.texts.size(), 1);
            QVERIFY2(!closer.texts[0].isEmpty(), "the error box is empty");
            QCOMPARE(entryState(r.folder.file("lang.ini")), langBefore);
            QCOMPARE(entryState(userFile), userBefore);
            // Triggering the item may have checked English for a moment; after the failure the
            // mark must be back on French.
            QCOMPARE(markedLanguage(r.creat), 1);
            if (!textsAfter)
                textsAfter = [](int n) { return shipped(n, 1); };
            break;
        }
        const QString texts = textsMismatch(*r.program, textsAfter);
        QVERIFY2(texts.isEmpty(), qPrintable(texts));
        // No temporary file is left behind, and nothing stays open.
        QCOMPARE(r.folder.entries(), entriesBefore);
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
        QCOMPARE(descriptorsOpenIn(QFileInfo(userFile).path()), 0);
        // Hidden and system entries are included, since a forgotten temporary file could be
        // hidden, and a pipe or a broken link is listed only as a system entry.
        const QStringList userEntries =
            QDir(QFileInfo(userFile).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The user's folder holds lang.ini if the choice was saved there or if the setup had
        // already put something there, such as the pipe. Otherwise it must be empty.
        QCOMPARE(userEntries, c.saved == Saved::UserFile || userBefore != "nothing"
                                  ? QStringList{QStringLiteral("lang.ini")}
                                  : QStringList());
        QVERIFY(r.creat->isVisible());
    }
}

// --- typed and pasted texts ------------------------------------------------

void TestBadInputs::hostileTexts_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("warning");  // 0: accepted, the box keeps the text
    // A paste longer than a box holds (32767 characters) keeps its beginning.
    const QString million(1000000, u'1');
    // A 1 with 400 zeros is 1e400, beyond the largest double of about 1.8e308, though far shorter
    // than the limit of the box.
    const QString digits400 = QStringLiteral("1") + QString(400, u'0');
    // The box keeps 32767 of the digits. That is still far beyond a double, so the shortened paste
    // must be refused like the full one.
    QTest::newRow("cost of a million digits") << "cq1" << million << Route::Pasted << 52;
    QTest::newRow("name of a million characters keeps 32767") << "qual1" << QString(1000000, u'x') << Route::Pasted << 0;
    QTest::newRow("disadvantage of a million digits") << "cd1" << million << Route::Pasted << 53;
    QTest::newRow("cost 1e999") << "cq1" << "1e999" << Route::Typed << 52;
    QTest::newRow("cost -1e999") << "cq1" << "-1e999" << Route::Typed << 52;
    QTest::newRow("disadvantage 1e999") << "cd1" << "1e999" << Route::Typed << 53;
    QTest::newRow("disadvantage -1e999") << "cd1" << "-1e999" << Route::Typed << 53;
    QTest::newRow("cost beyond a double in digits") << "cq1" << digits400 << Route::Pasted << 52;
    // Too small for a double, where 1e999 is too large: this end must be accepted without a
    // warning.
    QTest::newRow("cost below the smallest double") << "cq1" << "1e-999" << Route::Typed << 0;
    // From here on come fragments that are not complete numbers. They raise no warning, and the
    // box keeps them as typed.
    QTest::newRow("cost -") << "cq1" << "-" << Route::Typed << 0;
    QTest::newRow("cost .") << "cq1" << "." << Route::Typed << 0;
    QTest::newRow("cost +.") << "cq1" << "+." << Route::Typed << 0;
    QTest::newRow("cost --5") << "cq1" << "--5" << Route::Typed << 0;
    QTest::newRow("disadvantage --5") << "cd1" << "--5" << Route::Typed << 0;
    QTest::newRow("cost 1e") << "cq1" << "1e" << Route::Typed << 0;
    QTest::newRow("cost with control characters")
        << "cq1" << QStringLiteral("\x01\x1b" "7\x7f") << Route::Pasted << 0;
    QTest::newRow("cost with emoji") << "cq1" << QStringLiteral("\U0001F600" "9\U0001F600") << Route::Pasted << 0;
    QTest::newRow("cost 9 followed by emoji") << "cq1" << QStringLiteral("9\U0001F600") << Route::Typed << 0;
    QTest::newRow("name with control characters and emoji")
        << "def1" << QStringLiteral("\x01\x02\U0001F600\u200B") << Route::Pasted << 0;
    // 49.5 stays below the limit of 50 for costs, so it is the budget that refuses it: warning 51
    // and not 52.
    QTest::newRow("cost 49.5e0 overdraws the 18 points left") << "cq1" << "49.5e0" << Route::Typed << 51;
    // The text has 100,003 characters and is cut to 32767; the part that counts stands at the
    // beginning and survives.
    QTest::newRow("disadvantage of 50 in a long text")
        << "cd1" << QStringLiteral("5 0") + QString(100000, u'z') << Route::Pasted << 0;
}

void TestBadInputs::hostileTexts()
{
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(Route, route);
    QFETCH(int, warning);

    {
        Running r;
        startProgram(r);
        // A profession with its values, so that every part of the sheet counts.
        r.creat->findChild<QRadioButton *>(QStringLiteral("opt15"))->click();
        // Makes sure the profession really filled in its values; otherwise the later comparison of
        // figures would prove little.
        QVERIFY(!r.creat->sheet().text(Field::Vc, 1).isEmpty());

        QLineEdit *edit = box(r.creat, boxName);
        QVERIFY(edit);
        enterText(edit, text, route);
        // Read before leaving the box, because the box may hold less than was sent or other
        // characters. This is the text that must survive an accepted entry.
        const QString entered = edit->text();
        QVERIFY2(!entered.isEmpty(), "nothing reached the box");
        // For a paste over the limit, the beginning must be kept exactly; shorter texts are only
        // required to leave something in the box.
        if (text.size() > 32767)
            QCOMPARE(entered, text.left(32767));
        const QStringList warnings = leave(edit);

        if (warning) {
            // Exactly one warning, with the wording of the catalogue. A second box, or the message
            // of another rule, fails here.
            QCOMPARE(warnings, QStringList{r.program->catalogue().lit_message(qint16(warning))});
            QVERIFY(edit->text().isEmpty());
        } else {
            // Accepted means that no box appeared and that leaving did not tidy up the text
            // either.
            QCOMPARE(warnings, QStringList());
            QCOMPARE(edit->text(), entered);
        }
        // The window shows the model, and the model the figures of its texts.
        QCOMPARE(edit->text(), r.creat->sheet().text(fieldOf(boxName), 1));
        // Recomputes the figures from the texts of the sheet, so a value that slipped in as
        // infinite or half-applied would show.
        const QString mismatch = sheetMismatch(r.creat->sheet());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(box(r.creat, QStringLiteral("pointsdispo"))->text(),
                 r.creat->sheet().text(Field::PointsDispo));
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
    }
}

void TestBadInputs::programOnlyBoxesRefuseEdits_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("route");
    // Three boxes and ten ways to edit give 30 rows, so a failure names both the box and the way
    // in.
    for (const char *name : {"vc1", "vc9", "pointsdispo"}) {
        for (const char *route : {"keys", "backspace", "delete", "paste", "cut", "undo", "redo",
                                  "select all and type", "input method", "drop"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(route))))
                << QString::fromLatin1(name) << QString::fromLatin1(route);
    }
}

void TestBadInputs::programOnlyBoxesRefuseEdits()
{
    QFETCH(QString, boxName);
    QFETCH(QString, route);
    Running r;
    startProgram(r);
    // Fills the boxes through the program, which must remain able to write where the player
    // cannot.
    r.creat->findChild<QRadioButton *>(QStringLiteral("opt15"))->click();
    QLineEdit *edit = box(r.creat, boxName);
    QVERIFY(edit);
    const QString before = edit->text();
    // With an empty box, the rows that delete or cut could not fail.
    QVERIFY(!before.isEmpty());
    edit->setFocus(Qt::MouseFocusReason);
    // Places the cursor behind the first character, so that Backspace has something to remove.
    edit->setCursorPosition(1);
    // Differs from what the keys type, so a value found in the box afterwards tells which way it
    // came in.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));

    if (route == u"keys") {
        QTest::keyClicks(edit, QStringLiteral("7a-+ "));
    } else if (route == u"backspace") {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (route == u"delete") {
        // Delete removes what follows the cursor, and behind a single character there would be
        // nothing.
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
    } else if (route == u"paste") {
        // Both usual shortcuts for pasting are tried, as a filter might catch only one of them.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == u"cut") {
        // Cutting needs a selection; without it neither shortcut would do anything.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    } else if (route == u"undo" || route == u"redo") {
        // The rows "undo" and "redo" send the same keys: one undo, then both usual shortcuts for
        // redo.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    } else if (route == u"select all and type") {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("5"));
    } else if (route == u"input method") {
        // The platform's input method (compose keys, IBus) sends its text to
        // every focused box that says it takes some.
        if (edit->testAttribute(Qt::WA_InputMethodEnabled)
            && edit->inputMethodQuery(Qt::ImEnabled).toBool()) {
            // Goes in two steps as real composition does: first the provisional text, then the
            // final one.
            QInputMethodEvent preedit(QStringLiteral("4"), {});
            QCoreApplication::sendEvent(edit, &preedit);
            QInputMethodEvent commit;
            // The commit also asks to replace two characters, starting one before the cursor. With
            // the cursor at 1 that is the beginning of the text, so an accepted commit could not
            // go unnoticed.
            commit.setCommitString(QStringLiteral("42"), -1, 2);
            QCoreApplication::sendEvent(edit, &commit);
        }
    } else if (route == u"drop") {
        QMimeData data;
        data.setText(QStringLiteral("13"));
        const QPointF at = edit->rect().center();
        // A drop is normally preceded by a drag that enters the widget, so the same order is kept
        // here.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
    }
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), before);
    // The model must be unchanged as well as the box. The slot number is taken from the name: 9
    // for "vc9", otherwise 1.
    QCOMPARE(r.creat->sheet().text(fieldOf(boxName), boxName == u"vc9" ? 9 : 1), before);
    const QString mismatch = sheetMismatch(r.creat->sheet());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// --- window flow under stress ----------------------------------------------

void TestBadInputs::thousandClicks()
{
    {
        Running r;
        startProgram(r);
        QList<QAbstractButton *> targets;
        // The numbers have gaps: only 22 of the 27 names exist, so missing ones are passed over.
        for (int n = 1; n <= 27; ++n)
            if (auto *b = r.creat->findChild<QAbstractButton *>(QStringLiteral("opt%1").arg(n)))
                targets << b;
        // Appends m1, p1, m2, p2 and so on behind the 22 options. The loop below relies on this
        // order: index 22 + 2 * k + 1 is the "+" of slot k + 1, so 23 is p1 and 39 is p9.
        for (int i = 1; i <= 9; ++i)
            for (const char *kind : {"m", "p"})
                targets << r.creat->findChild<QAbstractButton *>(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(i));
        // Guards those indices: another number of options would shift them and redirect the extra
        // clicks to the wrong buttons.
        QCOMPARE(targets.size(), 22 + 18);

        // Lives through the whole loop, since any of the clicks may raise a warning that would
        // block the next.
        BoxCloser closer;
        // A fixed seed, so that the click number in a failure message leads to the same state
        // again.
        QRandomGenerator random(42);
        for (int click = 0; click < 1000; ++click) {
            // One click in three is then redirected to a "+". With the even choice among 40
            // targets this makes about 48 % "+", 15 % "-" and 37 % options.
            QAbstractButton *b = targets[random.bounded(int(targets.size()))];
            // "+" more often than "-", so the budget is driven to its end.
            if (random.bounded(3) == 0)
                b = targets[22 + 2 * random.bounded(9) + 1];
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            // Checked after each click and not just at the end, so the report names the click that
            // first broke the figures.
            const QString mismatch = sheetMismatch(r.creat->sheet());
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("click %1 on %2: %3")
                                                        .arg(click).arg(b->objectName(), mismatch)));
            // Without advantages every rule keeps the budget.
            QVERIFY2(referenceReading(r.creat->sheet().text(Field::PointsDispo)) >= 0,
                     qPrintable(QStringLiteral("click %1 on %2 overdrew the budget").arg(click).arg(b->objectName())));
        }
        // Refusals happened, each in its own box that was closed again.
        QVERIFY(closer.texts.size() > 10);
        // No warning may be left on the screen after the last click.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
    }
}

void TestBadInputs::languageChangeWithAboutOpen()
{
    Running r;
    startProgram(r);
    action(r.creat, "menuabout")->trigger();
    // A QPointer turns null if the window is deleted, so the later check can tell a window that
    // survived from one that was replaced.
    QPointer<About> about = r.program->about();
    QVERIFY(about && about->isVisible());
    // Remembered because this label is not a catalogue text: a change of language must leave it
    // alone.
    const QString version = about->findChild<QLabel *>(QStringLiteral("Label6"))->text();

    // Three changes in a row, with German at both ends, so the last one must replace a different
    // language again.
    for (const char *item : {"menudeutsh", "menuenglish", "menudeutsh"})
        action(r.creat, item)->trigger();

    // Holds just the last choice; the file is replaced each time and not added to.
    QCOMPARE(readBytes(r.folder.file("lang.ini")), QByteArray("3\r\n"));
    const QString texts = textsMismatch(*r.program, [](int n) { return shipped(n, 3); });
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label6"))->text(), version);
    // The timer of the window must go on running, as a stopped one would show that the window had
    // been reset.
    QVERIFY(about->timer1()->isActive());
    QVERIFY(r.creat->isVisible());
    QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
}

void TestBadInputs::closingMainWindowUnderWarning()
{
    Running r;
    startProgram(r);
    QLineEdit *cq1 = box(r.creat, QStringLiteral("cq1"));
    QLineEdit *cq2 = box(r.creat, QStringLiteral("cq2"));
    // The first cost is accepted: 40 is within the limit. It is the sum with the second, 80, that
    // will pass it.
    enterText(cq1, QStringLiteral("40"), Route::Typed);
    QCOMPARE(leave(cq1), QStringList());
    enterText(cq2, QStringLiteral("40"), Route::Typed);

    // Leaving cq2 passes the limit of 50: while its warning is shown, the
    // main window is closed.
    bool boxSeen = false;
    // Starts as soon as exec() below runs its loop. The inner timer must be set before the Tab,
    // because the warning keeps keyClick() from returning; the timer then fires inside the loop of
    // the box.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(300, qApp, [&] {
            // Proves that the window is closed under a warning and not before or after one;
            // without it the test could pass for the wrong reason.
            boxSeen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
            r.creat->close();
        });
        QTest::keyClick(cq2, Qt::Key_Tab);
    });
    // Ends the loop with 99 after 20 seconds should the program not quit by itself, so a hang
    // becomes a failed comparison.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    // Returns 0 when the application ends normally after its last window has closed.
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(boxSeen);
    QVERIFY(!r.creat->isVisible());
    // A box left open without its main window would keep the program running unseen.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The check ran to its end: the refused slot is empty, the figures hold.
    QVERIFY(cq2->text().isEmpty());
    const QString mismatch = sheetMismatch(r.creat->sheet());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
}

void TestBadInputs::languageChangeAfterSplashClosed()
{
    // Does not use startProgram(), which clicks the splash away: here it is closed as a window, by
    // another route.
    ProgramFolder folder;
    QVERIFY(folder.ok());
    Program program(folder.path());
    program.demarre();
    // Watches the splash, so that its deletion can be waited for without touching a dead object.
    QPointer<Start> start = program.start();
    start->close();
    // The deletion may come only with a later turn of the event loop, so the condition is tried
    // repeatedly for a while.
    QTRY_VERIFY(start.isNull());

    action(program.existingCreat(), "menudeutsh")->trigger();
    QCOMPARE(readBytes(folder.file("lang.ini")), QByteArray("3\r\n"));
    // Applying the new texts must not bring the splash back; an invisible one is allowed.
    QVERIFY(program.start() == nullptr || !program.start()->isVisible());
    // The title of the splash is compared only if one exists; the captions of the main window must
    // be German either way.
    const QString texts = textsMismatch(program, [](int n) { return shipped(n, 3); });
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    QVERIFY(program.existingCreat()->isVisible());
    QCOMPARE(descriptorsOpenIn(folder.path()), 0);
}

// Provides main() with an application object for windows. The generated file after it is needed
// because the test class is declared in a source file and not in a header.
QTEST_MAIN(TestBadInputs)
#include "test_bad_inputs.moc"
