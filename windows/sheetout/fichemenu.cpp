// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/fichemenu.h"

#include "windows/shared/filedialogs.h"
#include "windows/shared/modalbox.h"
#include "windows/sheetout/printmodule.h"
#include "windows/sheetout/sheetpage.h"
#include "windows/sheetout/sheetpdf.h"
#include "platform/replace_file.h"
#include "platform/user_folders.h"
#include "rules/sheettext.h"
#include "texts/message_numbers.h"
#include "windows/shared/warningbox.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

namespace {

// Runs the save dialog modally and returns the chosen path, or an empty text when it is cancelled,
// which exportPdf() takes as the sign to write nothing.
QString askPdfPath(QWidget &window, const QString &suggested, const QString &title)
{
    QFileDialog dialog(&window, title);
    dialog.setObjectName(QStringLiteral("dialoguepdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // A name typed without a suffix gets this one: "mage" comes back as "mage.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The suggestion is split for the dialog: "/home/a/mage.pdf" opens the folder "/home/a" with
    // "mage.pdf" filled in.
    const QFileInfo place(suggested);
    dialog.setDirectory(place.absolutePath());
    dialog.selectFile(place.fileName());
    if (modalbox::exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

// Keeps references to the window and to the PDF and preview items, so these must outlive this
// object. The print module is only located here, not loaded; sheetPrinter() does that on first
// need.
FicheMenu::FicheMenu(QWidget &window, Document document, QAction &printItem, QAction &previewItem,
                     QAction &pdf, QAction &copyItem)
    : QObject(&window), m_window(window), m_document(std::move(document)), m_pdfItem(pdf),
      m_previewItem(previewItem), m_modulePath(printmodule::besideProgram())
{
    setObjectName(QStringLiteral("fichemenu"));
    // The title is taken from the menu item each time the dialog opens, not now, so it follows a
    // change of language.
    m_pdfPath = [this](QWidget &w, const QString &suggested) {
        return askPdfPath(w, suggested, filedialogs::titleOf(m_pdfItem.text()));
    };
    connect(&printItem, &QAction::triggered, this, &FicheMenu::print);
    connect(&previewItem, &QAction::triggered, this, &FicheMenu::preview);
    connect(&pdf, &QAction::triggered, this, &FicheMenu::exportPdf);
    connect(&copyItem, &QAction::triggered, this, &FicheMenu::copySheet);
}

FicheMenu::~FicheMenu() = default;

// The character's name is used as it is given, so its source must already deliver a valid file
// name; only the catalogue's text is cleaned below.
QString FicheMenu::suggestedFileName() const
{
    if (m_characterFileName) {
        if (const QString name = m_characterFileName(); !name.isEmpty())
            return name + QStringLiteral(".pdf");
    }
    // A name, never a path: the catalogue is a file anyone may edit.
    QString name = m_message ? m_message(kel::message::sheetFileName) : QStringLiteral("personnage.pdf");
    // "a/b.pdf" becomes "a_b.pdf", so that the text cannot lead into another folder.
    name.replace(u'/', u'_');
    name.remove(QChar(0));
    // These would name no file, or the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

QString FicheMenu::suggestedPdfPath(const QString &fileName)
{
    return QDir(userfolders::documentsFolder()).filePath(fileName);
}

// The printer is kept once loaded, so a module path set after that has no effect. `failure` is
// written only when a load fails; otherwise it stays as the caller passed it.
kelprint::SheetPrinter *FicheMenu::sheetPrinter(QString &failure)
{
    if (!m_sheetPrinter) {
        printmodule::Loaded loaded = printmodule::load(m_modulePath, sheetpage::margins());
        m_sheetPrinter = std::move(loaded.printer);
        if (loaded.failure)
            failure = raison(m_modulePath, *loaded.failure);
    }
    return m_sheetPrinter.get();
}

// Runs no precheck and shows no warning: the reason of a failed load is dropped and the caller
// only sees null.
QPrinter *FicheMenu::printer()
{
    QString failure;
    kelprint::SheetPrinter *printing = sheetPrinter(failure);
    return printing ? &printing->printer() : nullptr;
}

kelprint::SheetPrinter *FicheMenu::printerForTheSheet()
{
    // Asked before the module is loaded, so a sheet that may not go out costs no loading. A
    // refusal here returns without a warning of its own; only a failed load is told below.
    if (!mayTakeOut())
        return nullptr;
    QString failure;
    kelprint::SheetPrinter *printing = sheetPrinter(failure);
    if (!printing)
        showWarning(failure);
    return printing;
}

QString FicheMenu::refusalOfPrintFile(const QString &file) const
{
    // The print engine writes the file itself: what the PDF export would
    // not replace is refused before anything is written.
    if (const auto refusal = kel::refusalToReplace(kel::resolveWriteTarget(file)))
        return raison(file, *refusal);
    return {};
}

void FicheMenu::print()
{
    kelprint::SheetPrinter *printing = printerForTheSheet();
    if (!printing)
        return;
    // A chooser that was set replaces the module's dialog, and then the suggested file name is not
    // used.
    const bool chosen = m_printerChoice
        ? m_printerChoice(m_window, printing->printer())
        : printing->choose(
            m_window, [](QDialog &dialog) { return modalbox::exec(dialog); }, suggestedFileName());
    // Done before the answer is looked at, so the window is active again after a cancel too.
    giveBackActivation();
    if (!chosen)
        return;
    // A print to a file replaces what stands there as the PDF export would.
    if (const QString file = printing->outputFile(); !file.isEmpty()) {
        // Only now is the file known, as the player picks it in the dialog. A refusal ends the
        // print before the sheet is read.
        if (const QString refused = refusalOfPrintFile(file); !refused.isEmpty()) {
            showWarning(refused);
            return;
        }
    }
    // Held in a local because the painter from pages() refers to it and needs it until print()
    // returns.
    const kel::SheetDocument document = m_document();
    if (const std::optional<kelprint::PrintFailure> failure = printing->print(pages(document)))
        showWarning(raison(*failure));
}

void FicheMenu::preview()
{
    kelprint::SheetPrinter *printing = printerForTheSheet();
    if (!printing)
        return;
    // Read before the dialog opens, since the preview has to show it; every page drawn there comes
    // from this one copy.
    const kel::SheetDocument document = m_document();
    // A print from the preview replaces its file only as a print from the
    // menu would; a refusal is told once the preview is closed.
    QString refused;
    // Receives the file a print from the preview would write and answers whether it may. Each call
    // overwrites `refused`, so a refusal followed by an accepted file leaves nothing to tell.
    const auto gate = [this, &refused](const QString &file) {
        refused = refusalOfPrintFile(file);
        return refused.isEmpty();
    };
    const std::optional<kelprint::PrintFailure> printed = printing->preview(
        m_window, [](QDialog &dialog) { return modalbox::exec(dialog); },
        filedialogs::titleOf(m_previewItem.text()), suggestedFileName(), pages(document), gate);
    giveBackActivation();
    // One warning at most: a refusal is told in place of a print failure.
    if (!refused.isEmpty())
        showWarning(refused);
    else if (printed)
        showWarning(raison(*printed));
}

// The painter holds a reference, not a copy: `document` must live as long as the painter is used,
// so a temporary must not be passed.
kelprint::PagePainter FicheMenu::pages(const kel::SheetDocument &document)
{
    return [&document](QPainter &painter, QPagedPaintDevice &device, const QRectF &area) {
        sheetpage::paint(painter, device, area, document);
    };
}

// The module reports an errno value, turned here into the same kinds of failure the PDF export
// uses. The file is named only when the failure carries one.
QString FicheMenu::raison(const kelprint::PrintFailure &failure) const
{
    const kel::FailureKind kind = kel::failureOfErrno(failure.error);
    return failure.file.isEmpty() ? raison(kind) : raison(failure.file, kind);
}

void FicheMenu::exportPdf()
{
    if (!mayTakeOut())
        return;
    // The chooser may be a replaced one; whichever it is, an empty path means that the player
    // cancelled.
    const QString path = m_pdfPath(m_window, suggestedPdfPath(suggestedFileName()));
    giveBackActivation();
    if (path.isEmpty())
        return;
    // The sheet is read after the dialog has closed and goes straight to the file; a failure is
    // told with the path that was chosen.
    if (const std::optional<kel::FailureKind> failure = writeSheetPdf(path, m_document()))
        showWarning(raison(path, *failure));
}

void FicheMenu::copySheet()
{
    if (!mayTakeOut())
        return;
    QGuiApplication::clipboard()->setText(kel::sheetText(m_document()));
}

// Empty as long as no lookup of the texts has been given.
QString FicheMenu::raison(kel::FailureKind kind) const
{
    return m_message ? m_message(kel::failureMessage(kind)) : QString();
}

// On Windows the separators are turned, so "C:/a/mage.pdf" is shown as "C:\a\mage.pdf", followed
// by a colon and the reason.
QString FicheMenu::raison(const QString &file, kel::FailureKind kind) const
{
    return QDir::toNativeSeparators(file) + QStringLiteral(": ") + raison(kind);
}

void FicheMenu::showWarning(const QString &raison)
{
    // Looked up now, so that it follows the language chosen last; the
    // reason names a file the player chose, shown as it is, never as markup.
    const QString sentence = m_message ? m_message(kel::message::sheetNotWritten) : QString();
    // The general sentence stands on the first line, which kel::warn() also takes as the name of
    // the box for assistive technology; the reason follows on the next.
    kel::warn(&m_window, sentence + QLatin1Char('\n') + raison,
              QStringLiteral("echecfiche"));
}

void FicheMenu::giveBackActivation()
{
    // The player goes on where they were, in the box that had the focus;
    // without a window manager nothing else would make the window active
    // again once a dialog has closed.
    if (m_window.isVisible())
        m_window.activateWindow();
}
