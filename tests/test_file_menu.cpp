// SPDX-License-Identifier: GPL-3.0-or-later
// The file items of the "Fiche" menu on the real program: a character saved
// and opened back as it was, shown at once on the window; a refused file
// and a failed save, each in one box in the language in effect, leaving the
// sheet and the earlier file as they were; the question before changes are
// lost, only once a file was used; the recent files; the last sheet kept at
// the end of a run; the identity in its dialog, in the file and in the
// suggested names.

#include "documents_home.h"
#include "sheet_export_fixture.h"
#include "run_loop.h"
#include "written_files.h"

#include "rules/characterfile.h"
#include "rules/history.h"
#include "texts/failure_reason.h"
#include "windows/files/filemenu.h"
#include "rules/sheettext.h"
#include "platform/user_folders.h"
#include "texts/message_numbers.h"
#include "windows/files/keptsheets.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kel::test;
using kel::Character;

namespace {

QByteArray bytesOf(Creat *creat)
{
    return kel::writeRecord(kel::recordOf(creat->character().snapshot()));
}

// Saves and opens go to these paths instead of asking.
void choosePaths(FileMenu &menu, const QString &openPath, const QString &savePath,
                 QStringList *suggested = nullptr)
{
    // The path is captured by value because the menu keeps this chooser and calls it after
    // choosePaths has returned. The parent window and the offered text are ignored.
    menu.setOpenPathChooser([openPath](QWidget &, const QString &) { return openPath; });
    // The chooser writes into the caller's list through a bare pointer, so a list given here must
    // live as long as the menu may still ask for a save path. Each request adds one entry, which
    // lets a test count the requests as well as read the suggestions.
    menu.setSavePathChooser([savePath, suggested](QWidget &, const QString &s) {
        if (suggested)
            *suggested << s;
        return savePath;
    });
}

// The reasons every file of the program shares.
const int noSpace = kel::failureMessage(kel::FailureKind::NoSpace);
const int noPermission = kel::failureMessage(kel::FailureKind::NoPermission);
const int notRegular = kel::failureMessage(kel::FailureKind::NotRegularFile);

QString boxText(const RunningProgram &s, int sentence, const QString &path, const QString &why)
{
    // The file as the system writes names (backslashes on Windows).
    return s.text(sentence) + QLatin1Char('\n') + QDir::toNativeSeparators(path)
           + QStringLiteral(": ") + why;
}

// The sheet saved as fiche.kelvandor in `dir`, the file then used for
// every opening and save; its path.
QString saveInto(RunningProgram &s, const QTemporaryDir &dir)
{
    // An empty string reports failure, because QVERIFY cannot be used in a function that returns a
    // value. Success needs both signs: no box was shown and a regular file is at the path. The box
    // answerer ends with this function, so callers set up their own afterwards.
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(*s.program.fileMenu(), path, path);
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrersous")->trigger();
    return boxes.seen.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// The user's folders, kept across two runs of the program: each program's
// folder brings folders of its own, so a case that spans two runs puts
// these in effect again once each run has started.
class LastingFolders {
public:
    // Environment variables belong to the whole process, so this overrides what the latest program
    // start put there. It has to come before the first step that reads or writes the recent files
    // or the last sheet of that run.
    void apply() const
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("state"))));
    }

private:
    // Removed from the disk when the object goes, so a LastingFolders must be declared outside the
    // block of the first run and outlive both programs.
    QTemporaryDir m_dir;
};

// Closes the main window as the player does, in the program's event loop,
// which closing it ends; true when it ended the program.
bool closeInLoop(Creat *creat)
{
    // The spy is made before the loop starts, so the signal sent during the close is counted.
    // Requiring exactly one signal as well as exit code 0 tells a real close from a loop that
    // ended some other way.
    QSignalSpy closing(creat, &Creat::closing);
    const int rc = runLoop([creat] { creat->close(); });
    return rc == 0 && closing.size() == 1;
}

} // namespace

class TestFileMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void savedCharacterOpensBackOnTheWindow();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void saveRunsTheCostCheckFirst();
    void saveToTheFileRunsTheCostCheckFirst();
    void refusedOpenKeepsTheSaveTarget();
    void anOpenedSheetTakesTheFocusToItsChoice();
    void saveWritesThroughALink();
    void aNewOrOpenedCharacterStartsItsHistory();
    void pastedControlCharactersSaveAndOpenIdentical();
    void saveRefusesATextNoFileHolds();
    void closeAsksOnlyOnceAFileWasUsed();
    void questionAnswers_data();
    void questionAnswers();
    void recentFilesDropWhatIsGone();
    void recentListHoldsOnlyWhatItCanShow();
    void ownFilesOnlyOnTheUsersOwnWay_data();
    void ownFilesOnlyOnTheUsersOwnWay();
    void lastSheetReopenedAfterAClose_data();
    void lastSheetReopenedAfterAClose();
    void identityInItsDialogTheFileAndTheNames_data();
    void identityInItsDialogTheFileAndTheNames();
    void identityIsAStepOfItsOwn();
    void platformDialogsOfferTheDocumentsAndTheFilter();
    void fileOfTheCommandLineOpensOnceStarted_data();
    void fileOfTheCommandLineOpensOnceStarted();
    void droppedFileOpens();
    void everyBoxThatTakesDropsTakesAFile();

private:
    // The home folder in effect for the whole run. Expected paths in the documents folder are
    // built from it, so it must be entered before a program suggests a file name.
    DocumentsHome m_home;
};

void TestFileMenu::initTestCase()
{
    // A failure here makes Qt Test skip the remaining cases, which keeps them from running against
    // another home folder.
    QVERIFY(m_home.enter());
}

void TestFileMenu::savedCharacterOpensBackOnTheWindow()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    FileMenu &menu = *s.program.fileMenu();
    makeFullCharacter(s.creat);
    const Character::Snapshot built = s.creat->character().snapshot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(menu, path, path);
    QSignalSpy replaced(&menu, &FileMenu::characterReplaced);

    BoxAnswerer boxes;
    item(s.creat, "menuenregistrer")->trigger();
    QCOMPARE(readFile(path), bytesOf(s.creat));
    QCOMPARE(menu.currentPath(), path);
    QVERIFY(!menu.isModified());
    QVERIFY(menu.savedCharacter().snapshot() && *menu.savedCharacter().snapshot() == built);

    // Unchanged since saved: no question, and the window shows the new sheet.
    item(s.creat, "menunouveau")->trigger();
    QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    QCOMPARE(box(s.creat, QStringLiteral("qual1"))->text(), QString());
    QCOMPARE(box(s.creat, QStringLiteral("pointsdispo"))->text(), QStringLiteral("110"));
    QVERIFY(s.creat->option(1)->isChecked());

    item(s.creat, "menuouvrir")->trigger();
    QVERIFY(s.creat->character().snapshot() == built);
    QCOMPARE(box(s.creat, QStringLiteral("qual1"))->text(), QStringLiteral("Vision nocturne"));
    QCOMPARE(box(s.creat, QStringLiteral("vc1"))->text(), QStringLiteral("13"));
    QCOMPARE(box(s.creat, QStringLiteral("pointsdispo"))->text(),
             built.sheet.points);
    QVERIFY(s.creat->option(6)->isChecked());
    QVERIFY(s.creat->option(15)->isChecked());
    QCOMPARE(replaced.size(), 2);
    QVERIFY(boxes.seen.isEmpty());

    // The rules work on what was opened, as on what the player built.
    QVERIFY(s.creat->modcreat().augmente_attribut(2).isAccepted());
    QVERIFY(menu.isModified());
    QVERIFY(s.creat->modcreat().diminue_attribut(2).isAccepted());
    QVERIFY(!menu.isModified());
    const QByteArray before = readFile(path);
    item(s.creat, "menuenregistrer")->trigger();
    QCOMPARE(readFile(path), before);
}

void TestFileMenu::refusedFileChangesNothing_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("kind");
    QTest::newRow("not JSON, French") << 1 << QByteArray("{culture: 6") << 78 << QString();
    QTest::newRow("newer version, English")
        << 2 << kel::writeRecord(kel::recordOf(kel::newCharacter())).replace("\"version\": 1", "\"version\": 7")
        << 80 << QString();
    QTest::newRow("over 1 MiB, German") << 3 << QByteArray((1 << 20) + 1, ' ') << 76 << QString();
    QTest::newRow("a raised value past 14, English")
        << 2
        << kel::writeRecord(kel::recordOf(kel::newCharacter()))
               .replace("\"profession\": null", "\"profession\": 14")
               .replace("\"values\": null", "\"values\": [15, 8, 8, 8, 13, 12, 8, 8, 1]")
        << 54 << QString();
    QTest::newRow("a named pipe, French") << 1 << QByteArray() << notRegular << QStringLiteral("fifo");
    QTest::newRow("a folder, German") << 3 << QByteArray() << notRegular << QStringLiteral("folder");
    QTest::newRow("no file, English") << 2 << QByteArray() << 87 << QStringLiteral("missing");
}

void TestFileMenu::refusedFileChangesNothing()
{
    QFETCH(int, langue);
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(QString, kind);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autre.kelvandor"));
    if (kind == QLatin1String("fifo"))
        KEL_PREPARE(makeFifo(path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("autre.kelvandor")));
    else if (kind.isEmpty())
        QVERIFY(writeFile(path, bytes));
    const QStringList filesBefore = tree(dir.path());
    const Character::Snapshot before = s.creat->character().snapshot();
    const QStringList shownBefore = sheetState(s.creat->sheet());
    SheetWatch watch(s.creat->sheet());
    QSignalSpy replaced(s.program.fileMenu(), &FileMenu::characterReplaced);
    choosePaths(*s.program.fileMenu(), path, QString());

    BoxAnswerer boxes;
    // The sheet is in no file: asked first, the player lets it go.
    boxes.answerNextWith([](QMessageBox &box) {
        box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
    });
    item(s.creat, "menuouvrir")->trigger();
    QCOMPARE(boxes.texts(), (QStringList{s.text(kel::message::inNoFileQuestion),
                                         boxText(s, kel::message::fileNotOpened, path, s.text(reason))}));
    QCOMPARE(boxes.seen[1].icon, QMessageBox::Warning);
    QCOMPARE(boxes.seen[1].format, Qt::PlainText);
    QVERIFY(s.creat->character().snapshot() == before);
    QCOMPARE(sheetState(s.creat->sheet()), shownBefore);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(replaced.size(), 0);
    QCOMPARE(tree(dir.path()), filesBefore);
}

void TestFileMenu::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<int>("reason");
    QTest::newRow("a full disk, over an earlier file, French") << 1 << "full" << noSpace;
    QTest::newRow("a full disk, English") << 2 << "full" << noSpace;
    QTest::newRow("a read-only folder, German") << 3 << "readonly" << noPermission;
    QTest::newRow("a folder of the file's name, English") << 2 << "folder" << notRegular;
    QTest::newRow("a missing folder, French") << 1 << "missing" << 89;
    QTest::newRow("another user's link to the folder, German") << 3 << "foreignfolder"
                                                                << noPermission;
    // Windows replaces no file that another program holds open without
    // letting it go (a viewer, a backup): the move over it fails.
    QTest::newRow("a file another program holds open, German") << 3 << "held" << noPermission;
}

void TestFileMenu::failedSaveKeepsTheEarlierFile()
{
    QFETCH(int, langue);
    QFETCH(QString, trouble);
    QFETCH(int, reason);
    if (trouble == QLatin1String("foreignfolder") && !runningAsRoot())
        QSKIP("only root gives a link to another user");
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    if (trouble == QLatin1String("foreignfolder")) {
        // A save into docs/, a link of the user nobody's to a folder with
        // an earlier character, must not replace that file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("V")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("V/fiche.kelvandor")), "an earlier character"));
        const QString docs = dir.filePath(QStringLiteral("docs"));
        KEL_PREPARE(makeLink(dir.filePath(QStringLiteral("V")), docs));
        KEL_PREPARE(giveToNobody(docs, true));
        path = docs + QStringLiteral("/fiche.kelvandor");
    } else if (trouble == QLatin1String("full") || trouble == QLatin1String("held")) {
        QVERIFY(writeFile(path, "an earlier character"));
    } else if (trouble == QLatin1String("readonly")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
        path = dir.filePath(QStringLiteral("ro/fiche.kelvandor"));
        KEL_PREPARE(makeReadOnly(dir.filePath(QStringLiteral("ro"))));
    } else if (trouble == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fiche.kelvandor")));
    } else {
        path = dir.filePath(QStringLiteral("missing/fiche.kelvandor"));
    }
    const QStringList before = tree(dir.path());
    choosePaths(*s.program.fileMenu(), QString(), path);
    QSignalSpy saved(s.program.fileMenu(), &FileMenu::saved);

    BoxAnswerer boxes;
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == QLatin1String("full")) {
            limit.emplace(16);
            KEL_PREPARE(limit->ok());
        }
        std::optional<HeldFile> held;
        if (trouble == QLatin1String("held")) {
#ifndef Q_OS_WIN
            QSKIP("POSIX replaces a file whoever holds it open");
#endif
            held.emplace(path);
            QVERIFY(held->ok());
        }
        item(s.creat, "menuenregistrersous")->trigger();
    }
    QCOMPARE(boxes.texts(), QStringList{boxText(s, kel::message::sheetNotWritten, path, s.text(reason))});
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(saved.size(), 0);
    QVERIFY(s.program.fileMenu()->currentPath().isEmpty());
    QFile::setPermissions(dir.filePath(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner
                                                                 | QFile::ExeOwner);
}

void TestFileMenu::saveRunsTheCostCheckFirst()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(*s.program.fileMenu(), QString(), path);
    // 60 in cq3, typed and not yet checked: the check refuses it with 52.
    typeUncheckedCostInCq3(s.creat);
    BoxAnswerer boxes;
    QTest::keyClick(s.creat, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.texts(), QStringList{s.text(kel::message::advantagesOverLimit)});
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(s.creat->sheet().text(Field::Cq, 3), QString());
    // Accepted, the cost is saved as the check left it.
    s.creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.creat));
    s.creat->findChild<QLineEdit *>(QStringLiteral("cq3"))->setFocus();
    QTest::keyClicks(s.creat->findChild<QLineEdit *>(QStringLiteral("cq3")), QStringLiteral("5"));
    QTest::keyClick(s.creat, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(readFile(path).contains("\"cost\": \"5\""));
    QCOMPARE(s.creat->sheet().text(Field::PointsDispo), QStringLiteral("105"));
}

// Ctrl+S on a sheet that has its file runs the check of the cost box the
// player is in, as one that asks for a name does: a refused cost leaves the
// file as it was.
void TestFileMenu::saveToTheFileRunsTheCostCheckFirst()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = saveInto(s, dir);
    QVERIFY(!path.isEmpty());
    const QByteArray saved = readFile(path);
    typeUncheckedCostInCq3(s.creat);
    BoxAnswerer boxes;
    QTest::keyClick(s.creat, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.texts(), QStringList{s.text(52)});
    QCOMPARE(readFile(path), saved);
    QCOMPARE(s.creat->sheet().text(Field::Cq, 3), QString());
    // Accepted, it is saved into the same file, as the check left it.
    s.creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.creat));
    typeUncheckedCostInCq3(s.creat, QStringLiteral("7"));
    QTest::keyClick(s.creat, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(readFile(path), bytesOf(s.creat));
    QVERIFY(readFile(path).contains("\"cost\": \"7\""));
}

// A file refused on opening changes nothing, the file a save goes to
// included: Ctrl+S then still writes the sheet's own file, asking nothing.
void TestFileMenu::refusedOpenKeepsTheSaveTarget()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = saveInto(s, dir);
    QVERIFY(!path.isEmpty());
    const QString refused = dir.filePath(QStringLiteral("refusee.kelvandor"));
    QVERIFY(writeFile(refused, "{}"));
    FileMenu &menu = *s.program.fileMenu();
    QStringList asked;
    choosePaths(menu, refused, dir.filePath(QStringLiteral("autre.kelvandor")), &asked);
    BoxAnswerer boxes;
    item(s.creat, "menuouvrir")->trigger();
    QCOMPARE(boxes.texts(), QStringList{boxText(s, 71, refused, s.text(79))});
    QCOMPARE(menu.currentPath(), path);
    s.creat->modcreat().clique_option(7);
    item(s.creat, "menuenregistrer")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(asked.isEmpty());
    QCOMPARE(readFile(path), bytesOf(s.creat));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("autre.kelvandor"))));
}

// A file put on the window while an option it unchecks holds the focus: the
// focus goes to the option the file checks, so a Space pressed next keeps
// the file's profession.
void TestFileMenu::anOpenedSheetTakesTheFocusToItsChoice()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    makeFullCharacter(s.creat);  // Explorateur, option 15
    QVERIFY(writeFile(path, bytesOf(s.creat)));
    choosePaths(*s.program.fileMenu(), path, QString());
    platformClick(s.creat->option(16));
    QCOMPARE(QApplication::focusWidget(), s.creat->option(16));
    BoxAnswerer boxes;
    boxes.answerNextWith([](QMessageBox &box) {
        box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
    });
    item(s.creat, "menuouvrir")->trigger();
    s.creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.creat));
    QCOMPARE(s.creat->sheet().profession(), 15);
    QCOMPARE(QApplication::focusWidget(), s.creat->option(15));
    const QByteArray opened = bytesOf(s.creat);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(bytesOf(s.creat), opened);
}

void TestFileMenu::aNewOrOpenedCharacterStartsItsHistory()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(*s.program.fileMenu(), path, path);
    kel::History &history = s.creat->history();
    FileMenu &menu = *s.program.fileMenu();
    s.creat->option(7)->click();
    QVERIFY(history.canUndo());
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrer")->trigger();
    // Saved: the unchanged point, which undo leaves and redo comes back to.
    QVERIFY(menu.savedCharacter().isKept());
    QVERIFY(!menu.isModified());
    QVERIFY(history.undo());
    QVERIFY(s.program.fileMenu()->isModified());
    QVERIFY(history.redo());
    QVERIFY(!s.program.fileMenu()->isModified());
    // A new sheet and an opened file begin with nothing to undo.
    item(s.creat, "menunouveau")->trigger();
    QVERIFY(!history.canUndo());
    s.creat->option(5)->click();
    QVERIFY(history.canUndo());
    boxes.answerNextWith([](QMessageBox &box) {
        box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
    });
    item(s.creat, "menuouvrir")->trigger();
    QVERIFY(!history.canUndo());
    QVERIFY(!menu.isModified());
    QCOMPARE(s.creat->sheet().culture(), 7);
}

void TestFileMenu::saveWritesThroughALink()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fiches")));
    const QString target = dir.filePath(QStringLiteral("fiches/vraie.kelvandor"));
    const QString link = dir.filePath(QStringLiteral("lien.kelvandor"));
    QVERIFY(writeFile(target, "an earlier character"));
    KEL_PREPARE(makeLink(QStringLiteral("fiches/vraie.kelvandor"), link));
    makeFullCharacter(s.creat);
    choosePaths(*s.program.fileMenu(), QString(), link);
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrersous")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readFile(target), bytesOf(s.creat));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("fiches"))).entryList(QDir::Files),
             QStringList{QStringLiteral("vraie.kelvandor")});
}

// What a paste of binary junk leaves in a name box, control characters
// and all, is saved and opens back exactly as the box held it.
void TestFileMenu::pastedControlCharactersSaveAndOpenIdentical()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(*s.program.fileMenu(), path, path);
    const QString pasted = QStringLiteral("Peur\x0b du\x7f noir\x1b[31m") + QChar(0x85);
    QGuiApplication::clipboard()->setText(pasted);
    QLineEdit *def2 = box(s.creat, QStringLiteral("def2"));
    platformClick(def2);
    QTest::keyClick(def2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(def2->text(), pasted);
    QTest::keyClick(def2, Qt::Key_Tab);
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrer")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!readFile(path).contains('\x0b'));
    // Saved, so nothing asks before the new sheet.
    item(s.creat, "menunouveau")->trigger();
    QCOMPARE(def2->text(), QString());
    item(s.creat, "menuouvrir")->trigger();
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(def2->text(), pasted);
    QCOMPARE(s.creat->sheet().text(Field::Def, 2), pasted);
}

void TestFileMenu::saveRefusesATextNoFileHolds()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    choosePaths(*s.program.fileMenu(), QString(), path);
    // Half a surrogate pair, which no file can hold as it is.
    s.creat->sheet().write(Field::Def, 2, QStringLiteral("Peur") + QChar(0xdc00));
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrersous")->trigger();
    QCOMPARE(boxes.texts(),
             QStringList{boxText(s, kel::message::sheetNotWritten, path, s.text(kel::message::controlCharacter) + QStringLiteral(" disadvantages[2].name"))});
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(s.program.fileMenu()->currentPath().isEmpty());
}

void TestFileMenu::closeAsksOnlyOnceAFileWasUsed()
{
    {
        // A player who never uses a file is asked before a new sheet
        // replaces the work, never at the close, which keeps it.
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        BoxAnswerer boxes;
        makeFullCharacter(s.creat);
        boxes.answerNextWith([](QMessageBox &box) {
            box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
        });
        item(s.creat, "menunouveau")->trigger();
        QCOMPARE(boxes.texts(), QStringList{s.text(kel::message::inNoFileQuestion)});
        QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
        makeFullCharacter(s.creat);
        QVERIFY(closeInLoop(s.creat));
        QCOMPARE(boxes.seen.size(), 1);
    }
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = saveInto(s, dir);
    BoxAnswerer boxes;
    // Unchanged: no question anywhere.
    item(s.creat, "menuouvrir")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    // Changed: each of the three asks, and Escape keeps everything.
    s.creat->modcreat().clique_option(7);
    const Character::Snapshot changed = s.creat->character().snapshot();
    for (const char *name : {"menunouveau", "menuouvrir"}) {
        boxes.answerNextWithKey(Qt::Key_Escape);
        item(s.creat, name)->trigger();
        QVERIFY(s.creat->character().snapshot() == changed);
    }
    boxes.answerNextWithKey(Qt::Key_Escape);
    QSignalSpy closing(s.creat, &Creat::closing);
    s.creat->close();
    QVERIFY(s.creat->isVisible());
    QCOMPARE(closing.size(), 0);
    QCOMPARE(boxes.texts(), QStringList(3, s.text(kel::message::saveChangesQuestion)));
    for (const SeenBox &seen : boxes.seen)
        QCOMPARE(seen.buttons, 3);
    // Undone by the player, the sheet is the saved one again: no question.
    s.creat->modcreat().clique_option(1);
    QVERIFY(!s.program.fileMenu()->isModified());
}

// The answers are the object names of the buttons, used as they are to find the button to click.
void TestFileMenu::questionAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("save") << "questionenregistrer_oui";
    QTest::newRow("discard") << "questionenregistrer_non";
    QTest::newRow("cancel") << "questionenregistrer_annuler";
}

void TestFileMenu::questionAnswers()
{
    QFETCH(QString, answer);
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = saveInto(s, dir);
    const QByteArray saved = readFile(path);
    BoxAnswerer boxes;
    makeFullCharacter(s.creat);
    const Character::Snapshot changed = s.creat->character().snapshot();
    boxes.answerNextWith([answer](QMessageBox &box) {
        box.findChild<QPushButton *>(answer)->click();
    });
    item(s.creat, "menunouveau")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    if (answer == QLatin1String("questionenregistrer_oui")) {
        QCOMPARE(readFile(path), kel::writeRecord(kel::recordOf(changed)));
        QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    } else if (answer == QLatin1String("questionenregistrer_non")) {
        QCOMPARE(readFile(path), saved);
        QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    } else {
        QCOMPARE(readFile(path), saved);
        QVERIFY(s.creat->character().snapshot() == changed);
    }
}

void TestFileMenu::recentFilesDropWhatIsGone()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("garde.kelvandor"));
    const QString gone = dir.filePath(QStringLiteral("perdu.kelvandor"));
    LastingFolders folders;
    {
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        folders.apply();
        FileMenu &menu = *s.program.fileMenu();
        BoxAnswerer boxes;
        choosePaths(menu, QString(), kept);
        item(s.creat, "menuenregistrersous")->trigger();
        choosePaths(menu, QString(), gone);
        item(s.creat, "menuenregistrersous")->trigger();
        QVERIFY(boxes.seen.isEmpty());
    }
    QVERIFY(QFile::remove(gone));
    // A new run reads the list when the menu opens, newest first.
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    auto *recents = s.creat->findChild<QMenu *>(QStringLiteral("menurecents"));
    QVERIFY(recents->actions().isEmpty());
    emit recents->aboutToShow();
    QStringList shown, tips;
    for (QAction *a : recents->actions()) {
        shown << a->text();
        tips << a->toolTip();
    }
    // Numbered for their keys; a name is no text to take a key from.
    QCOMPARE(shown, (QStringList{QStringLiteral("&1 perdu.kelvandor"), QStringLiteral("&2 garde.kelvandor")}));
    // The paths as the system writes them.
    QCOMPARE(tips, (QStringList{QDir::toNativeSeparators(gone), QDir::toNativeSeparators(kept)}));
    BoxAnswerer boxes;
    recents->actions().at(0)->trigger();
    QCOMPARE(boxes.texts(), QStringList{boxText(s, kel::message::fileNotOpened, gone, s.text(kel::message::missingFile))});
    emit recents->aboutToShow();
    QCOMPARE(recents->actions().size(), 1);
    QCOMPARE(recents->actions().at(0)->objectName(), QStringLiteral("menurecent1"));
    QCOMPARE(readFile(userfolders::recentFilesPath()), kept.toUtf8() + '\n');
}

void TestFileMenu::recentListHoldsOnlyWhatItCanShow()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("garde.kelvandor"));
    const QString spaced = dir.filePath(QStringLiteral(" espac\u00e9 .kelvandor"));
    const QString longName = dir.filePath(QString(150, u'n') + QStringLiteral(".kelvandor"));
    const QByteArray folder = QFile::encodeName(dir.path());
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    LastingFolders folders;
    folders.apply();
    const QString listPath = userfolders::recentFilesPath();
    QVERIFY(QDir().mkpath(QFileInfo(listPath).absolutePath()));
    const QByteArray list = plain.toUtf8() + "\n"
        + "relatif.kelvandor\n"
        + "/\n"                                        // no file's name
        + folder + "/a\x1b[31mb.kelvandor\n"          // an escape sequence
        + folder + "/tab\tulation.kelvandor\n"
        + folder + "/suivante\xC2\x85ligne.kelvandor\n"  // a C1 control, NEL
        + folder + "/ligne\xE2\x80\xA8suivante.kelvandor\n"  // a line separator
        + folder + "/\xFF\xFE.kelvandor\n"            // not UTF-8
        + QByteArray("\x00\x01\x02\x7f\x80 binaire\n", 14)
        + "\n"
        + spaced.toUtf8() + "\r\n"
        + longName.toUtf8() + "\n";
    {
        QFile file(listPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
    }
    auto *recents = s.creat->findChild<QMenu *>(QStringLiteral("menurecents"));
    emit recents->aboutToShow();
    QVERIFY(recents->toolTipsVisible());
    QStringList shown, tips;
    for (QAction *a : recents->actions()) {
        // Each numbered for its key: the name follows its number.
        QVERIFY2(a->text().startsWith(QStringLiteral("&%1 ").arg(shown.size() + 1)), qPrintable(a->text()));
        shown << a->text().mid(3);
        tips << a->toolTip();
        QCOMPARE(a->statusTip(), a->toolTip());
    }
    QCOMPARE(tips, (QStringList{QDir::toNativeSeparators(plain), QDir::toNativeSeparators(spaced),
                                QDir::toNativeSeparators(longName)}));
    QCOMPARE(shown.mid(0, 2), (QStringList{QStringLiteral("garde.kelvandor"),
                                           QStringLiteral(" espac\u00e9 .kelvandor")}));
    // The long name elided in its middle: its start and its suffix shown.
    const QString elided = shown.value(2);
    QVERIFY2(elided.contains(QChar(0x2026)) && elided.startsWith(QStringLiteral("nnnn"))
                 && elided.endsWith(QStringLiteral(".kelvandor")),
             qPrintable(elided));
    const QFontMetrics metrics(recents->font());
    QVERIFY(metrics.horizontalAdvance(elided) <= metrics.averageCharWidth() * 60);

    // The next write keeps only what was shown.
    choosePaths(*s.program.fileMenu(), QString(), spaced);
    BoxAnswerer boxes;
    item(s.creat, "menuenregistrersous")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(readFile(listPath), (spaced + u'\n' + plain + u'\n' + longName + u'\n').toUtf8());
}

void TestFileMenu::ownFilesOnlyOnTheUsersOwnWay_data()
{
    // Which of the user's folders: the state (the last sheet, kept at the
    // close) or the configuration (the recent files, written at a save).
    QTest::addColumn<QByteArray>("variable");
    // own: a folder of the user's, still to be made; foreign: an existing
    // folder of another user's; foreignAbove: a folder to be made inside
    // one of another user's; foreignLink: kelvandor/ there, another user's
    // link to a folder of the user's.
    QTest::addColumn<QString>("place");
    for (const char *variable : {"XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
        for (const char *place : {"own", "foreign", "foreignAbove", "foreignLink"})
            QTest::addRow("%s, %s", variable, place) << QByteArray(variable) << QString::fromLatin1(place);
    }
}

// Run as root with another user's folders (sudo -E), the program must not
// make a folder of root's in them, nor write where a link of theirs leads.
void TestFileMenu::ownFilesOnlyOnTheUsersOwnWay()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, place);
    if (place != QLatin1String("own") && !runningAsRoot())
        QSKIP("only root gives a folder or a link to another user");
    QTemporaryDir top;
    QVERIFY(setMode(top.path(), 0755));
    const auto giveAway = [](const QString &path) { return giveToNobody(path, true); };
    QString base = top.filePath(QStringLiteral("base"));
    if (place == QLatin1String("foreign")) {
        QVERIFY(QDir().mkdir(base) && giveAway(base));
    } else if (place == QLatin1String("foreignAbove")) {
        QVERIFY(QDir().mkdir(base) && giveAway(base));
        base += QStringLiteral("/below");
    } else if (place == QLatin1String("foreignLink")) {
        QVERIFY(QDir().mkdir(base));
        QVERIFY(QDir().mkdir(top.filePath(QStringLiteral("elsewhere"))));
        KEL_PREPARE(makeLink(top.filePath(QStringLiteral("elsewhere")),
                             base + QStringLiteral("/kelvandor")));
        QVERIFY(giveAway(base + QStringLiteral("/kelvandor")));
    }
    const bool state = variable == "XDG_STATE_HOME";
    QTemporaryDir documents;
    const QString saved = documents.filePath(QStringLiteral("fiche.kelvandor"));

    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    qputenv(variable.constData(), QFile::encodeName(base));
    const QString folder = state ? userfolders::stateFolder()
                                 : QFileInfo(userfolders::recentFilesPath()).path();
    QCOMPARE(folder, base + QStringLiteral("/kelvandor"));
    const QStringList before = tree(top.path());
    BoxAnswerer boxes;
    if (state) {
        // A sheet to keep; one that cannot be kept is said, and the player
        // closes anyway.
        QVERIFY(s.creat->modcreat().clique_option(7).isAccepted());
        boxes.answerNextWith([](QMessageBox &box) {
            box.findChild<QPushButton *>(QStringLiteral("echecgarde_fermer"))->click();
        });
        QVERIFY(closeInLoop(s.creat));
    } else {
        choosePaths(*s.program.fileMenu(), QString(), saved);
        item(s.creat, "menuenregistrersous")->trigger();
        QVERIFY(QFileInfo(saved).isFile());
    }
    if (place == QLatin1String("own")) {
        QVERIFY(boxes.seen.isEmpty());
        const QStringList written = QDir(folder).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        QVERIFY(written.first().startsWith(state ? QStringLiteral("kept-") : QStringLiteral("recent")));
        return;
    }
    // The recent files are only the program's own list: nothing is said of
    // them; a sheet not kept is said.
    if (state)
        QCOMPARE(boxes.seen.size(), 1);
    else
        QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(tree(top.path()), before);
}

void TestFileMenu::lastSheetReopenedAfterAClose_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestFileMenu::lastSheetReopenedAfterAClose()
{
    QFETCH(int, langue);
    LastingFolders folders;
    Character::Snapshot closed;
    {
        RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
        QVERIFY(s.ready());
        folders.apply();
        makeFullCharacter(s.creat);
        s.creat->character().setIdentity({QStringLiteral("Brann"), QString(), QString()});
        closed = s.creat->character().snapshot();
        BoxAnswerer boxes;
        QVERIFY(closeInLoop(s.creat));
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(KeptSheets::list(userfolders::stateFolder()).size(), 1);
    }
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    folders.apply();
    // Start-up is unchanged: the opening sheet.
    QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    BoxAnswerer boxes;
    item(s.creat, "menurouvrir")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(s.creat->character().snapshot() == closed);
    // It is no file of the player's: a save asks where it goes.
    QVERIFY(s.program.fileMenu()->currentPath().isEmpty());

    // One that no longer passes the rules is refused whole.
    const QString newest = KeptSheets::list(userfolders::stateFolder()).first().path;
    QVERIFY(writeFile(newest, "{}"));
    boxes.answerNextWith([](QMessageBox &box) {
        box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
    });
    item(s.creat, "menunouveau")->trigger();
    item(s.creat, "menurouvrir")->trigger();
    QCOMPARE(boxes.texts(),
             (QStringList{s.text(kel::message::inNoFileQuestion),
                          boxText(s, kel::message::fileNotOpened, newest, s.text(kel::message::notCharacterFile))}));
    QVERIFY(s.creat->character().snapshot() == kel::newCharacter());

    // With no kept sheet, the one earlier versions kept at the end of a run
    // is reopened.
    QVERIFY(QFile::remove(newest));
    QVERIFY(writeFile(userfolders::lastSheetPath(), kel::writeRecord(kel::recordOf(closed))));
    item(s.creat, "menurouvrir")->trigger();
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(s.creat->character().snapshot() == closed);
}

// Slashes become underscores, blanks are collapsed and leading dots go. So "../../etc/passwd"
// turns into ".._.._etc_passwd" and then "_.._etc_passwd", which can no longer leave the folder. A
// name of 300 characters is cut to 100, and an empty one gives "personnage".
void TestFileMenu::identityInItsDialogTheFileAndTheNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << QStringLiteral("Ysolde") << QStringLiteral("Ysolde");
    QTest::newRow("none") << QString() << QStringLiteral("personnage");
    QTest::newRow("a path in it") << QStringLiteral("../../etc/passwd")
                                  << QStringLiteral("_.._etc_passwd");
    QTest::newRow("hidden, with blanks") << QStringLiteral(" .Nuit   d'été ")
                                         << QString::fromUtf8("Nuit d'été");
    QTest::newRow("long") << QString(300, QChar(u'é')) << QString(100, QChar(u'é'));
}

void TestFileMenu::identityInItsDialogTheFileAndTheNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    BoxAnswerer boxes;
    boxes.answerDialogsWith([name](QDialog &dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("identite"));
        dialog.findChild<QLineEdit *>(QStringLiteral("nompersonnage"))->setText(name);
        dialog.findChild<QLineEdit *>(QStringLiteral("nomjoueur"))->setText(QStringLiteral("Camille"));
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("notes"))->setPlainText(QStringLiteral("a\nb"));
        dialog.accept();
    });
    QSignalSpy changed(s.program.fileMenu(), &FileMenu::identityChanged);
    item(s.creat, "menuidentite")->trigger();
    QCOMPARE(boxes.dialogsShown, 1);
    QCOMPARE(changed.size(), 1);
    const Character::Identity identity = s.creat->character().identity();
    QCOMPARE(identity.characterName, name);
    QCOMPARE(identity.playerName, QStringLiteral("Camille"));
    QCOMPARE(identity.notes, QStringLiteral("a\nb"));

    // On the sheet the menu prints, exports and copies: the name heads it.
    const kel::SheetDocument document = s.creat->sheetDocument();
    QCOMPARE(document.title, name.simplified().isEmpty() ? QStringLiteral("Kelvandor")
                                                         : name.simplified());
    const QString text = kel::sheetText(document);
    QVERIFY(text.startsWith(document.title + QStringLiteral("\nNom du joueur : Camille\n")));
    QVERIFY(text.endsWith(QStringLiteral("\nNotes\na\nb\n")));
    // The PDF is offered under the name, and shows what the text shows.
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("fiche.pdf"));
    QString pdfSuggested;
    s.creat->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &offered) {
        pdfSuggested = offered;
        return pdf;
    });
    item(s.creat, "menupdf")->trigger();
    QCOMPARE(pdfSuggested, m_home.document(fileName + QStringLiteral(".pdf")));
    const QStringList shown = words(pdfText(pdf));
    for (const QString &word : words(QStringLiteral("Nom du joueur Camille Notes a b")))
        QVERIFY2(shown.contains(word), qPrintable(word));
    if (!name.simplified().isEmpty() && name.size() < 100)
        QVERIFY(shown.join(u' ').contains(name.simplified()));

    QStringList suggested;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kelvandor"));
    choosePaths(*s.program.fileMenu(), path, path, &suggested);
    item(s.creat, "menuenregistrer")->trigger();
    QCOMPARE(suggested, QStringList{m_home.document(fileName + QStringLiteral(".kelvandor"))});
    const auto back = kel::openRecord(readFile(path));
    QVERIFY(std::get<Character::Snapshot>(back).identity == identity);
    // The identity counts as a change of the sheet.
    boxes.answerDialogsWith([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("nomjoueur"))->setText(QStringLiteral("Alix"));
        dialog.accept();
    });
    item(s.creat, "menuidentite")->trigger();
    QVERIFY(s.program.fileMenu()->isModified());
    // A cancelled dialog changes nothing.
    boxes.answerDialogsWith([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("nomjoueur"))->setText(QStringLiteral("Zoé"));
        dialog.reject();
    });
    item(s.creat, "menuidentite")->trigger();
    QCOMPARE(s.creat->character().identity().playerName, QStringLiteral("Alix"));
}

// A new identity from its dialog is one step of the history, named by the
// item that made it: undo puts the earlier identity back and leaves the
// sheet's earlier steps alone; a cancelled dialog is no step.
void TestFileMenu::identityIsAStepOfItsOwn()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    kel::History &history = s.creat->history();
    QVERIFY(s.creat->modcreat().clique_option(15).isAccepted());  // a sheet to keep
    s.creat->history().clear();
    BoxAnswerer boxes;
    const auto answerName = [&boxes](const QString &name, bool accept) {
        boxes.answerDialogsWith([name, accept](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("nompersonnage"))->setText(name);
            accept ? dialog.accept() : dialog.reject();
        });
    };
    const Character::Snapshot before = s.creat->character().snapshot();

    answerName(QStringLiteral("Ysolde"), false);
    item(s.creat, "menuidentite")->trigger();
    QVERIFY(!history.canUndo());

    answerName(QStringLiteral("Ysolde"), true);
    item(s.creat, "menuidentite")->trigger();
    QCOMPARE(s.creat->character().identity().characterName, QStringLiteral("Ysolde"));
    QVERIFY(history.canUndo());
    QCOMPARE(history.stepCount(), std::size_t(1));
    QCOMPARE(withoutKeyMark(item(s.creat, "menuannuler")->text()),
             QString::fromUtf8("Annuler : Identité du personnage"));

    item(s.creat, "menuannuler")->trigger();
    QVERIFY(s.creat->character().snapshot() == before);
    QVERIFY(s.creat->character().identity().characterName.isEmpty());
    QCOMPARE(s.creat->sheet().profession(), 15);
    item(s.creat, "menuretablir")->trigger();
    QCOMPARE(s.creat->character().identity().characterName, QStringLiteral("Ysolde"));
}

void TestFileMenu::platformDialogsOfferTheDocumentsAndTheFilter()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    BoxAnswerer boxes;
    QString directory, filter, selected;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        QVERIFY(files);
        directory = files->directory().absolutePath();
        filter = files->nameFilters().join(u';');
        selected = files->selectedFiles().value(0);
        dialog.reject();
    });
    item(s.creat, "menuouvrir")->trigger();
    QCOMPARE(directory, m_home.filePath(QStringLiteral("Documents")));
    QCOMPARE(filter, s.text(kel::message::fileFilter) + QStringLiteral(" (*.kelvandor)"));
    item(s.creat, "menuenregistrersous")->trigger();
    QCOMPARE(directory, m_home.filePath(QStringLiteral("Documents")));
    QCOMPARE(selected, m_home.filePath(QStringLiteral("Documents/personnage.kelvandor")));
    QCOMPARE(boxes.dialogsShown, 2);
    QVERIFY(boxes.seen.isEmpty());
}

void TestFileMenu::fileOfTheCommandLineOpensOnceStarted_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a character") << true;
    QTest::newRow("a bad file") << false;
}

void TestFileMenu::fileOfTheCommandLineOpensOnceStarted()
{
    QFETCH(bool, good);
    Character::Snapshot saved;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ligne.kelvandor"));
    {
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        makeFullCharacter(s.creat);
        saved = s.creat->character().snapshot();
        QVERIFY(writeFile(path, good ? bytesOf(s.creat) : QByteArray("[]")));
    }
    ProgramFolder folder;
    Program program(folder.path());
    BoxAnswerer boxes;
    program.demarre();
    program.ouvre_apres_demarrage(path);
    // Start-up is as it was: the splash above the opening sheet.
    QVERIFY(program.existingCreat()->character().snapshot() == kel::newCharacter());
    QVERIFY(program.start()->isVisible());
    QTRY_VERIFY(good ? program.existingCreat()->character().snapshot() == saved
                     : !boxes.seen.isEmpty());
    if (good) {
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(program.fileMenu()->currentPath(), path);
    } else {
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].text.startsWith(program.catalogue().lit_message(kel::message::fileNotOpened)));
        QVERIFY(program.existingCreat()->character().snapshot() == kel::newCharacter());
    }
}

void TestFileMenu::droppedFileOpens()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    const Character::Snapshot saved = s.creat->character().snapshot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lache.kelvandor"));
    QVERIFY(writeFile(path, bytesOf(s.creat)));
    s.creat->character().restore(kel::newCharacter());

    // Dropped on a name box, which would otherwise take the file's name as text.
    QLineEdit *qual2 = box(s.creat, QStringLiteral("qual2"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = qual2->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(qual2, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(qual2, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_VERIFY(s.creat->character().snapshot() == saved);
    QCOMPARE(qual2->text(), QString());
    QCOMPARE(s.program.fileMenu()->currentPath(), path);

    // Text is still dropped as text.
    QMimeData text;
    text.setText(QStringLiteral("Agile"));
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.creat, &textEnter);
    QVERIFY(!textEnter.isAccepted());
}

// The window hands the file menu its boxes: each of them that takes a drop
// takes a character file as a file, as a file manager drops it (its path
// also as text), none left to take the path as text.
void TestFileMenu::everyBoxThatTakesDropsTakesAFile()
{
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lache.kelvandor"));
    QVERIFY(writeFile(path, bytesOf(s.creat)));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    int boxes = 0;
    for (QLineEdit *edit : s.creat->findChildren<QLineEdit *>()) {
        if (!edit->acceptDrops())
            continue;
        ++boxes;
        const QString before = edit->text();
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QVERIFY2(drop.isAccepted(), qPrintable(edit->objectName()));
        QCOMPARE(edit->text(), before);
    }
    QVERIFY(boxes >= 22);
}

// Supplies a main that creates the application object and runs the slots. The include after it
// brings in the code moc generates, which a Q_OBJECT class defined in a .cpp file needs in order
// to link.
QTEST_MAIN(TestFileMenu)
#include "test_file_menu.moc"
