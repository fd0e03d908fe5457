// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of the "Fiche" menu: the sheet printed, exported as PDF or
// copied as text. Each reads the sheet as it stands, through the one
// document that all three render, and changes nothing on it: no rule runs.

#include "sheetdocument.h"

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

    // Owned by `window`, whose three actions it answers. Failures are told
    // with catalogue message 60, looked up when they happen.
    FicheMenu(QWidget &window, Message message, Document document, QAction &imprimer,
              QAction &pdf, QAction &copier);
    ~FicheMenu() override;

    // The Clicks of menuimprimer, menupdf and menucopier.
    void imprime();
    void exporte_pdf();
    void copie();

    // personnage.pdf in the user's documents folder (the home folder when
    // there is none).
    static QString suggestedPdfPath();

    // The dialogs the items open: the platform's save and print dialogs
    // unless replaced.
    void setPdfPathChooser(PdfPathChooser chooser) { m_pdfPath = std::move(chooser); }
    void setPrinterChooser(PrinterChooser chooser) { m_printerChoice = std::move(chooser); }

    // The printer the print item uses, kept for the run so that the dialog
    // offers the last choice again.
    QPrinter &printer();

private:
    void avertit(const QString &raison);
    void giveBackActivation();

    QWidget &m_window;
    Message m_message;
    Document m_document;
    QAction &m_pdfItem;
    PdfPathChooser m_pdfPath;
    PrinterChooser m_printerChoice;
    std::unique_ptr<QPrinter> m_printer;
};
