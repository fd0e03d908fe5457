// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_bench.h"

#include "texts/catalogue.h"
#include "platform/replace_file.h"
#include "rules/sheetdocument.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"
#include "full_character.h"
#include "rules/modcreat.h"
#include "rules/sheet.h"
#include "rules/character.h"
#include "windows/sheetout/sheetpdf.h"
#include "rules/sheettext.h"
#include "stats.h"
#include "timing.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace kelbench {

namespace {

// The floor: a one-page PDF holding one line in the same font, through the
// same file replacement and writer.
bool writeOneLinePdf(const QString &path)
{
    // open(), commit() and writeSheetPdf() give a true value on failure, hence the negations here
    // and in measureSheetExport.
    kel::FileReplacement file(path);
    if (file.open())
        return false;
    {
        // The block ends the painter and then the writer before commit(). The PDF is completed
        // only when painting ends, so without the block an unfinished file would be put in place.
        QPdfWriter writer(&file.device());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
        QPainter painter(&writer);
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setPointSizeF(12);
        painter.setFont(font);
        // Positions are in the writer's dots, 1200 to the inch by default, so the text's baseline
        // lies about 21 mm below the top margin.
        painter.drawText(QPointF(0, 1000), QStringLiteral("Kelvandor"));
    }
    return !file.commit();
}

} // namespace

// Works on one live window: one cold export, then `runs` rounds of export, floor and text, then
// `runs` exports with long notes. The order matters, since the first export warms the fonts for
// the later ones and the notes stay in the character once set. Returns no figures when the window
// is not exposed in time.
std::vector<Figure> measureSheetExport(const QString &folder, int runs)
{
    const kel::Catalogue catalogue(folder);
    const BuiltCreat built = buildCreat(catalogue);
    Creat &creat = *built.creat;
    creat.show();
    if (!QTest::qWaitForWindowExposed(&creat))
        return {};
    kel::test::fillFullCharacter(creat.modcreat(), creat.sheet());
    settle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("personnage.pdf"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));

    // The first export of the run loads and embeds the fonts.
    Clock::time_point start = Clock::now();
    // sheetDocument() is called inside the timed stretch, here and in the loops below, so building
    // the document is part of each export time.
    const bool firstOk = !writeSheetPdf(path, creat.sheetDocument());
    const double first = msSince(start);

    std::vector<double> pdf, floor, text;
    bool ok = firstOk;
    qint64 bytes = QFileInfo(path).size();
    for (int i = 0; i < runs; ++i) {
        start = Clock::now();
        // The export stands to the left of `&& ok` so that it still runs after an earlier failure;
        // the other way round, the short circuit would skip it and record a time near zero.
        ok = !writeSheetPdf(path, creat.sheetDocument()) && ok;
        pdf.push_back(msSince(start));

        // The floor is timed in the same round as the export, so a slow drift in the machine's
        // load touches both about equally.
        start = Clock::now();
        ok = writeOneLinePdf(floorPath) && ok;
        floor.push_back(msSince(start));

        start = Clock::now();
        const QString t = kel::sheetText(creat.sheetDocument());
        // Milliseconds to microseconds: 0.25 ms is stored as 250.
        text.push_back(msSince(start) * 1000);
        ok = !t.isEmpty() && ok;
    }
    const double pdfMs = median(pdf), floorMs = median(floor);

    // The same character with 200 lines of notes, which go on over further
    // pages.
    QStringList lines;
    for (int l = 1; l <= 200; ++l)
        lines << (l % 10 == 0 ? QString()
                              : QStringLiteral("Ligne %1 des notes : une route, un nom, une dette "
                                               "envers le passeur du gué.")
                                    .arg(l));
    // Has to come after the loop above, because it changes the same character that 6a exports.
    creat.character().setIdentity({QStringLiteral("Ysolde"), QStringLiteral("Camille"),
                                   lines.join(u'\n')});
    const QString longPath = dir.filePath(QStringLiteral("notes.pdf"));
    std::vector<double> longPdf;
    for (int i = 0; i < runs; ++i) {
        start = Clock::now();
        ok = !writeSheetPdf(longPath, creat.sheetDocument()) && ok;
        longPdf.push_back(msSince(start));
    }
    const qint64 longBytes = QFileInfo(longPath).size();

    std::vector<Figure> figures;
    figures.push_back(limitFigure(QStringLiteral("6a  sheet built and written as PDF"), pdfMs,
                                  floorMs, QStringLiteral("ms"), 250));
    figures.back().note =
        QStringLiteral("median of %1 exports of a full character from the real creat, offscreen: "
                       "the document from the window, the page painted into a QPdfWriter, the "
                       "file put in place through a temporary, synced and renamed (%2 KiB); baseline: a "
                       "one-line PDF through the same file replacement and writer")
            .arg(runs)
            .arg(bytes / 1024.0, 0, 'f', 1);
    // `ok` also covers the first export, the floor, the text and the exports with long notes, so
    // the warning under 6a can come from any of them.
    if (!ok)
        figures.back().note += QStringLiteral("; WARNING: an export failed");
    figures.push_back(plainFigure(QStringLiteral("6b  the first PDF of the run"), first, 0,
                                  QStringLiteral("ms")));
    figures.back().note = QStringLiteral("the same export done first, fonts not yet loaded");
    figures.push_back(plainFigure(QStringLiteral("6c  sheet as text for the clipboard"),
                                  median(text), 0, QStringLiteral("µs")));
    figures.back().note = QStringLiteral("the document from the window and its plain text");
    figures.push_back(limitFigure(QStringLiteral("6d  sheet with 200 lines of notes as PDF"),
                                  median(longPdf), floorMs, QStringLiteral("ms"), 50));
    figures.back().note =
        QStringLiteral("median of %1 exports of the same character with 200 lines of notes, a "
                       "tenth of them blank, laid out over further pages (%2 KiB); baseline: the "
                       "one-line PDF")
            .arg(runs)
            .arg(longBytes / 1024.0, 0, 'f', 1);
    return figures;
}

} // namespace kelbench
