// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document on one page of a printer.

#include <QString>
#include <optional>

class QPrinter;

namespace kel {
struct SheetDocument;
}

// Prepares a printer for the sheet: margins, the document's name. The
// page size stays what the printer says.
void prepareSheetPrinter(QPrinter &printer);

// Prints the document on one page, within the printer's page margins.
// Returns nullopt once the page is sent, otherwise the reason of the failure.
std::optional<QString> printSheet(QPrinter &printer, const kel::SheetDocument &document);
