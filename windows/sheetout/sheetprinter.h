// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's printer, as the print module offers it to the program. The
// module holds everything that needs the toolkit's print support (the
// printer, the print dialog), so that the program maps that library only on
// its first print, not at every start; see printmodule.h for how it is
// found and loaded. The program and the module are built together from
// this one declaration.

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QMarginsF;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace kelprint {

// Paints the page within `area`, in the painter's device coordinates.
using PagePainter = std::function<void(QPainter &painter, const QRectF &area)>;
// Runs a dialog modally, as the program runs all its modal boxes, and
// returns what its exec() returns.
using DialogRunner = std::function<int(QDialog &dialog)>;

class SheetPrinter {
public:
    virtual ~SheetPrinter() = default;

    // The printer, kept for the run so that the dialog offers the last
    // choice again.
    virtual QPrinter &printer() = 0;

    // The platform's print dialog over `window`, for one page, run by
    // `run`: false when the player cancels.
    virtual bool choose(QWidget &window, const DialogRunner &run) = 0;

    // Prints one page, painted by `paint` within the printer's page
    // margins. Returns nullopt once the page is sent, otherwise the reason
    // of the failure.
    virtual std::optional<QString> print(const PagePainter &paint) = 0;
};

// Changes with every change of the class above, so that a module built
// from another declaration is refused instead of called.
constexpr int interfaceVersion = 1;

// The module's one entry point, exported under the name below with C
// linkage: a new printer for the sheet with `margins` in millimetres,
// owned by the caller; null when `version` is not the module's own.
using Entry = SheetPrinter *(*)(int version, const QMarginsF &margins);
inline constexpr char entryName[] = "kelvandor_sheet_printer";

} // namespace kelprint
