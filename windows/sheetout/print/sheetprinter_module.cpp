// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: the sheet's printer on the toolkit's QPrinter and
// QPrintDialog. Only this file needs the print support, which is loaded
// with the module on the program's first print.

#include "platform/system_error.h"
#include "windows/sheetout/sheetprinter.h"

#include <QMarginsF>
#include <QPainter>
#include <QPrintDialog>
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
        // The sheet is one page: there is nothing to choose among.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return run(dialog) == QDialog::Accepted;
    }

    QString outputFile() const override { return m_printer.outputFileName(); }

    std::optional<kelprint::PrintFailure> print(const kelprint::PagePainter &paint) override
    {
        QPainter painter;
        // The print engine opens its output file in begin(), and a failed
        // opening leaves the system's error behind.
        kel::clearSystemError();
        if (!painter.begin(&m_printer))
            return kelprint::PrintFailure{m_printer.outputFileName(), kel::lastSystemError()};
        const QRect area = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
        paint(painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
        kel::clearSystemError();
        if (!painter.end() || m_printer.printerState() == QPrinter::Error)
            return kelprint::PrintFailure{QString(), kel::lastSystemError()};
        return std::nullopt;
    }

private:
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
