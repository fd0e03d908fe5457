// SPDX-License-Identifier: GPL-3.0-or-later
// Language choices that cannot be saved where they should: a program
// folder, a lang.ini or a user's configuration that cannot be written, or
// what is no regular file in the place of a file.
//
// Each case runs against a copy of the real program files, the
// real catalogue and the real windows: whatever comes in, the program must
// not crash or hang, must close every file it opened, must never leave
// lang.ini truncated, and the sheet must still show the figures of a
// recomputation.

#include "box_answerer.h"
#include "damaged_folder.h"
#include "hang_guard.h"
#include "open_files.h"
#include "program_fixture.h"
#include "shipped_texts.h"

#include <QDir>
#include <QTest>

#include <functional>

using namespace kel::test;
using Field = kel::Sheet::Field;

namespace {

// ---------------------------------------------------------------------------
// The table of language choices that cannot be saved.

// Where a choice ends up: the file beside the program, the user's own file
// (where the program's cannot be replaced), or nowhere, with a box.
enum class Saved { Beside, UserFile, Nowhere };

struct WriteCase {
    const char *name;
    std::function<bool(ProgramFolder &)> setup;
    Saved saved;
    // The texts once the choice is made; when unset, those of English when
    // the choice is saved and the French ones kept when it is not.
    std::function<QString(int)> textsAfter = {};
};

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
             return makeNamedPipe(f, "lang.ini") && makeReadOnly(f.config().path());
         },
         Saved::Nowhere},
        // The user's own file, in effect, is not a regular file: it is not
        // replaced, and the texts stay as they were applied.
        {"the user's lang.ini a named pipe",
         [](ProgramFolder &f) {
             return makeUserFile(f, [](const QString &p) { return makeFifo(p); });
         },
         Saved::Nowhere},
        {"the user's lang.ini a link to /dev/zero",
         [](ProgramFolder &f) {
             return makeUserFile(f, [](const QString &p) { return makeLink(QStringLiteral("/dev/zero"), p); });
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

} // namespace

class TestBadLanguageSaving : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void savingTheLanguage_data();
    void savingTheLanguage();
};

void TestBadLanguageSaving::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    warmUpToolkit();
}

void TestBadLanguageSaving::savingTheLanguage_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < writeCases().size(); ++i)
        QTest::newRow(writeCases()[i].name) << i;
}

void TestBadLanguageSaving::savingTheLanguage()
{
    QFETCH(int, index);
    const WriteCase &c = writeCases()[index];
    {
        const HangGuard guard(QString::fromLatin1(c.name), std::chrono::seconds(120));
        RunningProgram r;
        QVERIFY(r.ready());
        KEL_PREPARE(c.setup(r.folder));
        const QString userFile = r.folder.config().languageFile();
        const QByteArray langBefore = entryState(r.folder.file("lang.ini"));
        const QByteArray messBefore = entryState(r.folder.file("mess.txt"));
        const QByteArray userBefore = entryState(userFile);
        const QStringList entriesBefore = r.folder.entries();

        BoxAnswerer closer;
        item(r.creat, "menuenglish")->trigger();
        QCoreApplication::processEvents();

        QCOMPARE(entryState(r.folder.file("mess.txt")), messBefore);
        std::function<QString(int)> textsAfter = c.textsAfter;
        if (c.saved != Saved::Nowhere) {
            QVERIFY(closer.seen.isEmpty());
            QCOMPARE(markedLanguage(r.creat), 2);
            if (!textsAfter)
                textsAfter = [](int n) { return shipped(n, 2); };
        }
        switch (c.saved) {
        case Saved::Beside:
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
            QCOMPARE(closer.seen.size(), 1);
            QVERIFY2(!closer.seen[0].text.isEmpty(), "the error box is empty");
            QCOMPARE(entryState(r.folder.file("lang.ini")), langBefore);
            QCOMPARE(entryState(userFile), userBefore);
            QCOMPARE(markedLanguage(r.creat), 1);
            if (!textsAfter)
                textsAfter = [](int n) { return shipped(n, 1); };
            break;
        }
        const QString texts = textsMismatch(r.program, textsAfter);
        QVERIFY2(texts.isEmpty(), qPrintable(texts));
        // No temporary file is left behind, and nothing stays open.
        QCOMPARE(r.folder.entries(), entriesBefore);
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
        QCOMPARE(descriptorsOpenIn(QFileInfo(userFile).path()), 0);
        const QStringList userEntries = folderEntries(QFileInfo(userFile).path());
        QCOMPARE(userEntries, c.saved == Saved::UserFile || userBefore != "nothing"
                                  ? QStringList{QStringLiteral("lang.ini")}
                                  : QStringList());
        QVERIFY(r.creat->isVisible());
    }
}

QTEST_MAIN(TestBadLanguageSaving)
#include "test_bad_language_saving.moc"
