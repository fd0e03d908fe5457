// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: the sheet's printer on the toolkit's QPrinter,
// QPrintDialog and QPrintPreviewDialog. Only this file needs the print
// support, which is loaded with the module on the program's first print or
// preview.

#include "platform/system_error.h"
#include "windows/sheetout/sheetprinter.h"

#include <QMarginsF>
#include <QPainter>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class ToolkitSheetPrinter final : public kelprint::SheetPrinter {
public:
    // The page size stays what the printer says.
    explicit ToolkitSheetPrinter(const QMarginsF &margins) : m_printer(QPrinter::HighResolution)
    {
        m_printer.setPageMargins(margins, QPageLayout::Millimeter);
        m_printer.setDocName(QStringLiteral("Kelvandor"));
        m_printer.setCreator(QStringLiteral("Kelvandor"));
    }

    QPrinter &printer() override { return m_printer; }

    bool choose(QWidget &window, const kelprint::DialogRunner &run,
                const QString &documentName) override
    {
        // The dialog offers the document's name, less its suffix, with
        // ".pdf" for a print to a file.
        m_printer.setDocName(documentName);
        QPrintDialog dialog(&m_printer, &window);
        dialog.setObjectName(QStringLiteral("dialogueimpression"));
        // Every page is printed: the sheet is read as a whole.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return run(dialog) == QDialog::Accepted;
    }

    QString outputFile() const override { return m_printer.outputFileName(); }

    std::optional<kelprint::PrintFailure> print(const kelprint::PagePainter &paint) override
    {
        return printInto(m_printer, paint);
    }

    std::optional<kelprint::PrintFailure> preview(QWidget &window, const kelprint::DialogRunner &run,
                                                  const QString &title, const QString &documentName,
                                                  const kelprint::PagePainter &paint,
                                                  const kelprint::FileGate &gate) override
    {
        m_printer.setDocName(documentName);
        QPrintPreviewDialog dialog(&m_printer, &window);
        dialog.setObjectName(QStringLiteral("dialogueapercu"));
        dialog.setWindowTitle(title);
        std::optional<kelprint::PrintFailure> failure;
        // The preview asks for the pages each time it draws them, and once
        // more when its print button prints them: into its own recording
        // then, into the real printer now.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter *printer) {
                             if (!isPreview(*printer)) {
                                 const QString file = printer->outputFileName();
                                 if (!file.isEmpty() && gate && !gate(file))
                                     return;
                                 failure = printInto(*printer, paint);
                                 return;
                             }
                             QPainter painter(printer);
                             paint(painter, *printer, pageArea(*printer));
                         });
        run(dialog);
        return failure;
    }

private:
    static QRectF pageArea(QPrinter &printer)
    {
        const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
        return QRectF(QPointF(0, 0), QSizeF(area.size()));
    }

    // The preview puts an engine of its own in the printer's place while it
    // records the pages; a print goes to the printer's own.
    static bool isPreview(QPrinter &printer)
    {
        const QPaintEngine *engine = printer.paintEngine();
        return engine && engine->type() == QPaintEngine::Picture;
    }

    static std::optional<kelprint::PrintFailure> printInto(QPrinter &printer,
                                                           const kelprint::PagePainter &paint)
    {
        QPainter painter;
        // The print engine opens its output file in begin(), and a failed
        // opening leaves the system's error behind.
        kel::clearSystemError();
        if (!painter.begin(&printer))
            return kelprint::PrintFailure{printer.outputFileName(), kel::lastSystemError()};
        paint(painter, printer, pageArea(printer));
        kel::clearSystemError();
        if (!painter.end() || printer.printerState() == QPrinter::Error)
            return kelprint::PrintFailure{QString(), kel::lastSystemError()};
        return std::nullopt;
    }

    QPrinter m_printer;
};

} // namespace

extern "C" Q_DECL_EXPORT kelprint::SheetPrinter *kelvandor_sheet_printer(int version,
                                                                          const QMarginsF &margins)
{
    if (version != kelprint::interfaceVersion)
        return nullptr;
    return new ToolkitSheetPrinter(margins);
}
