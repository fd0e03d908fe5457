// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's printer, as the print module offers it to the program. The
// module holds everything that needs the toolkit's print support (the
// printer, the print dialog, the print preview), so that the program maps
// that library only on its first print or preview, not at every start; see
// printmodule.h for how it is found and loaded. The program and the module are built together from
// this one declaration.

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QMarginsF;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace kelprint {

// Paints the pages, each within `area` in the painter's device coordinates,
// the painter begun on `device`, whose newPage() starts each page after the
// first.
using PagePainter =
    std::function<void(QPainter &painter, QPagedPaintDevice &device, const QRectF &area)>;
// Whether a print may write the file `file`: false when the program refuses
// to replace what stands there, which it then says itself.
using FileGate = std::function<bool(const QString &file)>;
// Runs a dialog modally, as the program runs all its modal boxes, and
// returns what its exec() returns.
using DialogRunner = std::function<int(QDialog &dialog)>;

// A print that failed: the program words the reason in the language in
// effect, so the module gives only what the system said.
struct PrintFailure {
    QString file;   // the output file that could not be opened, else empty
    int error = 0;  // the system's number for it (kel::lastSystemError); 0 when it named none
};

class SheetPrinter {
public:
    virtual ~SheetPrinter() = default;

    // The printer, kept for the run so that the dialog offers the last
    // choice again.
    virtual QPrinter &printer() = 0;

    // The platform's print dialog over `window`, for every page, run by
    // `run`: false when the player cancels. `documentName` names the print
    // job, and is the file the dialog offers for printing to a file.
    virtual bool choose(QWidget &window, const DialogRunner &run,
                        const QString &documentName) = 0;

    // The file a print to a file writes, as the player chose it; empty when
    // the print goes to a printer.
    virtual QString outputFile() const = 0;

    // Prints the pages painted by `paint` within the printer's page
    // margins. Returns nullopt once they are sent, otherwise what failed.
    virtual std::optional<PrintFailure> print(const PagePainter &paint) = 0;

    // The toolkit's print preview over `window`, titled `title`, of exactly
    // the pages print() would send, run by `run`. Its own print button goes
    // through the print dialog and prints them as print() does, once `gate`
    // lets a print to a file write its file. Returns what failed in such a
    // print, nullopt otherwise.
    virtual std::optional<PrintFailure> preview(QWidget &window, const DialogRunner &run,
                                                const QString &title,
                                                const QString &documentName,
                                                const PagePainter &paint,
                                                const FileGate &gate) = 0;
};

// Changes with every change of the class above, so that a module built
// from another declaration is refused instead of called.
constexpr int interfaceVersion = 3;

// The module's one entry point, exported under the name below with C
// linkage: a new printer for the sheet with `margins` in millimetres,
// owned by the caller; null when `version` is not the module's own.
using Entry = SheetPrinter *(*)(int version, const QMarginsF &margins);
inline constexpr char entryName[] = "kelvandor_sheet_printer";

} // namespace kelprint
