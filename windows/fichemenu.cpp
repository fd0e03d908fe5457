// SPDX-License-Identifier: GPL-3.0-or-later
#include "fichemenu.h"

#include "sheetpdf.h"
#include "sheetprint.h"
#include "sheettext.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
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
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool askPrinter(QWidget &window, QPrinter &printer)
{
    QPrintDialog dialog(&printer, &window);
    dialog.setObjectName(QStringLiteral("dialogueimpression"));
    // The sheet is one page: there is nothing to choose among.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

FicheMenu::FicheMenu(QWidget &window, Message message, Document document, QAction &imprimer,
                     QAction &pdf, QAction &copier)
    : QObject(&window), m_window(window), m_message(std::move(message)),
      m_document(std::move(document)), m_pdfItem(pdf)
{
    setObjectName(QStringLiteral("fichemenu"));
    m_pdfPath = [this](QWidget &w, const QString &suggested) {
        return askPdfPath(w, suggested, dialogTitle(m_pdfItem));
    };
    m_printerChoice = askPrinter;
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

QPrinter &FicheMenu::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        prepareSheetPrinter(*m_printer);
    }
    return *m_printer;
}

void FicheMenu::imprime()
{
    QPrinter &p = printer();
    const bool chosen = m_printerChoice(m_window, p);
    giveBackActivation();
    if (!chosen)
        return;
    if (const std::optional<QString> raison = printSheet(p, m_document()))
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
    QMessageBox box(QMessageBox::Warning, QString(),
                    m_message(messageEchec) + QLatin1Char('\n') + raison,
                    QMessageBox::Ok, &m_window);
    box.setObjectName(QStringLiteral("echecfiche"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    giveBackActivation();
}

void FicheMenu::giveBackActivation()
{
    // The player goes on where they were, in the box that had the focus;
    // without a window manager nothing else would make the window active
    // again once a dialog has closed.
    if (m_window.isVisible())
        m_window.activateWindow();
}
