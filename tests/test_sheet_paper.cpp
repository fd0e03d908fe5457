// SPDX-License-Identifier: GPL-3.0-or-later
// The whole sheet on paper, however long its texts: every character typed
// reaches the PDF and the printout, in order, on as many pages as it takes,
// each following page headed by the character's name and its number, and
// nothing within 1 cm of a page's edge; the printout is laid out as the PDF
// is, the print preview shows the same pages, and the copied text holds one
// line for each item.

#include "sheet_export_fixture.h"

#include "windows/sheetout/sheetpage.h"
#include "windows/sheetout/sheetpdf.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

using namespace kel::test;
using kel::SheetDocument;

namespace {

constexpr double centimetre = 72 / 2.54;

// Words in the scripts of the fonts the program draws with: Latin with its
// accents, Greek and Cyrillic.
const QStringList latin{"Élan",  "vif",    "à",     "l'épée", "façon", "Œuvre", "nœud",
                        "Ärger", "Straße", "déjà",  "Über",   "crème", "brûlée", "naïve"};
const QStringList greek{"Ταχύτητα", "του", "ανέμου", "Όραση", "νυχτερινή", "ψυχή", "Ωκεανός"};
const QStringList cyrillic{"Ночное", "зрение", "волка", "Щит", "Ёлка", "Жизнь", "храбрость"};

// A text of exactly `length` characters made of the words of `pool`, from
// the word `seed` on; never a blank at either end.
QString text(const QStringList &pool, int length, int seed)
{
    QString s;
    for (int w = seed; s.size() < length; ++w)
        s += pool[w % pool.size()] + u' ';
    s.truncate(length);
    if (s.endsWith(u' '))
        s.back() = u'x';
    return s;
}

struct Paper {
    QList<QStringList> pools;  // a text takes the pool of its number, in turn
    int noteLines = 0;
    int nameLength = 120;  // the character's; the player's is as much shorter

    const QStringList &pool(int n) const { return pools[n % pools.size()]; }

    // The notes: lines of 0 to 150 characters, a blank one every seventh,
    // and one word of 150 letters that no line holds whole.
    QString notes() const
    {
        QStringList lines;
        for (int l = 0; l < noteLines; ++l) {
            if (l % 7 == 3 && l + 1 < noteLines)
                lines << QString();
            else if (l % 11 == 5)
                lines << QString(150, pool(l).first().back());
            else
                lines << text(pool(l), 1 + (l * 37) % 150, l);
        }
        return lines.join(u'\n');
    }
};

// The sheet of the table on the window: the full character, its names of
// 1 to 120 characters in every slot, its identity and notes.
void fillPaper(Creat *creat, const Paper &paper)
{
    makeFullCharacter(creat);
    const int advantageLengths[] = {1, 24, 48, 72, 96, 120};
    const int disadvantageLengths[] = {120, 90, 60, 30, 1};
    for (int k = 1; k <= 6; ++k) {
        creat->sheet().write(Field::Qual, k, text(paper.pool(k), advantageLengths[k - 1], k));
        creat->sheet().write(Field::Cq, k, QString::number(k));
    }
    for (int k = 1; k <= 5; ++k) {
        creat->sheet().write(Field::Def, k, text(paper.pool(k + 1), disadvantageLengths[k - 1], k));
        creat->sheet().write(Field::Cd, k, QString::number(-k));
    }
    creat->character().setIdentity({text(paper.pool(0), paper.nameLength, 2),
                                    text(paper.pool(1), 121 - paper.nameLength, 5), paper.notes()});
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width = 0, height = 0;
    QList<Word> words;
    QString text() const
    {
        QStringList t;
        for (const Word &w : words)
            t << w.text;
        return t.join(u' ');
    }
};

// Every word of a PDF with its box, in points from the page's top left, as
// `pdftotext -bbox` reads them, page by page.
QList<PdfPage> pdfPages(const QString &path)
{
    const QString html = poppler("pdftotext", {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    QList<PdfPage> pages;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char *name) { return a.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages << PdfPage{number("width"), number("height"), {}};
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const double x0 = number("xMin"), y0 = number("yMin"), x1 = number("xMax"),
                         y1 = number("yMax");
            pages.last().words << Word{xml.readElementText(), x0, y0, x1, y1};
        }
    }
    return pages;
}

// The words of `pages` that lie within 1 cm of their page's edge, as text.
QStringList wordsNearTheEdge(const QList<PdfPage> &pages)
{
    QStringList near;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const Word &w : pages[p].words)
            if (w.xMin < centimetre || w.yMin < centimetre
                || w.xMax > pages[p].width - centimetre || w.yMax > pages[p].height - centimetre)
                near << QStringLiteral("page %1: '%2' at %3,%4-%5,%6")
                            .arg(p + 1)
                            .arg(w.text)
                            .arg(w.xMin)
                            .arg(w.yMin)
                            .arg(w.xMax)
                            .arg(w.yMax);
    return near;
}

// The page size of a PDF's first page, as pdfinfo names it.
bool isOfSize(const QString &path, QPageSize::PageSizeId size)
{
    return pdfInfo(path, "Page size")
        .endsWith(size == QPageSize::A4 ? QStringLiteral("(A4)") : QStringLiteral("(letter)"));
}

// Checks a PDF of `d` on paper of `size`: every text in order, no word near
// an edge, each page after the first headed by the name and "page k of n",
// and a page ends only where its next line would not fit. Returns the
// number of pages, 0 after a failure.
int checkPaper(const QString &path, const SheetDocument &d, QPageSize::PageSizeId size)
{
    const QList<PdfPage> pages = pdfPages(path);
    const int count = int(pages.size());
    [&] {
        QCOMPARE(pdfInfo(path, "Pages"), QString::number(count));
        QVERIFY2(count > 0, qPrintable(path));
        QVERIFY2(isOfSize(path, size), qPrintable(pdfInfo(path, "Page size")));
        // Each page after the first starts with the character's name and
        // the page's number, which may stand inside a line of notes that
        // goes on from the page before: the texts are read without them.
        QStringList heads;
        const QString all = pdfTextWithoutHeads(path, d, &heads);
        QCOMPARE(heads.size(), count - 1);
        for (int p = 1; p < count; ++p)
            QCOMPARE(heads[p - 1], withoutBlanks(d.title) + withoutBlanks(d.pageNumber(p + 1, count)));
        for (bool advantages : {true, false}) {
            const QString missing = missingInOrder(all, paperTexts(d, advantages, !advantages));
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("'%1' missing or out of order in:\n%2")
                                                       .arg(missing, all.left(4000))));
        }
        const QStringList near = wordsNearTheEdge(pages);
        QVERIFY2(near.isEmpty(), qPrintable(near.join(u'\n')));

        const double bottom = pages[0].height - sheetpage::margins().bottom() / 25.4 * 72;
        for (int p = 1; p < count; ++p) {
            const QString page = pages[p].text();
            // A page of notes ends where the next line would not fit: what
            // the page left under its last word is less than the first line
            // of notes on the next page and a blank line before it, which
            // shows no word.
            const QList<Word> &before = pages[p - 1].words, &after = pages[p].words;
            const qsizetype headWords = words(d.title).size() + words(d.pageNumber(p + 1, count)).size();
            QVERIFY(!before.isEmpty() && after.size() > headWords);
            const auto firstNote = after.begin() + headWords;
            bool notesGoOn = false;
            for (const QString &line : d.notes)
                notesGoOn = notesGoOn || (!line.isEmpty() && line.startsWith(firstNote->text));
            if (notesGoOn && !pages[p - 1].text().contains(d.pointsCaption.left(6))) {
                double lastBottom = 0;
                for (const Word &w : before)
                    lastBottom = std::max(lastBottom, w.yMax);
                QVERIFY2(lastBottom + 2 * (firstNote->yMax - firstNote->yMin) + 4 > bottom,
                         qPrintable(QStringLiteral("page %1 ends at %2 of %3 before '%4'")
                                        .arg(p)
                                        .arg(lastBottom)
                                        .arg(bottom)
                                        .arg(firstNote->text)));
            }
        }
    }();
    return QTest::currentTestFailed() ? 0 : count;
}

// The words of two PDFs and where they stand, to a tenth of a point.
QStringList placedWords(const QList<PdfPage> &pages)
{
    QStringList placed;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const Word &w : pages[p].words)
            placed << QStringLiteral("%1 %2 %3,%4")
                          .arg(p + 1)
                          .arg(w.text)
                          .arg(std::round(w.xMin * 10) / 10)
                          .arg(std::round(w.yMin * 10) / 10);
    return placed;
}

void printInto(Creat *creat, const QString &path, QPageSize::PageSizeId size)
{
    creat->ficheMenu().setPrinterChooser([path, size](QWidget &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(size));
        return true;
    });
    item(creat, "menuimprimer")->trigger();
}

} // namespace

class TestSheetPaper : public QObject {
    Q_OBJECT
private slots:
    void everyCharacterReachesThePaper_data();
    void everyCharacterReachesThePaper();
    void aSheetThatFitsTakesOnePage_data();
    void aSheetThatFitsTakesOnePage();
    void blankLinesOfTheNotesStay();
    void previewShowsThePrintedPages_data();
    void previewShowsThePrintedPages();
    void previewPrintsAsThePrintItemDoes_data();
    void previewPrintsAsThePrintItemDoes();
};

void TestSheetPaper::everyCharacterReachesThePaper_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<QStringList>>("pools");
    QTest::addColumn<int>("noteLines");
    QTest::addColumn<int>("nameLength");
    const struct {
        const char *name;
        QList<QStringList> pools;
        int noteLines, nameLength;
    } sheets[] = {
        {"accents, a line of notes", {latin}, 1, 1},
        {"Greek, 8 lines", {greek}, 8, 40},
        {"Cyrillic, 40 lines", {cyrillic}, 40, 80},
        {"every script, 200 lines", {latin, greek, cyrillic}, 200, 120},
    };
    const char *languages[] = {"French", "English", "German"};
    for (const auto &sheet : sheets)
        for (int langue = 1; langue <= 3; ++langue)
            for (const auto size : {QPageSize::A4, QPageSize::Letter})
                QTest::addRow("%s, %s, %s", sheet.name, languages[langue - 1],
                              size == QPageSize::A4 ? "A4" : "Letter")
                    << langue << int(size) << sheet.pools << sheet.noteLines << sheet.nameLength;
}

// The table of sheets, exported, printed through a file printer and copied.
void TestSheetPaper::everyCharacterReachesThePaper()
{
    QFETCH(int, langue);
    QFETCH(int, size);
    QFETCH(QList<QStringList>, pools);
    QFETCH(int, noteLines);
    QFETCH(int, nameLength);
    const auto pageSize = QPageSize::PageSizeId(size);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    fillPaper(s.creat, Paper{pools, noteLines, nameLength});
    const SheetDocument d = s.creat->sheetDocument();
    QCOMPARE(d.notes.size(), noteLines);

    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QVERIFY(!writeSheetPdf(exported, d, QPageSize(pageSize)));
    const int pages = checkPaper(exported, d, pageSize);
    QVERIFY(pages > 0);
    if (noteLines >= 40)
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    BoxAnswerer boxes;
    printInto(s.creat, printed, pageSize);
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(checkPaper(printed, d, pageSize), pages);
    // The printer lays the pages out as the PDF does.
    QCOMPARE(placedWords(pdfPages(printed)), placedWords(pdfPages(exported)));

    // The copy: every text in the document's order, one line for each item
    // and nothing more on it.
    QGuiApplication::clipboard()->clear();
    item(s.creat, "menucopier")->trigger();
    const QString copy = clipboardText();
    const QString missing = missingInOrder(copy, paperTexts(d, true, true, Headings::Left));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QStringList lines = copy.split(u'\n');
    for (const QString &line : lines)
        QVERIFY2(!line.endsWith(u' ') && !line.contains(QStringLiteral("  ")), qPrintable(line));
    for (const auto *list : {&d.advantages, &d.disadvantages})
        for (const SheetDocument::Entry &e : list->entries)
            QVERIFY2(lines.contains(d.labelled(e.name, e.cost)), qPrintable(e.name));
    QVERIFY(lines.contains(d.labelled(d.playerCaption, d.player)));
    QVERIFY(copy.endsWith(d.notesCaption + u'\n' + d.notes.join(u'\n') + u'\n'));
}

void TestSheetPaper::aSheetThatFitsTakesOnePage_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
}

// A sheet the page holds takes one page, without a head; one line of notes
// that it does not hold starts a second, headed by the name.
void TestSheetPaper::aSheetThatFitsTakesOnePage()
{
    QFETCH(int, size);
    const auto pageSize = QPageSize::PageSizeId(size);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    makeFullCharacter(s.creat);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    QStringList notes;
    int pages = 1;
    // Lines are added a few at a time until the page is full.
    for (int lines = 0; pages == 1 && lines < 80; lines += 4) {
        for (int l = 0; l < 4; ++l)
            notes << QStringLiteral("Ligne %1").arg(notes.size() + 1);
        s.creat->character().setIdentity({QStringLiteral("Ysolde"), QString(), notes.join(u'\n')});
        QVERIFY(!writeSheetPdf(path, s.creat->sheetDocument(), QPageSize(pageSize)));
        pages = checkPaper(path, s.creat->sheetDocument(), pageSize);
        QVERIFY(pages > 0);
        if (pages == 1)
            QVERIFY(!pdfText(path).contains(s.creat->sheetDocument().pageNumber(1, 1)));
    }
    QCOMPARE(pages, 2);
    // The second page holds only what the first could not.
    const QList<PdfPage> paper = pdfPages(path);
    const QString second = paper[1].text();
    QVERIFY2(!second.contains(QStringLiteral("Ligne 1 ")), qPrintable(second));
    QVERIFY2(second.contains(notes.last()), qPrintable(second));
}

// A blank line of the notes leaves a line's room on the page.
void TestSheetPaper::blankLinesOfTheNotesStay()
{
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    s.creat->character().setIdentity(
        {QString(), QString(), QStringLiteral("\n\nAlpha\nBravo\n\nCharlie\n\n\nDelta\n\n")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    QVERIFY(!writeSheetPdf(path, s.creat->sheetDocument(), QPageSize(QPageSize::A4)));
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    QMap<QString, double> top;
    for (const Word &w : pages[0].words)
        top[w.text] = w.yMin;
    for (const char *word : {"Alpha", "Bravo", "Charlie", "Delta"})
        QVERIFY2(top.contains(QLatin1String(word)), word);
    const double line = top["Bravo"] - top["Alpha"];
    QVERIFY(line > 5);
    QVERIFY2(std::abs(top["Charlie"] - top["Bravo"] - 2 * line) < 1, qPrintable(QString::number(line)));
    QVERIFY(std::abs(top["Delta"] - top["Charlie"] - 3 * line) < 1);
    // In the copy as well, and none before the first line or after the last.
    item(s.creat, "menucopier")->trigger();
    QVERIFY2(clipboardText().endsWith(QStringLiteral("Notes\nAlpha\nBravo\n\nCharlie\n\n\nDelta\n")),
             qPrintable(clipboardText()));
}

void TestSheetPaper::previewShowsThePrintedPages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("noteLines");
    // A print to a file that may not be written, chosen before: the preview
    // writes nothing and shows the pages all the same.
    QTest::addColumn<bool>("refusedFile");
    QTest::newRow("A4, one page") << int(QPageSize::A4) << 1 << false;
    QTest::newRow("A4, 200 lines") << int(QPageSize::A4) << 200 << false;
    QTest::newRow("Letter, 200 lines") << int(QPageSize::Letter) << 200 << false;
    QTest::newRow("A4, 40 lines, a folder to print to") << int(QPageSize::A4) << 40 << true;
}

// The preview, from its item, shows as many pages as the PDF holds, on the
// printer's paper, and goes back to the window.
void TestSheetPaper::previewShowsThePrintedPages()
{
    QFETCH(int, size);
    QFETCH(int, noteLines);
    QFETCH(bool, refusedFile);
    const auto pageSize = QPageSize::PageSizeId(size);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(3));
    QVERIFY(s.ready());
    fillPaper(s.creat, Paper{{latin, greek, cyrillic}, noteLines});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    QVERIFY(!writeSheetPdf(path, s.creat->sheetDocument(), QPageSize(pageSize)));
    const int pages = checkPaper(path, s.creat->sheetDocument(), pageSize);
    QVERIFY(pages > 0);

    QPrinter *printer = s.creat->ficheMenu().printer();
    QVERIFY(printer);
    printer->setPageSize(QPageSize(pageSize));
    if (refusedFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.path());
    }
    int shown = -1;
    QString title;
    BoxAnswerer boxes;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        title = dialog.windowTitle();
        if (qobject_cast<QPrintPreviewDialog *>(&dialog)) {
            if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
                QTest::qWaitFor([&] { return preview->pageCount() > 0; });
                shown = preview->pageCount();
            }
        }
        dialog.reject();
    });
    item(s.creat, "menuapercu")->trigger();
    QCOMPARE(boxes.dialogsShown, 1);
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(shown, pages);
    QCOMPARE(title, QStringLiteral("Druckvorschau"));
    // The item's text as shown, its key's mark aside.
    QCOMPARE(withoutKeyMark(item(s.creat, "menuapercu")->text()), QStringLiteral("Druckvorschau…"));
}

void TestSheetPaper::previewPrintsAsThePrintItemDoes_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("into a file") << false;
    QTest::newRow("into a folder, refused") << true;
}

// The preview's own print prints the pages it shows, and refuses to write
// over what the print item would refuse to, saying so once it is closed.
void TestSheetPaper::previewPrintsAsThePrintItemDoes()
{
    QFETCH(bool, refused);
    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    fillPaper(s.creat, Paper{{latin}, 60});
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    const QString printed = dir.filePath(refused ? QStringLiteral("folder") : QStringLiteral("printed.pdf"));
    if (refused)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(!writeSheetPdf(exported, s.creat->sheetDocument(), QPageSize(QPageSize::A4)));

    QPrinter *printer = s.creat->ficheMenu().printer();
    QVERIFY(printer);
    printer->setPageSize(QPageSize(QPageSize::A4));
    int shown = -1;
    BoxAnswerer boxes;
    boxes.answerDialogsWith([&](QDialog &dialog) {
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        if (preview) {
            QTest::qWaitFor([&] { return preview->pageCount() > 0; });
            shown = preview->pageCount();
            // What the preview's print button does once its dialog is
            // accepted.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            preview->print();
        }
        dialog.accept();
    });
    item(s.creat, "menuapercu")->trigger();
    QCOMPARE(boxes.dialogsShown, 1);
    if (refused) {
        QCOMPARE(boxes.seen.size(), 1);
        // The box names the file as the platform writes paths.
        QVERIFY2(boxes.seen[0].text.contains(QDir::toNativeSeparators(printed)),
                 qPrintable(boxes.seen[0].text));
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("folder"))), QStringList());
        return;
    }
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(checkPaper(printed, s.creat->sheetDocument(), QPageSize::A4), shown);
    QCOMPARE(placedWords(pdfPages(printed)), placedWords(pdfPages(exported)));
}

QTEST_MAIN(TestSheetPaper)
#include "test_sheet_paper.moc"
