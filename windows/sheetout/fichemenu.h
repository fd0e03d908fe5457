// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of the "Fiche" menu: the sheet printed, previewed as it would
// print, exported as PDF or copied as text. Each first runs the check of a cost box the player is
// still in (see setPrecheck), then reads the sheet as it stands, through the
// one document that all three render, and changes nothing on it.

#include "rules/sheetdocument.h"
#include "texts/failure_reason.h"
#include "windows/sheetout/sheetprinter.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QWidget;

class FicheMenu : public QObject {
    Q_OBJECT
public:
    using Document = std::function<kel::SheetDocument()>;
    // The text of catalogue message n in the language in effect.
    using Message = std::function<QString(int n)>;
    // Asks where the PDF goes, starting from `suggested`; an empty text when
    // the player cancels.
    using PdfPathChooser = std::function<QString(QWidget &window, const QString &suggested)>;
    // Lets the player set up the printer; false when the player cancels.
    using PrinterChooser = std::function<bool(QWidget &window, QPrinter &printer)>;
    // Runs before the sheet is taken out (printed, exported, copied); false
    // when the sheet may not go out as it stands.
    using Precheck = std::function<bool()>;

    // Owned by `window`, whose four actions it answers. Failures are told
    // with catalogue message 60, looked up when they happen through the
    // lookup last given by setMessage (the reason alone before any).
    FicheMenu(QWidget &window, Document document, QAction &printItem, QAction &previewItem,
              QAction &pdf, QAction &copyItem);

    // The lookup of the texts in effect, given with every renewal of them.
    void setMessage(Message message) { m_message = std::move(message); }
    // What every item runs first; nothing is taken out when it says no.
    void setPrecheck(Precheck precheck) { m_precheck = std::move(precheck); }
    ~FicheMenu() override;

    // What menuimprimer, menuapercu, menupdf and menucopier do when they are
    // triggered.
    void print();
    void preview();
    void exportPdf();
    void copySheet();

    // The name the PDF dialog and a print to a file offer: the character's
    // name as a file name, with ".pdf", when it has one; else catalogue
    // message 113 in the language in effect ("personnage.pdf"), as a name of
    // a file, never a path.
    QString suggestedFileName() const;
    // Where the character's name comes from, as a file name without its
    // suffix; empty while the character has none.
    void setCharacterFileName(std::function<QString()> name) { m_characterFileName = std::move(name); }
    // `fileName` in the user's documents folder (the home folder when there
    // is none).
    static QString suggestedPdfPath(const QString &fileName);

    // The dialogs the items open: the platform's save and print dialogs
    // unless replaced.
    void setPdfPathChooser(PdfPathChooser chooser) { m_pdfPath = std::move(chooser); }
    void setPrinterChooser(PrinterChooser chooser) { m_printerChoice = std::move(chooser); }

    // The print module the print and preview items load, on the first use
    // of either: the one
    // beside the program unless replaced before.
    void setPrintModule(const QString &path) { m_modulePath = path; }

    // The printer the print item uses, kept for the run so that the dialog
    // offers the last choice again. Loads the print module when it is not
    // loaded yet; null when it cannot be.
    QPrinter *printer();

private:
    // The module's printer, loaded now if it is not yet; null, with the
    // reason in `failure`, when the module cannot be loaded. A later print
    // tries again.
    kelprint::SheetPrinter *sheetPrinter(QString &failure);
    // The printer for the print and preview items, once the sheet may go
    // out and the module is loaded; null after saying why not.
    kelprint::SheetPrinter *printerForTheSheet();
    // Why a print may not write `file`, worded; empty when it may.
    QString refusalOfPrintFile(const QString &file) const;
    void showWarning(const QString &raison);
    // The reason of a failure of `kind`, in the language in effect.
    QString raison(kel::FailureKind kind) const;
    // The same after the file it concerns: "path: reason".
    QString raison(const QString &file, kel::FailureKind kind) const;
    // What the print module says failed, in the same words.
    QString raison(const kelprint::PrintFailure &failure) const;
    // The pages of `document`, for the print module to paint.
    static kelprint::PagePainter pages(const kel::SheetDocument &document);
    void giveBackActivation();
    bool mayTakeOut() const { return !m_precheck || m_precheck(); }

    QWidget &m_window;
    Message m_message;
    Precheck m_precheck;
    Document m_document;
    QAction &m_pdfItem;
    QAction &m_previewItem;
    PdfPathChooser m_pdfPath;
    PrinterChooser m_printerChoice;  // empty: the module's print dialog
    QString m_modulePath;
    std::function<QString()> m_characterFileName;
    std::unique_ptr<kelprint::SheetPrinter> m_sheetPrinter;
};
