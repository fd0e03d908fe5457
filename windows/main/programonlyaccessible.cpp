// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/programonlyaccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

namespace {

constexpr char kProgramOnly[] = "kelProgramOnly";

class ProgramOnlyBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ProgramOnlyBox(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.selectable = true;
        s.selected = box()->hasSelectedText();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface, so that the value can be read by character, word
    // or line, and selected, as in any text box.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = *start + box()->selectionLength();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the character stands, as the box lays its one line out.
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect inside = box()->contentsRect().marginsRemoved(box()->textMargins());
        const int width = metrics.horizontalAdvance(text);
        int x = inside.left();
        if (box()->alignment() & Qt::AlignHCenter)
            x += (inside.width() - width) / 2;
        else if (box()->alignment() & Qt::AlignRight)
            x += inside.width() - width;
        x += metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, inside.top() + (inside.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface *programOnlyFactory(const QString &, QObject *object)
{
    auto *box = qobject_cast<QLineEdit *>(object);
    if (box && box->property(kProgramOnly).toBool())
        return new ProgramOnlyBox(box);
    return nullptr;
}

} // namespace

void kel::announceProgramOnly(QLineEdit *box)
{
    // Installed once, after the toolkit's own, so that it is asked first.
    static const bool installed = (QAccessible::installFactory(programOnlyFactory), true);
    Q_UNUSED(installed);
    box->setProperty(kProgramOnly, true);
    // The toolkit may have made the box's interface already, as it announces
    // changes while the box is built (once assistive technology is active):
    // that one is dropped, so that the next to ask gets this one.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    if (iface && !dynamic_cast<ProgramOnlyBox *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
