// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fiche" menu when things do not go as planned: a PDF that cannot be
// written is reported in one box in the language in effect and leaves
// nothing behind; a cancelled dialog does nothing; the platform's own save
// and print dialogs do not count as leaving the box the player was in.

#include "documents_home.h"
#include "sheet_export_fixture.h"
#include "written_files.h"

#include "windows/sheetout/printmodule.h"
#include "texts/message_numbers.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <csignal>
#include <optional>

using namespace kel::test;

// The print dialog is the system's own on Windows, outside the toolkit's
// widgets: no test answers it there.
#ifdef Q_OS_WIN
#define KEL_SKIP_NATIVE_PRINT_DIALOG() QSKIP("the print dialog is the system's own on Windows")
#else
// Expands to nothing here, leaving a lone semicolon where it is used. On Windows it becomes QSKIP,
// which returns from the function it stands in, so it belongs directly in a test's own body and
// not in a helper or a lambda.
#define KEL_SKIP_NATIVE_PRINT_DIALOG()
#endif

namespace {

// What stands at the chosen path before the program tries to write there. unwritablePdf() prepares
// every value; printFileTreatedAsTheExport() prepares four of them. A new value needs its own case
// in unwritablePdf(), since the path starts empty and is set only inside the switch.
enum class Trouble { FileAsFolder, MissingUnderFile, MissingFolder, FolderInTheWay, ReadOnlyFolder,
                     FullDisk, MarkupInName, NamedPipe, Device, ReadOnlyFile, ForeignLink,
                     LinkToForeignFile, ForeignLinkOnTheWay, BrokenLink };

// The ways the path given to setPrintModule() can fail to lead to a usable module. Values without
// a path of their own in the switch of printModuleThatCannotBeLoaded() share the default one in
// the temporary folder.
enum class BadModule { Missing, OtherNamesBeside, Folder, RelativeName, NotALibrary, WithoutEntry,
                       OtherVersion };

// The process's current folder is `path` while it lives.
class CurrentFolder {
public:
    // The member is initialised before the body runs, so it holds the folder from before the
    // change.
    explicit CurrentFolder(const QString &path) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    // Restoring in the destructor also covers a failed QVERIFY or QCOMPARE, which returns from the
    // test in the middle.
    ~CurrentFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

} // namespace

// QTest::addColumn and QFETCH carry these enums through QVariant, which needs them declared as
// metatypes. The macro specialises a Qt template, so it has to stand outside the unnamed namespace
// and before the first use.
Q_DECLARE_METATYPE(Trouble)
Q_DECLARE_METATYPE(BadModule)

class TestSheetExportFailures : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others, then the tests in the order declared here. A
    // slot whose name ends in _data fills the table of the test with the same name, which then
    // runs once per row.
    void initTestCase();
    void unwritablePdf_data();
    void unwritablePdf();
    void unwritablePrintFile_data();
    void unwritablePrintFile();
    void printModuleFromItsOwnFileOnly();
    void printFileTreatedAsTheExport_data();
    void printFileTreatedAsTheExport();
    void printModuleThatCannotBeLoaded_data();
    void printModuleThatCannotBeLoaded();
    // Has to stay ahead of platformSaveDialog(): this test expects the shared Documents folder to
    // be empty, and that one leaves personnage.pdf in it.
    void cancelledDialogsDoNothing();
    void platformSaveDialog();
    void platformPrintDialog();
    void suggestedNames_data();
    void suggestedNames();

private:
    // One home folder for the whole run, so a file that one test leaves under Documents is still
    // there for the tests after it.
    DocumentsHome m_home;
};

void TestSheetExportFailures::initTestCase()
{
    QVERIFY(m_home.enter());
    // On Unix, Qt looks under this folder for the user's configured document folders. Pointing it
    // into the test home keeps the settings of whoever runs the tests from moving the Documents
    // folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    // Checks the premise of the later tests: the suggested path falls inside the test home, so an
    // export accepted as suggested cannot land in the real documents folder.
    QCOMPARE(FicheMenu::suggestedPdfPath(QStringLiteral("personnage.pdf")),
             m_home.filePath(QStringLiteral("Documents/personnage.pdf")));
}

void TestSheetExportFailures::unwritablePdf_data()
{
    // The language number given to langIniOf(): 1 is French, 2 English and 3 German, as the row
    // names say. The rows mix languages and troubles instead of running every pair.
    QTest::addColumn<int>("langue");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<int>("reason");  // the catalogue message after the file's name
    constexpr int noSpace = kel::message::noSpace, noPermission = kel::message::noPermission,
                  notRegular = kel::message::notRegularFile, other = kel::message::otherFailure;
    QTest::newRow("a file where its folder should be, German") << 3 << Trouble::FileAsFolder << other;
    QTest::newRow("a missing folder under a file, English") << 2 << Trouble::MissingUnderFile << other;
    // A missing folder is a failure to report, not one to create: the test also compares the tree
    // afterwards, where a new folder would show.
    QTest::newRow("a missing folder, French") << 1 << Trouble::MissingFolder << other;
    QTest::newRow("a folder of that name, English") << 2 << Trouble::FolderInTheWay << notRegular;
    QTest::newRow("a read-only folder, German") << 3 << Trouble::ReadOnlyFolder << noPermission;
    QTest::newRow("a full disk, French, over an earlier file") << 1 << Trouble::FullDisk << noSpace;
    QTest::newRow("a full disk, English") << 2 << Trouble::FullDisk << noSpace;
    QTest::newRow("markup in the file name, English") << 2 << Trouble::MarkupInName << other;
    QTest::newRow("a named pipe, French") << 1 << Trouble::NamedPipe << notRegular;
    QTest::newRow("a device, German") << 3 << Trouble::Device << notRegular;
    QTest::newRow("a read-only file, French") << 1 << Trouble::ReadOnlyFile << noPermission;
    QTest::newRow("another user's link, English") << 2 << Trouble::ForeignLink << noPermission;
    QTest::newRow("a link to another user's file, German")
        << 3 << Trouble::LinkToForeignFile << noPermission;
    QTest::newRow("another user's link to the folder, French")
        << 1 << Trouble::ForeignLinkOnTheWay << noPermission;
    QTest::newRow("a link that leads nowhere, French") << 1 << Trouble::BrokenLink << notRegular;
}

void TestSheetExportFailures::unwritablePdf()
{
    QFETCH(int, langue);
    QFETCH(Trouble, trouble);
    QFETCH(int, reason);
    // Making a device node or changing the owner of an entry needs root's rights, so these four
    // rows are skipped for an ordinary user before the program is started.
    const bool needsRoot = trouble == Trouble::Device || trouble == Trouble::ForeignLink
                           || trouble == Trouble::LinkToForeignFile
                           || trouble == Trouble::ForeignLinkOnTheWay;
    if (needsRoot && !runningAsRoot())
        QSKIP("only root makes a device or gives a file to another user");

    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    // A plain file which three of the cases use as if it were a folder: no path that goes through
    // it can be opened, whoever runs the test.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), "a file"));
    QString path;
    switch (trouble) {
    case Trouble::FileAsFolder:
        path = dir.filePath(QStringLiteral("blocker/personnage.pdf"));
        break;
    case Trouble::MissingUnderFile:
        path = dir.filePath(QStringLiteral("blocker/missing/personnage.pdf"));
        break;
    case Trouble::MissingFolder:
        path = dir.filePath(QStringLiteral("missing/personnage.pdf"));
        break;
    case Trouble::FolderInTheWay:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("personnage.pdf")));
        break;
    case Trouble::ReadOnlyFolder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
        // The folder is made first and closed to writing afterwards. It stays empty, so the export
        // would have to create a new entry in it.
        KEL_PREPARE(makeReadOnly(dir.filePath(QStringLiteral("ro"))));
        path = dir.filePath(QStringLiteral("ro/personnage.pdf"));
        break;
    case Trouble::FullDisk:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        // The earlier content is what the full disk puts at risk: a writer that emptied the file
        // before running out of room would lose it, and the comparisons at the end would show
        // that.
        QVERIFY(writeFile(path, "an earlier sheet"));
        break;
    case Trouble::MarkupInName:
        // Fails for the same reason as FileAsFolder, since blocker is a file. The slash in the
        // closing tag counts as a path separator and only adds a level. What this row adds is the
        // text: the box must show the tags as typed instead of turning them into bold.
        path = dir.filePath(QStringLiteral("blocker/<b>fiche</b>.pdf"));
        break;
    case Trouble::NamedPipe:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        // Opening a pipe for writing normally waits until someone reads from it, so an export that
        // simply opened the path could hang here instead of reporting a reason.
        KEL_PREPARE(makeFifo(path, 0644));
        break;
    case Trouble::Device:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        KEL_PREPARE(makeDevice(path));
        break;
    case Trouble::ReadOnlyFile:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        QVERIFY(writeFile(path, "an earlier sheet"));
        // The folder stays writable, so a new file renamed over this one would succeed in spite of
        // mode 0444. The row therefore demands that the mode of the existing file itself is
        // respected.
        QVERIFY(setMode(path, 0444));
        break;
    case Trouble::ForeignLink:
    case Trouble::LinkToForeignFile:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        // Both cases build the same link to the same file and differ in what is given away: the
        // link itself for ForeignLink, the file it leads to for LinkToForeignFile. Either is
        // enough for a refusal.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("target")), "someone's file"));
        KEL_PREPARE(makeLink(dir.filePath(QStringLiteral("target")), path));
        if (trouble == Trouble::ForeignLink)
            KEL_PREPARE(giveToNobody(path, true));
        else
            KEL_PREPARE(giveToNobody(dir.filePath(QStringLiteral("target")), false));
        break;
    case Trouble::ForeignLinkOnTheWay: {
        // The folder of the file is a link of another user's: what it
        // leads to is that user's to choose.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("V")));
        // The real folder and the file in it still belong to the user running the test. Only the
        // link docs changes hands, so a check of the last path component alone would find nothing
        // wrong.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("V/personnage.pdf")), "an earlier sheet"));
        const QString docs = dir.filePath(QStringLiteral("docs"));
        KEL_PREPARE(makeLink(dir.filePath(QStringLiteral("V")), docs));
        KEL_PREPARE(giveToNobody(docs, true));
        path = docs + QStringLiteral("/personnage.pdf");
        break;
    }
    case Trouble::BrokenLink:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        // The target is never created. A writer that followed the link would create it, and the
        // new entry would show in the tree compared at the end.
        KEL_PREPARE(makeLink(dir.filePath(QStringLiteral("nowhere")), path));
        break;
    }
    // These records are taken once the trouble is in place and before the export, so that the
    // links, modes and owners set above count as the starting state.
    const QByteArray targetBefore = entryIdentity(path);
    const QStringList before = tree(dir.path());
    const QStringList sheetBefore = sheetState(s.creat->sheet());
    // The watch notices changes while they happen, so one that was undone again would still be
    // counted. Comparing sheetState() before and after could not see it.
    SheetWatch watch(s.creat->sheet());

    // Has to exist before the menu item is triggered, because the box appears during the trigger
    // and is recorded in boxes.seen.
    BoxAnswerer boxes;
    // Stands in for the save dialog: whatever is suggested, it answers with the prepared path. The
    // path is captured by value, so the chooser does not depend on the local variable.
    s.creat->ficheMenu().setPdfPathChooser([path](QWidget &, const QString &) { return path; });
    {
        // The limit ends with this block, so it covers the export but not the checks after it. It
        // is held in an optional because only the FullDisk rows set one, at 4096.
        std::optional<FileSizeLimit> limit;
        if (trouble == Trouble::FullDisk) {
            limit.emplace(4096);
            KEL_PREPARE(limit->ok());
        }
        item(s.creat, "menupdf")->trigger();
    }
    // Write access is given back before the first check that could end the test, so the temporary
    // folder can be cleaned up whatever the outcome.
    if (trouble == Trouble::ReadOnlyFolder)
        QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The count comes first because a failed QCOMPARE returns at once, which keeps first() from
    // being called on an empty list.
    QCOMPARE(boxes.seen.size(), 1);
    const SeenBox &box = boxes.seen.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString());
    // Its title bar shows nothing either.
    QCOMPARE(box.windowSystemTitle, QStringLiteral(" "));
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.parent, s.creat);
    // The new text in the language in effect, then the file and the reason,
    // shown as they are.
    QCOMPARE(box.format, Qt::PlainText);
    // The expected text has three parts. With a temporary folder /tmp/x, FileAsFolder gives the
    // general sentence and a line break, then "/tmp/x/blocker/personnage.pdf: ", then the text of
    // otherFailure.
    const QString sentence = s.text(kel::message::sheetNotWritten) + u'\n';
    QVERIFY2(box.text.startsWith(sentence), qPrintable(box.text));
    // The expected sentence comes from the same s.text() call as this check, so comparing the two
    // would pass for any text it returned. This line rules out one that begins with "Mess".
    QVERIFY(!s.text(kel::message::sheetNotWritten).startsWith(QStringLiteral("Mess")));
    const QString rest = box.text.mid(sentence.size());
    // The reason names what happened, from the catalogue of the language in
    // effect, never the system's English or a general sentence.
    QVERIFY(!s.text(reason).startsWith(QStringLiteral("Mess")));
    // An exact comparison, so nothing may follow the reason, such as an extra message from the
    // system. The path is expected with the separators of the platform, backslashes on Windows.
    QCOMPARE(rest, QDir::toNativeSeparators(path) + QStringLiteral(": ") + s.text(reason));

    // Nothing written anywhere, no partial or temporary file, and an earlier
    // file, a pipe or a device as it was, with its mode and owner.
    QCOMPARE(tree(dir.path()), before);
    // The tree covers the whole temporary folder; this looks at the one entry at the chosen path,
    // where a replacement with the same content could otherwise go unnoticed.
    QCOMPARE(entryIdentity(path), targetBefore);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat->sheet()), sheetBefore);
    // Window activation arrives through the event loop, so the check is repeated for a while
    // instead of being made once.
    QTRY_COMPARE(QApplication::activeWindow(), s.creat);
}

void TestSheetExportFailures::unwritablePrintFile_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reason");
    QTest::newRow("a file where its folder should be, German")
        << 3 << QStringLiteral("blocker/gedruckt.pdf") << 112;
    // The name has 304 characters, 300 times "n" and then ".pdf". Common file systems allow 255 in
    // one name, so it is refused although its folder exists and is writable.
    QTest::newRow("a name too long, French") << 1 << QString(300, u'n') + QStringLiteral(".pdf")
                                             << 109;
}

void TestSheetExportFailures::unwritablePrintFile()
{
    QFETCH(int, langue);
    QFETCH(QString, name);
    QFETCH(int, reason);
#ifdef Q_OS_WIN
    if (reason == kel::message::nameTooLong)
        QSKIP("Wine reports a name too long for the print engine's file as a missing file");
#endif
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), "a file"));
    const QString path = dir.filePath(name);
    // Directs the print into the file before the item is triggered; the path can fail only once
    // the print is under way.
    printIntoFile(s.creat, path);
    BoxAnswerer boxes;
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
    QVERIFY2(boxes.seen[0].text.startsWith(s.text(kel::message::sheetNotWritten) + u'\n'), qPrintable(boxes.seen[0].text));
    // The file, then what happened, in the language in effect.
    QVERIFY(!s.text(reason).startsWith(QStringLiteral("Mess")));
    QCOMPARE(boxes.seen[0].text, s.text(kel::message::sheetNotWritten) + u'\n' + QDir::toNativeSeparators(path)
                                     + QStringLiteral(": ") + s.text(reason));
    // tree() gives a file as its name, an equals sign and its content in hexadecimal, here
    // blocker=612066696c65 for "a file". Being the only entry, it shows that the failed print left
    // nothing of its own.
    QCOMPARE(tree(dir.path()), QStringList{QStringLiteral("blocker=") + QString::fromLatin1(QByteArray("a file").toHex())});
}

void TestSheetExportFailures::printModuleThatCannotBeLoaded_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<BadModule>("bad");
    QTest::addColumn<int>("reason");
    constexpr int notRegular = kel::message::notRegularFile, missing = kel::message::moduleMissing,
                  foreign = kel::message::moduleForeign;
    QTest::newRow("missing, French") << 1 << BadModule::Missing << missing;
    QTest::newRow("missing, with modules beside it under other names, English")
        << 2 << BadModule::OtherNamesBeside << missing;
    QTest::newRow("a folder of that name, English") << 2 << BadModule::Folder << notRegular;
    // The bare file name could be found through the current folder or the library path, both of
    // which the test arranges, yet the expected answer is still that the module is missing.
    QTest::newRow("a relative name, German") << 3 << BadModule::RelativeName << missing;
    QTest::newRow("not a library, English") << 2 << BadModule::NotALibrary << foreign;
    QTest::newRow("a library without the entry point, French")
        << 1 << BadModule::WithoutEntry << foreign;
    QTest::newRow("a module of another version, German") << 3 << BadModule::OtherVersion << foreign;
}

void TestSheetExportFailures::printModuleThatCannotBeLoaded()
{
    QFETCH(int, langue);
    QFETCH(BadModule, bad);
    QFETCH(int, reason);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    // Nothing exists at this path yet. Missing leaves it so, while Folder and NotALibrary put
    // something there that cannot be loaded.
    QString module = dir.filePath(QStringLiteral("kelvandor-print.so"));
    // Filled only by the RelativeName row. Being declared after the temporary folder, it is
    // destroyed first, so the old current folder is back before that folder is removed.
    std::optional<CurrentFolder> current;
    switch (bad) {
    case BadModule::Missing:
        break;
    case BadModule::OtherNamesBeside:
        // The names a library loader tries besides the one asked for.
        for (const char *name : {"libkelvandor-print.so", "kelvandor-print.so.so",
                                 "libkelvandor-print.so.so"})
            QVERIFY(QFile::copy(printmodule::besideProgram(), dir.filePath(QLatin1String(name))));
        break;
    case BadModule::Folder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kelvandor-print.so")));
        break;
    case BadModule::RelativeName:
        // The real module's own name, which the current folder and the
        // library path both lead to (the test runs with its folder on
        // LD_LIBRARY_PATH; on Windows the program's folder and the current
        // one are searched anyway).
        module = QFileInfo(printmodule::besideProgram()).fileName();
        // Without the real module in place the row would also report a missing module, but for the
        // wrong reason. The library path is checked below for the same purpose.
        QVERIFY(QFileInfo::exists(printmodule::besideProgram()));
#ifndef Q_OS_WIN
        QVERIFY(qEnvironmentVariable("LD_LIBRARY_PATH")
                    .split(u':')
                    .contains(QFileInfo(printmodule::besideProgram()).absolutePath()));
#endif
        current.emplace(QFileInfo(printmodule::besideProgram()).absolutePath());
        break;
    case BadModule::NotALibrary:
        QVERIFY(writeFile(module, "not a library"));
        break;
    case BadModule::WithoutEntry:
        module = QStringLiteral(KEL_MODULE_WITHOUT_ENTRY);
        break;
    case BadModule::OtherVersion:
        module = QStringLiteral(KEL_MODULE_OTHER_VERSION);
        break;
    }
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QStringList before = tree(dir.path());
    const QStringList sheetBefore = sheetState(s.creat->sheet());
    SheetWatch watch(s.creat->sheet());
    int asked = 0;
    s.creat->ficheMenu().setPrintModule(module);
    // Would accept and print to a PDF if it were asked, so a print that went on in spite of the
    // bad module would show both in the counter and as a new file. It stays installed for the
    // second print at the end.
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });

    BoxAnswerer boxes;
    // The failing print goes through the keyboard shortcut and the successful one below through
    // the menu item, so both ways in are exercised.
    QTest::keyClick(s.creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    // One box, in the language in effect, with the module and why; no
    // dialog, nothing printed, nothing on the sheet changed.
    QCOMPARE(boxes.seen.size(), 1);
    const SeenBox &box = boxes.seen.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.parent, s.creat);
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY2(box.text.startsWith(s.text(kel::message::sheetNotWritten) + u'\n'), qPrintable(box.text));
    QVERIFY(!s.text(kel::message::sheetNotWritten).startsWith(QStringLiteral("Mess")));
    // The module, then why, in the language in effect: the program's own
    // words, never the loader's English.
    QVERIFY(!s.text(reason).startsWith(QStringLiteral("Mess")));
    QCOMPARE(box.text, s.text(kel::message::sheetNotWritten) + u'\n' + QDir::toNativeSeparators(module)
                           + QStringLiteral(": ") + s.text(reason));
    // Zero means the module is loaded before the player is asked for a printer: nobody picks one
    // for a print that cannot happen.
    QCOMPARE(asked, 0);
    QCOMPARE(boxes.dialogsShown, 0);
    QCOMPARE(s.creat->ficheMenu().printer(), nullptr);
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat->sheet()), sheetBefore);
    QTRY_COMPARE(QApplication::activeWindow(), s.creat);

    // The module in its place again: the next print loads it and prints.
    s.creat->ficheMenu().setPrintModule(printmodule::besideProgram());
    // Shows that a failed load is not remembered. The counter goes from 0 to 1 and the number of
    // boxes stays at 1, so the second print asks for a printer and reports nothing.
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(pdfText(printed).contains(QStringLiteral("Vision nocturne")));
}

void TestSheetExportFailures::printFileTreatedAsTheExport_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<int>("reason");
    QTest::newRow("a named pipe") << Trouble::NamedPipe << 108;
    QTest::newRow("a folder of that name") << Trouble::FolderInTheWay << 108;
    QTest::newRow("a read-only file") << Trouble::ReadOnlyFile << 107;
    QTest::newRow("another user's link") << Trouble::ForeignLink << 107;
}

// A print to a file replaces only what the PDF export would: anything else
// is refused with the reason, before the print engine writes a byte.
void TestSheetExportFailures::printFileTreatedAsTheExport()
{
    QFETCH(Trouble, trouble);
    QFETCH(int, reason);
    // Checked before the program starts, and for this row alone; the other three need no special
    // rights.
    if (trouble == Trouble::ForeignLink && !runningAsRoot())
        QSKIP("only root gives a link to another user");
    RunningProgram s(RunningProgram::ByHiding, langIniOf(3));
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gedruckt.pdf"));
    switch (trouble) {
    case Trouble::NamedPipe:
        KEL_PREPARE(makeFifo(path, 0644));
        break;
    case Trouble::FolderInTheWay:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gedruckt.pdf")));
        break;
    case Trouble::ReadOnlyFile:
        QVERIFY(writeFile(path, "an earlier print"));
        QVERIFY(setMode(path, 0444));
        break;
    // Only ForeignLink comes here from the table above. A row added with another Trouble would be
    // prepared as a foreign link too, unless it gets a case of its own.
    default:
        QVERIFY(writeFile(dir.filePath(QStringLiteral("target")), "someone's file"));
        KEL_PREPARE(makeLink(dir.filePath(QStringLiteral("target")), path));
        KEL_PREPARE(giveToNobody(path, true));
        break;
    }
    const QStringList before = tree(dir.path());
    const QByteArray targetBefore = entryIdentity(path);
    // If the entry could not be read, the later comparison would set one empty value against
    // another and prove nothing.
    QVERIFY(!targetBefore.isEmpty());
    printIntoFile(s.creat, path);
    BoxAnswerer boxes;
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, s.text(kel::message::sheetNotWritten) + u'\n' + QDir::toNativeSeparators(path)
                                     + QStringLiteral(": ") + s.text(reason));
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(entryIdentity(path), targetBefore);
}

// The loader is given the one file: a look-alike in a platform sub-folder
// beside it (where a library loader looks first on a processor that has
// the feature) is never loaded in its place.
void TestSheetExportFailures::printModuleFromItsOwnFileOnly()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    const QString module = dir.filePath(QStringLiteral("kelvandor-print.so"));
    QVERIFY(QFile::copy(printmodule::besideProgram(), module));
    // The look-alikes are copies of the module that the OtherVersion row above expects to be
    // refused. If the loader picked one of them, a box would appear and no PDF would be printed,
    // so the two checks at the end tell which file was used.
    for (const char *folder : {"haswell", "x86_64", "tls", "avx512_1", "glibc-hwcaps/x86-64-v2",
                               "glibc-hwcaps/x86-64-v3", "glibc-hwcaps/x86-64-v4"}) {
        // mkpath() rather than mkdir(), because the glibc-hwcaps names are two levels deep.
        QVERIFY(QDir(dir.path()).mkpath(QLatin1String(folder)));
        QVERIFY(QFile::copy(QStringLiteral(KEL_MODULE_OTHER_VERSION),
                            dir.filePath(QLatin1String(folder) + QStringLiteral("/kelvandor-print.so"))));
    }
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    s.creat->ficheMenu().setPrintModule(module);
    printIntoFile(s.creat, printed);
    BoxAnswerer boxes;
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(pdfText(printed).contains(QStringLiteral("Vision nocturne")));
}

void TestSheetExportFailures::cancelledDialogsDoNothing()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    const QStringList sheetBefore = sheetState(s.creat->sheet());
    SheetWatch watch(s.creat->sheet());
    BoxAnswerer boxes;

    // Shared by both choosers, so the expected total of 2 means one question for the PDF and one
    // for the printer.
    int asked = 0;
    QString offered;
    s.creat->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &suggested) {
        ++asked;
        offered = suggested;
        // An empty path is how the chooser says that the player cancelled.
        return QString();
    });
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++asked;
        // The printer is fully set up before the refusal on purpose: if the answer false were
        // ignored, the print would go into this folder, where the check below would find
        // printed.pdf.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return false;
    });
    item(s.creat, "menupdf")->trigger();
    item(s.creat, "menuimprimer")->trigger();

    QCOMPARE(asked, 2);
    QCOMPARE(offered, m_home.filePath(QStringLiteral("Documents/personnage.pdf")));
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(folderEntries(dir.path()), QStringList());
    QCOMPARE(folderEntries(m_home.filePath(QStringLiteral("Documents"))), QStringList());
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat->sheet()), sheetBefore);
}

void TestSheetExportFailures::platformSaveDialog()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    Creat *creat = s.creat;
    makeFullCharacter(creat);
    // The player is in a cost box with a cost typed, which the item checks
    // first (and accepts); the dialog taking the focus is not leaving it.
    QLineEdit *cq3 = typeUncheckedCostInCq3(creat, QStringLiteral("5"));
    BoxAnswerer boxes;
    const QString suggested = m_home.filePath(QStringLiteral("Documents/personnage.pdf"));

    // What the dialog showed, copied while it is open, so that the checks can run after it has
    // closed.
    struct Seen {
        QString name, title;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QStringList files;
        QWidget *parent = nullptr;
    };
    QList<Seen> seen;
    // The handler below captures this by reference, so changing it between the two exports turns
    // the same handler from cancelling to accepting.
    bool accept = false;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        // QVERIFY in here returns from the lambda only: a dialog of another type is recorded as a
        // failure, but the test function itself goes on.
        auto *d = qobject_cast<QFileDialog *>(&dialog);
        QVERIFY(d);
        seen << Seen{d->objectName(), d->windowTitle(), d->acceptMode(), d->selectedFiles(),
                     d->parentWidget()};
        // accept() is protected in QFileDialog and public in QDialog. Calling it through the base
        // class compiles, and as it is virtual, the file dialog's own version still runs.
        if (accept)
            static_cast<QDialog *>(d)->accept();
        else
            d->reject();
    });

    // Cancelled: nothing but the check.
    item(creat, "menupdf")->trigger();
    // Taken after the first export and not before it, because the item's check of the typed cost
    // may itself change the sheet. From here on nothing may change.
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    QCOMPARE(boxes.dialogsShown, 1);
    QCOMPARE(seen[0].name, QStringLiteral("dialoguepdf"));
    QCOMPARE(seen[0].title, QStringLiteral("Exporter en PDF"));
    QCOMPARE(seen[0].mode, QFileDialog::AcceptSave);
    QCOMPARE(seen[0].files, QStringList{suggested});
    QCOMPARE(seen[0].parent, creat);
    QCOMPARE(folderEntries(m_home.filePath(QStringLiteral("Documents"))), QStringList());

    // Accepted as suggested: the sheet in the documents folder.
    accept = true;
    item(creat, "menupdf")->trigger();
    QCOMPARE(boxes.dialogsShown, 2);
    QVERIFY(QFileInfo(suggested).isFile());
    // Exactly one entry: the finished sheet under the suggested name, with no temporary file left
    // beside it.
    QCOMPARE(folderEntries(m_home.filePath(QStringLiteral("Documents"))),
             QStringList{QStringLiteral("personnage.pdf")});
    QVERIFY(pdfText(suggested).contains(QStringLiteral("Vision nocturne")));

    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(creat->sheet()), sheetBefore);
    QCOMPARE(creat->sheet().text(Field::Cq, 3), QStringLiteral("5"));
    // The focus comes back through the event loop after the dialog closes, hence the repeated
    // check. The cost box must have it again, as if the player had never left.
    QTRY_COMPARE(QApplication::focusWidget(), cq3);
}

void TestSheetExportFailures::platformPrintDialog()
{
    KEL_SKIP_NATIVE_PRINT_DIALOG();
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    Creat *creat = s.creat;
    makeFullCharacter(creat);
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxAnswerer boxes;
    QTemporaryDir dir;
    // Asked for before any print, this is the printer the dialog will work on. Giving it a file in
    // the temporary folder means that a print made in spite of the cancelled dialog would show
    // there as printed.pdf.
    QPrinter *printer = creat->ficheMenu().printer();
    QVERIFY(printer);
    printer->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));

    QWidget *parent = nullptr;
    QString name;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        auto *d = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(d);
        parent = d->parentWidget();
        name = d->objectName();
        // The dialog is cancelled inside the handler; its parent and name are kept in locals and
        // compared once it has closed.
        d->reject();
    });
    QTest::keyClick(creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(boxes.dialogsShown, 1);
    QCOMPARE(name, QStringLiteral("dialogueimpression"));
    QCOMPARE(parent, creat);
    QCOMPARE(folderEntries(dir.path()), QStringList());
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(creat->sheet()), sheetBefore);
}

void TestSheetExportFailures::suggestedNames_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("name");
    QTest::newRow("French") << 1 << QStringLiteral("personnage.pdf");
    QTest::newRow("English") << 2 << QStringLiteral("character.pdf");
    QTest::newRow("German") << 3 << QStringLiteral("Charakterbogen.pdf");
}

// The PDF dialog and a print to a file offer the same name, the catalogue's
// in the language in effect.
void TestSheetExportFailures::suggestedNames()
{
    QFETCH(int, langue);
    QFETCH(QString, name);
    // The second half needs the print dialog, so on Windows the whole test is skipped, including
    // the check of the PDF name.
    KEL_SKIP_NATIVE_PRINT_DIALOG();
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    // Ties the table to the catalogue first, so a changed catalogue name fails here and not in the
    // comparisons with the dialogs below.
    QCOMPARE(s.text(kel::message::sheetFileName), name);
    BoxAnswerer boxes;
    QString offered;
    // Notes the suggestion and then cancels, so nothing is written. For the German row the
    // suggestion has to end in Documents/Charakterbogen.pdf.
    s.creat->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &suggested) {
        offered = suggested;
        return QString();
    });
    item(s.creat, "menupdf")->trigger();
    QCOMPARE(offered, m_home.filePath(QStringLiteral("Documents/") + name));

    // The print dialog offers the document's name for a file (on X11; the
    // offscreen platform offers only a folder).
    boxes.answerDialogsWith([&](QDialog &dialog) { dialog.reject(); });
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(boxes.dialogsShown, 1);
    // The printer keeps its document name after the cancelled dialog, so the name can be read here
    // without printing anything.
    QCOMPARE(s.creat->ficheMenu().printer()->docName(), name);
    QCOMPARE(boxes.seen.size(), 0);
}

// Provides main() with the QApplication that the windows need. The .moc file is included below it
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestSheetExportFailures)
#include "test_sheet_export_failures.moc"
