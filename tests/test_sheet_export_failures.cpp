// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fiche" menu when things do not go as planned: a PDF that cannot be
// written is reported in one box in the language in effect and leaves
// nothing behind; a cancelled dialog does nothing; the platform's own save
// and print dialogs do not count as leaving the box the player was in.

#include "sheet_export_fixture.h"

#include "windows/sheetout/printmodule.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace kel::test;

namespace {

enum class Trouble { FileAsFolder, MissingUnderFile, MissingFolder, FolderInTheWay, ReadOnlyFolder,
                     FullDisk, MarkupInName };

enum class BadModule { Missing, OtherNamesBeside, Folder, RelativeName, NotALibrary, WithoutEntry,
                       OtherVersion };

// Every file and folder under `root`, with the content of each file.
QStringList tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = QDir(root).relativeFilePath(path);
        QFile f(path);
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            entry += u'=' + QString::fromLatin1(f.readAll().toHex());
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Writes larger than `bytes` fail for this process while it lives, as on a
// full disk: for every user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

// The process's current folder is `path` while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString &path) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

} // namespace

Q_DECLARE_METATYPE(Trouble)
Q_DECLARE_METATYPE(BadModule)

class TestSheetExportFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void unwritablePdf_data();
    void unwritablePdf();
    void unwritablePrintFile();
    void printModuleThatCannotBeLoaded_data();
    void printModuleThatCannotBeLoaded();
    void cancelledDialogsDoNothing();
    void platformSaveDialog();
    void platformPrintDialog();

private:
    QTemporaryDir m_home;
};

void TestSheetExportFailures::initTestCase()
{
    // A home of its own, with a documents folder, so that the suggested
    // file is known and nothing lands in a real one.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    qunsetenv("XDG_DOCUMENTS_DIR");
    QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(FicheMenu::suggestedPdfPath(),
             m_home.filePath(QStringLiteral("Documents/personnage.pdf")));
}

void TestSheetExportFailures::unwritablePdf_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<Trouble>("trouble");
    QTest::newRow("a file where its folder should be, German") << 3 << Trouble::FileAsFolder;
    QTest::newRow("a missing folder under a file, English") << 2 << Trouble::MissingUnderFile;
    QTest::newRow("a missing folder, French") << 1 << Trouble::MissingFolder;
    QTest::newRow("a folder of that name, English") << 2 << Trouble::FolderInTheWay;
    QTest::newRow("a read-only folder, German") << 3 << Trouble::ReadOnlyFolder;
    QTest::newRow("a full disk, French, over an earlier file") << 1 << Trouble::FullDisk;
    QTest::newRow("markup in the file name, English") << 2 << Trouble::MarkupInName;
}

void TestSheetExportFailures::unwritablePdf()
{
    QFETCH(int, langue);
    QFETCH(Trouble, trouble);
    if (trouble == Trouble::ReadOnlyFolder && geteuid() == 0)
        QSKIP("root writes into a read-only folder; the rows with a file in the way of the "
              "folder hold for every user");

    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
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
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        path = dir.filePath(QStringLiteral("ro/personnage.pdf"));
        break;
    case Trouble::FullDisk:
        path = dir.filePath(QStringLiteral("personnage.pdf"));
        QVERIFY(writeFile(path, "an earlier sheet"));
        break;
    case Trouble::MarkupInName:
        path = dir.filePath(QStringLiteral("blocker/<b>fiche</b>.pdf"));
        break;
    }
    const QStringList before = tree(dir.path());
    const QStringList sheetBefore = sheetState(s.creat->sheet());
    SheetWatch watch(s.creat->sheet());

    BoxAnswerer boxes;
    s.creat->ficheMenu().setPdfPathChooser([path](QWidget &, const QString &) { return path; });
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == Trouble::FullDisk) {
            limit.emplace(4096);
            QVERIFY(limit->ok());
        }
        item(s.creat, "menupdf")->trigger();
    }
    if (trouble == Trouble::ReadOnlyFolder)
        QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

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
    const QString sentence = s.text(60) + u'\n';
    QVERIFY2(box.text.startsWith(sentence), qPrintable(box.text));
    QVERIFY(!s.text(60).startsWith(QStringLiteral("Mess")));
    const QString rest = box.text.mid(sentence.size());
    QVERIFY2(rest.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")),
             qPrintable(rest));
    QVERIFY2(rest.size() > QDir::toNativeSeparators(path).size() + 3, qPrintable(rest));
    QVERIFY2(!rest.endsWith(QStringLiteral("Unknown error")), qPrintable(rest));

    // Nothing written anywhere, no partial or temporary file, and an earlier
    // file as it was.
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat->sheet()), sheetBefore);
    QTRY_COMPARE(QApplication::activeWindow(), s.creat);
}

void TestSheetExportFailures::unwritablePrintFile()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(3));
    QVERIFY(s.ready());
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), "a file"));
    const QString path = dir.filePath(QStringLiteral("blocker/gedruckt.pdf"));
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    BoxAnswerer boxes;
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
    QVERIFY2(boxes.seen[0].text.startsWith(s.text(60) + u'\n'), qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(path), qPrintable(boxes.seen[0].text));
    QCOMPARE(tree(dir.path()), QStringList{QStringLiteral("blocker=") + QString::fromLatin1(QByteArray("a file").toHex())});
}

void TestSheetExportFailures::printModuleThatCannotBeLoaded_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<BadModule>("bad");
    QTest::newRow("missing, French") << 1 << BadModule::Missing;
    QTest::newRow("missing, with modules beside it under other names, English")
        << 2 << BadModule::OtherNamesBeside;
    QTest::newRow("a folder of that name, English") << 2 << BadModule::Folder;
    QTest::newRow("a relative name, German") << 3 << BadModule::RelativeName;
    QTest::newRow("not a library, English") << 2 << BadModule::NotALibrary;
    QTest::newRow("a library without the entry point, French") << 1 << BadModule::WithoutEntry;
    QTest::newRow("a module of another version, German") << 3 << BadModule::OtherVersion;
}

void TestSheetExportFailures::printModuleThatCannotBeLoaded()
{
    QFETCH(int, langue);
    QFETCH(BadModule, bad);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    QString module = dir.filePath(QStringLiteral("kelvandor-print.so"));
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
        // LD_LIBRARY_PATH).
        module = QFileInfo(printmodule::besideProgram()).fileName();
        QVERIFY(QFileInfo::exists(printmodule::besideProgram()));
        QVERIFY(qEnvironmentVariable("LD_LIBRARY_PATH")
                    .split(u':')
                    .contains(QFileInfo(printmodule::besideProgram()).absolutePath()));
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
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });

    BoxAnswerer boxes;
    QTest::keyClick(s.creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    // One box, in the language in effect, with the module and why; no
    // dialog, nothing printed, nothing on the sheet changed.
    QCOMPARE(boxes.seen.size(), 1);
    const SeenBox &box = boxes.seen.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.parent, s.creat);
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY2(box.text.startsWith(s.text(60) + u'\n'), qPrintable(box.text));
    QVERIFY(!s.text(60).startsWith(QStringLiteral("Mess")));
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(module)), qPrintable(box.text));
    QCOMPARE(asked, 0);
    QCOMPARE(boxes.dialogsShown, 0);
    QCOMPARE(s.creat->ficheMenu().printer(), nullptr);
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat->sheet()), sheetBefore);
    QTRY_COMPARE(QApplication::activeWindow(), s.creat);

    // The module in its place again: the next print loads it and prints.
    s.creat->ficheMenu().setPrintModule(printmodule::besideProgram());
    item(s.creat, "menuimprimer")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(boxes.seen.size(), 1);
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

    int asked = 0;
    QString offered;
    s.creat->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &suggested) {
        ++asked;
        offered = suggested;
        return QString();
    });
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++asked;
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
    // The player is in a cost box, with a cost that leaving the box would
    // refuse: a dialog taking the focus is not leaving it.
    QLineEdit *cq3 = typeUncheckedCostInCq3(creat);
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxAnswerer boxes;
    const QString suggested = m_home.filePath(QStringLiteral("Documents/personnage.pdf"));

    struct Seen {
        QString name, title;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QStringList files;
        QWidget *parent = nullptr;
    };
    QList<Seen> seen;
    bool accept = false;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        auto *d = qobject_cast<QFileDialog *>(&dialog);
        QVERIFY(d);
        seen << Seen{d->objectName(), d->windowTitle(), d->acceptMode(), d->selectedFiles(),
                     d->parentWidget()};
        if (accept)
            static_cast<QDialog *>(d)->accept();
        else
            d->reject();
    });

    // Cancelled: nothing.
    item(creat, "menupdf")->trigger();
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
    QCOMPARE(folderEntries(m_home.filePath(QStringLiteral("Documents"))),
             QStringList{QStringLiteral("personnage.pdf")});
    QVERIFY(pdfText(suggested).contains(QStringLiteral("Vision nocturne")));

    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(creat->sheet()), sheetBefore);
    QCOMPARE(creat->sheet().text(Field::Cq, 3), QStringLiteral("60"));
    QTRY_COMPARE(QApplication::focusWidget(), cq3);
}

void TestSheetExportFailures::platformPrintDialog()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    Creat *creat = s.creat;
    makeFullCharacter(creat);
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxAnswerer boxes;
    QTemporaryDir dir;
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

QTEST_MAIN(TestSheetExportFailures)
#include "test_sheet_export_failures.moc"
