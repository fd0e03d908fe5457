#include "warningbox.h"

#include "catalogue.h"

#include <QMessageBox>
#include <QWidget>

WarningBox::WarningBox(const kel::Catalogue &catalogue, QWidget *parent)
    : m_catalogue(catalogue), m_parent(parent)
{
}

void WarningBox::avertit(int n)
{
    // The text is looked up at the moment of the warning, so it follows the
    // language chosen last.
    QMessageBox box(QMessageBox::Warning, QString(), m_catalogue.lit_message(qint16(n)),
                    QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The player goes on in the window the box belonged to; without a window
    // manager nothing else would make it active again.
    if (m_parent && m_parent->isVisible())
        m_parent->activateWindow();
}
