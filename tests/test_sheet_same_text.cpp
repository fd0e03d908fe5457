// SPDX-License-Identifier: GPL-3.0-or-later
// One full sheet gives the same PDF text wherever the program runs: the
// character file support/sheet_every_slot.kelvandor (every slot filled,
// names long enough to wrap, accents, the identity and notes), opened as a
// player opens it and exported on A4, reads, as pdftotext lays it out, as
// the text kept in support/sheet_every_slot.pdf.txt, line for line. The
// Linux and the Windows build run the same test against the same text, so
// a heading, a caption, a line break or a page that one platform draws
// differently fails there.

#include "sheet_export_fixture.h"

#include "rules/characterfile.h"
#include "windows/sheetout/sheetpdf.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>

using namespace kel::test;

namespace {

QString supportFile(const char *name)
{
    return QStringLiteral(KEL_TEST_SUPPORT_DIR "/") + QLatin1String(name);
}

// The lines of a text laid out by pdftotext, as a reader sees them: the
// blanks at a line's end, which only fill it to the page's width, and the
// line ends' kind left out; the form feed that ends each page kept, on a
// line of its own.
QStringList shownLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\f', QStringLiteral("\n\f\n"));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestSheetSameText : public QObject {
    Q_OBJECT

private slots:
    void pdfReadsAsTheKeptText();
};

void TestSheetSameText::pdfReadsAsTheKeptText()
{
    QFile keptFile(supportFile("sheet_every_slot.pdf.txt"));
    QVERIFY2(keptFile.open(QIODevice::ReadOnly), qPrintable(keptFile.fileName()));
    const QStringList kept = shownLines(QString::fromUtf8(keptFile.readAll()));
    QVERIFY(kept.size() > 20);

    RunningProgram s(RunningProgram::ByHiding, langIniOf(1));
    QVERIFY(s.ready());
    BoxAnswerer boxes;
    s.program.ouvre_apres_demarrage(supportFile("sheet_every_slot.kelvandor"));
    QTRY_VERIFY(!(s.creat->character().snapshot() == kel::newCharacter()) || !boxes.seen.isEmpty());
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    QVERIFY(!writeSheetPdf(pdf, s.creat->sheetDocument(), QPageSize(QPageSize::A4)));
    const QString got = poppler("pdftotext", {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    const QStringList lines = shownLines(got);

    // On a difference, the text got is left in the test's working folder,
    // to compare with the kept one or to take its place once checked.
    const auto leaveGot = [&] {
        QFile out(QDir::current().filePath(QStringLiteral("sheet_every_slot.pdf.got.txt")));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(got.toUtf8());
        return QDir::toNativeSeparators(out.fileName());
    };
    for (qsizetype i = 0; i < qMin(lines.size(), kept.size()); ++i) {
        if (lines[i] != kept[i])
            QFAIL(qPrintable(QStringLiteral("line %1 reads\n'%2'\ninstead of\n'%3'\n(the whole text: %4)")
                                 .arg(i + 1)
                                 .arg(lines[i], kept[i], leaveGot())));
    }
    if (lines.size() != kept.size())
        QFAIL(qPrintable(QStringLiteral("%1 lines instead of %2 (the whole text: %3)")
                             .arg(lines.size())
                             .arg(kept.size())
                             .arg(leaveGot())));
}

QTEST_MAIN(TestSheetSameText)
#include "test_sheet_same_text.moc"
