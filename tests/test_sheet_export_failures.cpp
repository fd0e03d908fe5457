// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fiche" menu when things do not go as planned: a PDF that cannot be
// written is reported in one box in the language in effect and leaves
// nothing behind; a cancelled dialog does nothing; the platform's own save
// and print dialogs do not count as leaving the box the player was in.

#include "sheet_export_fixture.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace exporttest;

namespace {

enum class Trouble { FileAsFolder, MissingUnderFile, MissingFolder, FolderInTheWay, ReadOnlyFolder,
                     FullDisk, MarkupInName };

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

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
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

// Waits for the modal dialog of type T and lets `act` handle it; notes
// what it saw. Start it just before the action that opens the dialog.
template <class T>
class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(T *)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            ++shown;
            m_act(dialog);
        });
        m_timer.start();
    }
    int shown = 0;

private:
    QTimer m_timer;
    std::function<void(T *)> m_act;
};

} // namespace

Q_DECLARE_METATYPE(Trouble)

class TestSheetExportFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void unwritablePdf_data();
    void unwritablePdf();
    void unwritablePrintFile();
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

    Started s(langue);
    QVERIFY(s.ready());
    makeFullCharacter(s.creat());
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
    const QStringList sheetBefore = sheetState(s.creat()->sheet());
    SheetWatch watch(s.creat()->sheet());

    BoxWatch boxes;
    s.creat()->ficheMenu().setPdfPathChooser([path](QWidget &, const QString &) { return path; });
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == Trouble::FullDisk) {
            limit.emplace(4096);
            QVERIFY(limit->ok());
        }
        flowtest::item(s.creat(), "menupdf")->trigger();
    }
    if (trouble == Trouble::ReadOnlyFolder)
        QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(boxes.seen.size(), 1);
    const Box &box = boxes.seen.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.parent, s.creat());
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
    QCOMPARE(sheetState(s.creat()->sheet()), sheetBefore);
    QTRY_COMPARE(QApplication::activeWindow(), s.creat());
}

void TestSheetExportFailures::unwritablePrintFile()
{
    Started s(3);
    QVERIFY(s.ready());
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), "a file"));
    const QString path = dir.filePath(QStringLiteral("blocker/gedruckt.pdf"));
    s.creat()->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    BoxWatch boxes;
    flowtest::item(s.creat(), "menuimprimer")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
    QVERIFY2(boxes.seen[0].text.startsWith(s.text(60) + u'\n'), qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(path), qPrintable(boxes.seen[0].text));
    QCOMPARE(tree(dir.path()), QStringList{QStringLiteral("blocker=") + QString::fromLatin1(QByteArray("a file").toHex())});
}

void TestSheetExportFailures::cancelledDialogsDoNothing()
{
    Started s(1);
    QVERIFY(s.ready());
    makeFullCharacter(s.creat());
    QTemporaryDir dir;
    const QStringList sheetBefore = sheetState(s.creat()->sheet());
    SheetWatch watch(s.creat()->sheet());
    BoxWatch boxes;

    int asked = 0;
    QString offered;
    s.creat()->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &suggested) {
        ++asked;
        offered = suggested;
        return QString();
    });
    s.creat()->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return false;
    });
    flowtest::item(s.creat(), "menupdf")->trigger();
    flowtest::item(s.creat(), "menuimprimer")->trigger();

    QCOMPARE(asked, 2);
    QCOMPARE(offered, m_home.filePath(QStringLiteral("Documents/personnage.pdf")));
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(folderContents(dir.path()), QStringList());
    QCOMPARE(folderContents(m_home.filePath(QStringLiteral("Documents"))), QStringList());
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(s.creat()->sheet()), sheetBefore);
}

void TestSheetExportFailures::platformSaveDialog()
{
    Started s(1);
    QVERIFY(s.ready());
    Creat *creat = s.creat();
    makeFullCharacter(creat);
    // The player is in a cost box, with a cost that leaving the box would
    // refuse: a dialog taking the focus is not leaving it.
    auto *cq3 = creat->findChild<QLineEdit *>(QStringLiteral("cq3"));
    cq3->setFocus();
    QTest::keyClicks(cq3, QStringLiteral("60"));
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxWatch boxes;
    const QString suggested = m_home.filePath(QStringLiteral("Documents/personnage.pdf"));

    struct Seen {
        QString name, title;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QStringList files;
        QWidget *parent = nullptr;
    };
    QList<Seen> seen;
    bool accept = false;
    DialogWatch<QFileDialog> dialogs([&](QFileDialog *d) {
        seen << Seen{d->objectName(), d->windowTitle(), d->acceptMode(), d->selectedFiles(),
                     d->parentWidget()};
        if (accept)
            static_cast<QDialog *>(d)->accept();
        else
            d->reject();
    });

    // Cancelled: nothing.
    flowtest::item(creat, "menupdf")->trigger();
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(seen[0].name, QStringLiteral("dialoguepdf"));
    QCOMPARE(seen[0].title, QStringLiteral("Exporter en PDF"));
    QCOMPARE(seen[0].mode, QFileDialog::AcceptSave);
    QCOMPARE(seen[0].files, QStringList{suggested});
    QCOMPARE(seen[0].parent, creat);
    QCOMPARE(folderContents(m_home.filePath(QStringLiteral("Documents"))), QStringList());

    // Accepted as suggested: the sheet in the documents folder.
    accept = true;
    flowtest::item(creat, "menupdf")->trigger();
    QCOMPARE(dialogs.shown, 2);
    QVERIFY(QFileInfo(suggested).isFile());
    QCOMPARE(folderContents(m_home.filePath(QStringLiteral("Documents"))),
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
    Started s(2);
    QVERIFY(s.ready());
    Creat *creat = s.creat();
    makeFullCharacter(creat);
    const QStringList sheetBefore = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxWatch boxes;
    QTemporaryDir dir;
    creat->ficheMenu().printer().setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));

    QWidget *parent = nullptr;
    QString name;
    DialogWatch<QPrintDialog> dialogs([&](QPrintDialog *d) {
        parent = d->parentWidget();
        name = d->objectName();
        d->reject();
    });
    QTest::keyClick(creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(name, QStringLiteral("dialogueimpression"));
    QCOMPARE(parent, creat);
    QCOMPARE(folderContents(dir.path()), QStringList());
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(creat->sheet()), sheetBefore);
}

QTEST_MAIN(TestSheetExportFailures)
#include "test_sheet_export_failures.moc"
