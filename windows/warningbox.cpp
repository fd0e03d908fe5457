#include "warningbox.h"

#include "catalogue.h"

#include <QMessageBox>
#include <QWidget>
#include <QWindow>

void kel::blankTitleBar(QWidget *box)
{
    if (!box->windowTitle().isEmpty())
        return;
    // The native window takes the widget's title when it is created; only
    // then can its own title be told apart from the widget's.
    box->winId();
    if (QWindow *window = box->windowHandle())
        window->setTitle(QStringLiteral(" "));
}

WarningBox::WarningBox(const kel::Catalogue &catalogue, QWidget *parent)
    : m_catalogue(catalogue), m_parent(parent)
{
}

void WarningBox::avertit(int n)
{
    ++m_shown;
    // The text is looked up at the moment of the warning, so it follows the
    // language chosen last.
    QMessageBox box(QMessageBox::Warning, QString(), m_catalogue.lit_message(qint16(n)),
                    QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    kel::blankTitleBar(&box);
    box.exec();
    // The player goes on in the window the box belonged to; without a window
    // manager nothing else would make it active again.
    if (m_parent && m_parent->isVisible())
        m_parent->activateWindow();
}
