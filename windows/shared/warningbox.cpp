// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/warningbox.h"

#include "texts/catalogue.h"
#include "windows/shared/modalbox.h"
#include "windows/shared/warningicon.h"

#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace {

// Puts the blank title on the box's native window, which exists only from
// the moment the box is first shown: the toolkit creates it just before it
// sends the Show event, and maps it just after. Asking for the native window
// earlier with winId() would mark the box as a native widget, and the toolkit
// then makes every child of its parent window a native window too, after
// which the main window's clicks reach those child windows instead of it.
class BlankTitle : public QObject {
public:
    explicit BlankTitle(QWidget *box) : QObject(box)
    {
        setObjectName(QStringLiteral("blankTitle"));
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *box = static_cast<QWidget *>(watched);
            if (box->windowTitle().isEmpty() && box->windowHandle())
                box->windowHandle()->setTitle(QStringLiteral(" "));
        }
        return false;
    }
};

} // namespace

void kel::blankTitleBar(QWidget *box)
{
    new BlankTitle(box);
}

WarningBox::WarningBox(const kel::Catalogue &catalogue, QWidget *parent)
    : m_catalogue(catalogue), m_parent(parent)
{
}

void kel::warn(QWidget *parent, const QString &text, const QString &objectName)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    if (!objectName.isEmpty())
        box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    // Its title is blank, so a screen reader would announce a nameless box:
    // it is named by the warning's own first line.
    box.setAccessibleName(text.section(u'\n', 0, 0));
    useDrawnIcon(box);
    kel::blankTitleBar(&box);
    modalbox::exec(box);
    if (parent && parent->isVisible())
        parent->activateWindow();
}

void WarningBox::showWarning(int n)
{
    // The text is looked up at the moment of the warning, so it follows the
    // language chosen last.
    kel::warn(m_parent, m_catalogue.lit_message(qint16(n)));
}
