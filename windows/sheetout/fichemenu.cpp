// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/fichemenu.h"

#include "windows/shared/modalbox.h"
#include "windows/sheetout/printmodule.h"
#include "windows/sheetout/sheetpage.h"
#include "windows/sheetout/sheetpdf.h"
#include "rules/sheettext.h"
#include "windows/shared/warningbox.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStandardPaths>

namespace {

constexpr int messageEchec = 60;

// The dialog's title is the item's text without its dots.
QString dialogTitle(const QAction &item)
{
    QString title = item.text();
    while (title.endsWith(u'…') || title.endsWith(u'.'))
        title.chop(1);
    return title.trimmed();
}

QString askPdfPath(QWidget &window, const QString &suggested, const QString &title)
{
    QFileDialog dialog(&window, title);
    dialog.setObjectName(QStringLiteral("dialoguepdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo place(suggested);
    dialog.setDirectory(place.absolutePath());
    dialog.selectFile(place.fileName());
    if (modalbox::exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

FicheMenu::FicheMenu(QWidget &window, Document document, QAction &imprimer, QAction &pdf,
                     QAction &copier)
    : QObject(&window), m_window(window), m_document(std::move(document)), m_pdfItem(pdf), m_modulePath(printmodule::besideProgram())
{
    setObjectName(QStringLiteral("fichemenu"));
    m_pdfPath = [this](QWidget &w, const QString &suggested) {
        return askPdfPath(w, suggested, dialogTitle(m_pdfItem));
    };
    connect(&imprimer, &QAction::triggered, this, &FicheMenu::imprime);
    connect(&pdf, &QAction::triggered, this, &FicheMenu::exporte_pdf);
    connect(&copier, &QAction::triggered, this, &FicheMenu::copie);
}

FicheMenu::~FicheMenu() = default;

QString FicheMenu::suggestedPdfPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("personnage.pdf"));
}

kelprint::SheetPrinter *FicheMenu::sheetPrinter(QString &failure)
{
    if (!m_sheetPrinter) {
        printmodule::Loaded loaded = printmodule::load(m_modulePath, sheetpage::margins());
        m_sheetPrinter = std::move(loaded.printer);
        failure = loaded.failure;
    }
    return m_sheetPrinter.get();
}

QPrinter *FicheMenu::printer()
{
    QString failure;
    kelprint::SheetPrinter *printing = sheetPrinter(failure);
    return printing ? &printing->printer() : nullptr;
}

void FicheMenu::imprime()
{
    QString failure;
    kelprint::SheetPrinter *printing = sheetPrinter(failure);
    if (!printing) {
        avertit(failure);
        return;
    }
    const bool chosen = m_printerChoice
        ? m_printerChoice(m_window, printing->printer())
        : printing->choose(m_window, [](QDialog &dialog) { return modalbox::exec(dialog); });
    giveBackActivation();
    if (!chosen)
        return;
    const kel::SheetDocument document = m_document();
    const auto paint = [&document](QPainter &painter, const QRectF &area) {
        sheetpage::paint(painter, area, document);
    };
    if (const std::optional<QString> raison = printing->print(paint))
        avertit(*raison);
}

void FicheMenu::exporte_pdf()
{
    const QString path = m_pdfPath(m_window, suggestedPdfPath());
    giveBackActivation();
    if (path.isEmpty())
        return;
    if (const std::optional<QString> raison = writeSheetPdf(path, m_document()))
        avertit(QDir::toNativeSeparators(path) + QStringLiteral(": ") + *raison);
}

void FicheMenu::copie()
{
    QGuiApplication::clipboard()->setText(kel::texte_fiche(m_document()));
}

void FicheMenu::avertit(const QString &raison)
{
    // Looked up now, so that it follows the language chosen last; the
    // reason names a file the player chose, shown as it is, never as markup.
    const QString sentence = m_message ? m_message(messageEchec) : QString();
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
