// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: the sheet's printer on the toolkit's QPrinter and
// QPrintDialog. Only this file needs the print support, which is loaded
// with the module on the program's first print.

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

    bool choose(QWidget &window, const kelprint::DialogRunner &run) override
    {
        QPrintDialog dialog(&m_printer, &window);
        dialog.setObjectName(QStringLiteral("dialogueimpression"));
        // The sheet is one page: there is nothing to choose among.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return run(dialog) == QDialog::Accepted;
    }

    std::optional<QString> print(const kelprint::PagePainter &paint) override
    {
        QPainter painter;
        if (!painter.begin(&m_printer)) {
            if (!m_printer.outputFileName().isEmpty())
                return QStringLiteral("%1 could not be opened for writing")
                    .arg(m_printer.outputFileName());
            return QStringLiteral("the printer could not be started");
        }
        const QRect area = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
        paint(painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
        if (!painter.end() || m_printer.printerState() == QPrinter::Error)
            return QStringLiteral("the printer reported an error");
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
