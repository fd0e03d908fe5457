// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fiche" menu end to end: the sheet copied as text, exported as PDF and
// printed, in each language, all three showing the same content; and none
// of them touching the sheet.

#include "posix_features.h"
#include "rules/characterfile.h"
#include "sheet_export_fixture.h"

#include "platform/replace_file.h"
#include "windows/sheetout/sheetpage.h"
#include "texts/message_numbers.h"

#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kel::test;

namespace {

// The line of `text` that starts with `first`, as words.
QStringList lineStartingWith(const QString &text, const QString &first)
{
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(first))
            return words(line);
    return {QStringLiteral("<no line starting with %1>").arg(first)};
}

// Writes the PDF through the menu item, into `path`.
void exportThroughMenu(Creat *creat, const QString &path)
{
    creat->ficheMenu().setPdfPathChooser([path](QWidget &, const QString &) { return path; });
    item(creat, "menupdf")->trigger();
}

void copyThroughMenu(Creat *creat)
{
    QGuiApplication::clipboard()->clear();
    item(creat, "menucopier")->trigger();
}

// A label and its value as the copy writes them in `langue`.
QString labelled(int langue, const QString &label, const QString &value)
{
    return label + (langue == 1 ? QStringLiteral(" : ") : QStringLiteral(": ")) + value;
}

// The words of a text without the colons, brackets and "=" that the copy
// puts between a label and its value.
QStringList withoutLabels(const QString &text)
{
    QStringList kept;
    for (QString w : words(text)) {
        if (w == QLatin1String(":") || w == QLatin1String("="))
            continue;
        if (w.endsWith(u':'))
            w.chop(1);
        if (w.startsWith(u'(') && w.endsWith(u')'))
            w = w.mid(1, w.size() - 2);
        kept << w;
    }
    return kept;
}

// The page shows every text of the document, in its order, as words; the
// copy the same texts but the column headings.
void comparePaperAndCopy(const QString &pdf, const QString &copy, const kel::SheetDocument &d)
{
    QCOMPARE(words(pdf), words(paperTexts(d).join(u' ')));
    QCOMPARE(withoutLabels(copy),
             withoutLabels(paperTexts(d, true, true, Headings::Left).join(u' ')));
}

const QStringList chosen{"13", "12", "12", "8", "8", "8", "8", "8", "7"};
const QStringList modifiers{"+1", "", "", "", "", "", "+1", "+1", ""};
const QStringList finals{"14", "12", "12", "8", "8", "8", "9", "9", "7"};

} // namespace

class TestSheetExport : public QObject {
    Q_OBJECT
private slots:
    void clipboardHoldsTheSheet_data();
    void clipboardHoldsTheSheet();
    void freshSheet();
    void pdfHoldsTheClipboardText_data();
    void pdfHoldsTheClipboardText();
    void printedPageHoldsTheClipboardText();
    void exportingChangesNothing();
    void textBoxKeysStillWork();
    void longTextsReachThePaper();
    void longNamesWrap_data();
    void longNamesWrap();
    void uncheckedCostIsCheckedFirst_data();
    void uncheckedCostIsCheckedFirst();
    void replacingAnEarlierPdf_data();
    void replacingAnEarlierPdf();
    void temporariesLeftBehind();
};

void TestSheetExport::clipboardHoldsTheSheet_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("attributes");  // the attribute frame in that language
    QTest::addColumn<QString>("culture");     // the label of opt6
    QTest::newRow("French") << 1 << "Attributs" << "Hrossvik";
    QTest::newRow("English") << 2 << "Attributes" << "Hrossvik";
    QTest::newRow("German") << 3 << "Eigenschaften" << "Hrossvik";
}

void TestSheetExport::clipboardHoldsTheSheet()
{
    QFETCH(int, langue);
    QFETCH(QString, attributes);
    QFETCH(QString, culture);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QCOMPARE(s.creat->sheet().text(Field::PointsDispo), QStringLiteral("5"));

    copyThroughMenu(s.creat);
    const QString text = clipboardText();
    QVERIFY(text.startsWith(QStringLiteral("Kelvandor\n")));
    QCOMPARE(s.text(kel::message::attributesFrame), attributes);
    QCOMPARE(s.text(kel::message::hrossvik), culture);

    // Every heading from the window's texts, every figure and every name,
    // in the order of the sheet, one line for each item: the label, the
    // language's colon, the value.
    const QStringList lines = text.split(u'\n');
    QStringList expected{QStringLiteral("Kelvandor"), QString(), labelled(langue, s.text(kel::message::culturesFrame), s.text(kel::message::hrossvik)),
                         labelled(langue, s.text(kel::message::professionsFrame), s.text(kel::message::professionName(15))), QString(), s.text(kel::message::attributesFrame)};
    for (int row = 1; row <= 9; ++row) {
        QString value = chosen[row - 1];
        if (!modifiers[row - 1].isEmpty())
            value += QStringLiteral(" (%1) = %2").arg(modifiers[row - 1], finals[row - 1]);
        expected << labelled(langue, s.text(kel::message::attributeName(row)), value);
    }
    expected << QString() << s.text(kel::message::advantagesFrame) << labelled(langue, QStringLiteral("Vision nocturne"), "3")
             << labelled(langue, QString::fromUtf8("Ami fidèle"), "2") << QString() << s.text(kel::message::disadvantagesFrame)
             << labelled(langue, QStringLiteral("Peur du noir"), "-4") << QString()
             << s.text(kel::message::pointsAvailable) + QStringLiteral(" 5") << QString();
    QCOMPARE(lines, expected);
    // As in the window, the French colon stands after a blank.
    QCOMPARE(lines[2].contains(QStringLiteral(" : ")), langue == 1);
    // The two lists hold their filled slots only.
    QCOMPARE(text.count(QStringLiteral("Vision nocturne")), 1);
    QVERIFY(!text.contains(kel::SheetDocument::none()));
}

void TestSheetExport::freshSheet()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    copyThroughMenu(s.creat);
    const QString text = clipboardText();
    // Caldrie is chosen at the start; no profession yet; both lists empty.
    const QStringList lines = text.split(u'\n');
    QVERIFY(lines.contains(labelled(1, s.text(kel::message::culturesFrame), s.text(kel::message::caldrie))));
    QVERIFY(lines.contains(labelled(1, s.text(kel::message::professionsFrame), kel::SheetDocument::none())));
    QCOMPARE(text.count(kel::SheetDocument::none()), 3);
    QVERIFY(lines.contains(s.text(kel::message::pointsAvailable) + QStringLiteral(" 110")));
    // The attribute rows name their attribute and hold nothing else yet.
    for (int row = 1; row <= 9; ++row)
        QVERIFY(lines.contains(s.text(kel::message::attributeName(row))));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("personnage.pdf"));
    BoxAnswerer boxes;
    exportThroughMenu(s.creat, path);
    QVERIFY(boxes.seen.isEmpty());
    comparePaperAndCopy(pdfText(path), text, s.creat->sheetDocument());
    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
}

void TestSheetExport::pdfHoldsTheClipboardText_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestSheetExport::pdfHoldsTheClipboardText()
{
    QFETCH(int, langue);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    copyThroughMenu(s.creat);
    const QString text = clipboardText();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("personnage.pdf"));
    BoxAnswerer boxes;
    exportThroughMenu(s.creat, path);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QFileInfo(path).isFile());
    // Only the finished file: nothing written beside it.
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("personnage.pdf")});

    // Real text, the same words in the same order as the text on the
    // clipboard, which has no column headings.
    comparePaperAndCopy(pdfText(path), text, s.creat->sheetDocument());
    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
    const bool a4 = sheetpage::defaultPageSize().id() == QPageSize::A4;
    QVERIFY2(pdfInfo(path, "Page size").endsWith(a4 ? QStringLiteral("(A4)") : QStringLiteral("(letter)")),
             qPrintable(pdfInfo(path, "Page size")));
}

void TestSheetExport::printedPageHoldsTheClipboardText()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(3));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    copyThroughMenu(s.creat);
    const QString text = clipboardText();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gedruckt.pdf"));
    int asked = 0;
    s.creat->ficheMenu().setPrinterChooser([&](QWidget &window, QPrinter &printer) {
        ++asked;
        if (&window != s.creat)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    BoxAnswerer boxes;
    // Ctrl+P, from wherever the focus is in the window.
    s.creat->findChild<QLineEdit *>(QStringLiteral("qual2"))->setFocus();
    QTest::keyClick(s.creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QVERIFY(boxes.seen.isEmpty());
    comparePaperAndCopy(pdfText(path), text, s.creat->sheetDocument());
    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("1"));
}

void TestSheetExport::exportingChangesNothing()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    Creat *creat = s.creat;
    makeFullCharacter(creat);
    // In a cost box whose cost has been checked: the check each item runs
    // first finds nothing to change.
    auto *cq3 = creat->findChild<QLineEdit *>(QStringLiteral("cq3"));
    cq3->setFocus();
    const QStringList before = sheetState(creat->sheet());
    SheetWatch watch(creat->sheet());
    BoxAnswerer boxes;

    QTemporaryDir dir;
    creat->ficheMenu().setPdfPathChooser(
        [&](QWidget &, const QString &) { return dir.filePath(QStringLiteral("a.pdf")); });
    creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("b.pdf")));
        return true;
    });
    QTest::keyClick(creat->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    item(creat, "menupdf")->trigger();
    QCoreApplication::processEvents();

    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("a.pdf"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("b.pdf"))));
    QVERIFY(clipboardText().startsWith(QStringLiteral("Kelvandor")));
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(watch.changes(), 0);
    QCOMPARE(sheetState(creat->sheet()), before);
    QCOMPARE(QApplication::focusWidget(), cq3);
    QCOMPARE(creat->modcreat().cout_profession(), qint16(10));
}

void TestSheetExport::textBoxKeysStillWork()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    auto *qual1 = s.creat->findChild<QLineEdit *>(QStringLiteral("qual1"));
    qual1->setFocus();
    QTest::keyClicks(qual1, QStringLiteral("Ami"));
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(s.creat->windowHandle(), k, m);
    };
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("Ami"));
    key(Qt::Key_End);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(qual1->text(), QStringLiteral("AmiAmi"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(qual1->text(), QStringLiteral("Ami"));

    // Ctrl+Shift+C copies the sheet, even from inside a box.
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(clipboardText().startsWith(QStringLiteral("Kelvandor\n")));
    QCOMPARE(lineStartingWith(clipboardText(), QStringLiteral("Ami")), QStringList{"Ami"});
    QCOMPARE(qual1->text(), QStringLiteral("Ami"));
    QCOMPARE(QApplication::focusWidget(), qual1);
}

void TestSheetExport::longTextsReachThePaper()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    const QString longName = QString(kel::longestText, u'w');
    const QString longCost = QString(500, u'9');
    s.creat->sheet().write(Field::Qual, 1, longName);
    s.creat->sheet().write(Field::Cq, 1, longCost);
    s.creat->sheet().write(Field::Def, 5, QStringLiteral("Deux\nlignes"));
    s.creat->character().setIdentity({QString(20000, u'n'), QString(20000, u'p'), QString()});
    copyThroughMenu(s.creat);
    // The text keeps everything, one field on one line.
    QVERIFY(clipboardText().contains(u'\n' + longName + QStringLiteral(": ") + longCost + u'\n'));
    QVERIFY(clipboardText().contains(QStringLiteral("\nDeux lignes")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    BoxAnswerer boxes;
    exportThroughMenu(s.creat, path);
    QVERIFY(boxes.seen.isEmpty());
    // Every character of every text is on paper, the title, the player's
    // name, the row and its cost each going on over as many pages as they
    // take; everything else is still shown.
    QVERIFY2(pdfInfo(path, "Pages").toInt() > 10, qPrintable(pdfInfo(path, "Pages")));
    const QString pdf = pdfTextWithoutHeads(path, s.creat->sheetDocument());
    QVERIFY(pdf.contains(QString(20000, u'n')));
    QVERIFY(pdf.contains(QString(20000, u'p')));
    // The cost goes on beside the name, page by page.
    QVERIFY(pdf.indexOf(u'w') < pdf.indexOf(u'9'));
    QCOMPARE(pdf.count(u'w'), kel::longestText);
    QCOMPARE(pdf.count(u'9'), 500);
    QVERIFY(pdf.contains(QStringLiteral("Deuxlignes")));
    QVERIFY(pdf.contains(withoutBlanks(s.text(kel::message::pointsAvailable))));
    QVERIFY(!pdf.contains(u'…'));
}

void TestSheetExport::longNamesWrap_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("longSlots");  // how many names of each list are long
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");       // the lists' type stays its size: on A4
    QTest::addColumn<int>("letterPages"); // and on US letter, the shorter page
    const QString words = QStringLiteral(
        "Vision nocturne des anciens gardiens de la frontière, héritée de trois générations "
        "de veilleurs et de leurs chiens");
    const QString oneWord = QString(300, u'm');
    QTest::newRow("pdf, one name of words") << "pdf" << 1 << words << 1 << 1;
    QTest::newRow("pdf, one name without a break") << "pdf" << 1 << oneWord << 1 << 2;
    QTest::newRow("pdf, every slot long") << "pdf" << 6 << words + u' ' + oneWord << 4 << 5;
    QTest::newRow("print, one name of words") << "print" << 1 << words << 1 << 1;
    QTest::newRow("print, every slot long") << "print" << 6 << oneWord + u' ' + words << 4 << 5;
}

// A name longer than its column wraps within its row, which grows: every
// character reaches the page and its text, and the rows that the page does
// not hold go on the next.
void TestSheetExport::longNamesWrap()
{
    QFETCH(QString, how);
    QFETCH(int, longSlots);
    QFETCH(QString, name);
    QFETCH(int, pages);
    QFETCH(int, letterPages);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    for (int k = 1; k <= longSlots; ++k) {
        s.creat->sheet().write(Field::Qual, k, QString::number(k) + name);
        if (k <= 5)
            s.creat->sheet().write(Field::Def, k, QStringLiteral("D%1").arg(k) + name);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    BoxAnswerer boxes;
    if (how == QLatin1String("pdf")) {
        exportThroughMenu(s.creat, path);
    } else {
        printIntoFile(s.creat, path);
        item(s.creat, "menuimprimer")->trigger();
    }
    QVERIFY(boxes.seen.isEmpty());
    // The paper is the system's (US letter where it measures in inches).
    const QString paper = pdfInfo(path, "Page size");
    const bool letter = paper.endsWith(QLatin1String("(letter)"));
    QVERIFY2(letter || paper.endsWith(QLatin1String("(A4)")), qPrintable(paper));
    QCOMPARE(pdfInfo(path, "Pages"), QString::number(letter ? letterPages : pages));
    const QString pdf = withoutBlanks(pdfText(path));
    QVERIFY(!pdf.contains(u'…'));
    for (int k = 1; k <= longSlots; ++k) {
        QVERIFY2(pdf.contains(withoutBlanks(QString::number(k) + name)), qPrintable(pdf));
        if (k <= 5)
            QVERIFY2(pdf.contains(withoutBlanks(QStringLiteral("D%1").arg(k) + name)),
                     qPrintable(pdf));
    }
    // What follows the lists is still on the page.
    QVERIFY(pdf.contains(withoutBlanks(s.text(kel::message::pointsAvailable))));
}

void TestSheetExport::uncheckedCostIsCheckedFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("warning");  // 0: the check accepts the cost
    for (const char *how : {"copy", "pdf", "print"}) {
        QTest::addRow("%s, a cost over the limit", how) << QString::fromLatin1(how) << "60" << 52;
        QTest::addRow("%s, a cost the check accepts", how) << QString::fromLatin1(how) << "5" << 0;
    }
}

// A cost typed and its box not yet left: whatever takes the sheet out runs
// the box's check first, as leaving it would. A refusal shows its box, the
// rule clears the cost, and nothing goes out; an accepted cost is charged
// before the sheet goes out.
void TestSheetExport::uncheckedCostIsCheckedFirst()
{
    QFETCH(QString, how);
    QFETCH(QString, cost);
    QFETCH(int, warning);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    Creat *creat = s.creat;
    makeFullCharacter(creat);
    const int pointsBefore = creat->sheet().text(Field::PointsDispo).toInt();
    QLineEdit *cq3 = typeUncheckedCostInCq3(creat, cost);
    QCOMPARE(creat->sheet().text(Field::PointsDispo).toInt(), pointsBefore);

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    int dialogs = 0;
    creat->ficheMenu().setPdfPathChooser([&](QWidget &, const QString &) {
        ++dialogs;
        return out;
    });
    creat->ficheMenu().setPrinterChooser([&](QWidget &, QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    BoxAnswerer boxes;
    if (how == QLatin1String("copy"))
        QTest::keyClick(creat->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    else if (how == QLatin1String("print"))
        QTest::keyClick(creat->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    else
        item(creat, "menupdf")->trigger();

    const QString points = creat->sheet().text(Field::PointsDispo);
    if (warning) {
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, s.text(warning));
        // The rule did what it does: the cost cleared, the points as they were.
        QCOMPARE(creat->sheet().text(Field::Cq, 3), QString());
        QCOMPARE(points.toInt(), pointsBefore);
        QCOMPARE(dialogs, 0);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(clipboardText(), QStringLiteral("before"));
    } else {
        QCOMPARE(boxes.seen.size(), 0);
        QCOMPARE(creat->sheet().text(Field::Cq, 3), cost);
        QCOMPARE(points.toInt(), pointsBefore - 5);
        const QString taken = how == QLatin1String("copy") ? clipboardText() : pdfText(out);
        QCOMPARE(lineStartingWith(taken, s.text(kel::message::pointsAvailable)).last(), points);
    }
    // The player is still in the box.
    QTRY_COMPARE(QApplication::focusWidget(), cq3);
}

void TestSheetExport::replacingAnEarlierPdf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");  // of the earlier file
    QTest::newRow("a short name") << QStringLiteral("fiche.pdf") << 0644;
    QTest::newRow("a name of 249 bytes") << QString(245, u'n') + QStringLiteral(".pdf") << 0644;
    QTest::newRow("a name of 255 bytes") << QString(251, u'n') + QStringLiteral(".pdf") << 0644;
    // Two bytes each in UTF-8: 255 bytes in all.
    QTest::newRow("a name of 255 bytes, accented")
        << QString(125, u'\u00E9') + QStringLiteral("x.pdf") << 0644;
    QTest::newRow("an earlier file for its owner alone") << QStringLiteral("fiche.pdf") << 0600;
    QTest::newRow("an earlier file the group reads") << QStringLiteral("fiche.pdf") << 0640;
}

// A sheet exported again over the same file replaces it, whatever the
// length of its name, keeps its mode, and leaves nothing else behind.
void TestSheetExport::replacingAnEarlierPdf()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    BoxAnswerer boxes;
    exportThroughMenu(s.creat, path);
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(setMode(path, unsigned(mode)));
    s.creat->sheet().write(Field::Qual, 1, QStringLiteral("Seconde"));
    exportThroughMenu(s.creat, path);
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(pdfText(path).contains(QStringLiteral("Seconde")));
#ifdef Q_OS_WIN
    // Windows keeps no mode: the new file takes its folder's access list,
    // and is as writable as the one it replaced.
    QVERIFY(QFileInfo(path).isWritable());
#else
    struct stat replaced;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &replaced) == 0);
    QCOMPARE(int(replaced.st_mode & 07777), mode);
#endif
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                        | QDir::NoDotAndDotDot),
             QStringList{name});
}

// A run killed between writing and renaming leaves its temporary; the next
// export of the same file removes it, and leaves alone one that a running
// export still holds and those of other files.
void TestSheetExport::temporariesLeftBehind()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    const QString prefix = kel::FileReplacement::temporaryPrefix(path);
    QCOMPARE(kel::FileReplacement::temporaryPrefix(dir.filePath(QStringLiteral("fiche.pdf"))),
             prefix);
    const QString stale = prefix + QStringLiteral("abc123");
    const QString held = prefix + QStringLiteral("def456");
    const QString otherFile =
        kel::FileReplacement::temporaryPrefix(dir.filePath(QStringLiteral("autre.pdf")))
        + QStringLiteral("ghi789");
    QVERIFY(prefix != otherFile.left(prefix.size()));
    for (const QString &name : {stale, held, otherFile})
        QVERIFY(writeFile(dir.filePath(name), "%PDF-1.4 cut short"));
    BoxAnswerer boxes;
    {
        const HeldFile holder(dir.filePath(held));
        QVERIFY(holder.ok());
        exportThroughMenu(s.creat, path);
    }
    QCOMPARE(boxes.seen.size(), 0);
    QStringList expected{QStringLiteral("fiche.pdf"), held, otherFile};
    expected.sort();
    QStringList found = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    found.sort();
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestSheetExport)
#include "test_sheet_export.moc"
