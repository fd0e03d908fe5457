// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player in front of the program's modal boxes, for as long as it
// lives: each box the program runs is handed to it once the box is up. A
// message box is noted, with what it shows, and answered: a test tells it
// in advance what to answer, and every box not told otherwise gets its OK
// button. Any other dialog (where a PDF goes, which printer) is counted and
// handed to what the test said, or cancelled. Answers given while one box is
// up serve nested boxes too, so a box too many fails a count instead of
// hanging the test.

#include "windows/shared/modalbox.h"
#include "platform_input.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QLabel>
#include <QPixmap>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QWindow>
#include <functional>

namespace kel::test {

// What a box showed when it came up.
struct SeenBox {
    QString text;
    QString title;
    // What assistive technology announces the box as.
    QString accessibleName;
    // The icon as the box shows it.
    QPixmap iconPixmap;
    // The title the window system was given, which its title bar shows.
    QString windowSystemTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QMessageBox::StandardButtons standard;
    Qt::TextFormat format = Qt::AutoText;
    QWidget *parent = nullptr;
    bool modal = false;
    // For an answer by key: the box was still up after the key, and closed
    // by the answerer so that the test goes on.
    bool stillUpAfterKey = false;
};

class BoxAnswerer : public modalbox::Answerer {
public:
    using Answer = std::function<void(QMessageBox &box)>;

    // `whileUp` runs under every box before it is answered: to look at the
    // windows the player sees behind it.
    explicit BoxAnswerer(std::function<void()> whileUp = {})
        : m_whileUp(std::move(whileUp)), m_before(modalbox::setAnswerer(this))
    {
    }
    ~BoxAnswerer() override { modalbox::setAnswerer(m_before); }
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    // The next box not yet answered gets this instead of its OK button.
    void answerNextWith(Answer answer) { m_answers << std::move(answer); }
    // The next box gets one key, pressed on its window as the player would.
    void answerNextWithKey(Qt::Key key)
    {
        answerNextWith([this, key](QMessageBox &box) {
            QTest::keyClick(box.windowHandle(), key);
            if (box.isVisible()) {
                seen.last().stillUpAfterKey = true;
                box.reject();
            }
        });
    }

    // What every dialog that is no message box gets, in place of a cancel.
    void answerDialogsWith(std::function<void(QDialog &dialog)> answer)
    {
        m_dialogAnswer = std::move(answer);
    }

    QList<SeenBox> seen;
    int dialogsShown = 0;

    void answer(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            answerBox(*box);
        } else {
            ++dialogsShown;
            if (m_dialogAnswer)
                m_dialogAnswer(dialog);
            else
                dialog.reject();
        }
        // The box's close asked its event loop to end by waking the event
        // dispatcher. An answer that ran a loop of its own in the box's (Qt
        // Test's keys and clicks on a window process the events, a wait
        // does) took that wake-up: Windows' dispatcher and the plain Unix
        // one clear it as each pass begins, and the box's loop would sleep
        // on, its end pending, until some other event came. It is woken
        // again once the box is closed.
        if (!dialog.isVisible())
            if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
                dispatcher->interrupt();
    }

    QStringList texts() const
    {
        QStringList t;
        for (const SeenBox &s : seen)
            t << s.text;
        return t;
    }

private:
    void answerBox(QMessageBox &box)
    {
        // What the window system queued before the box came up reaches the
        // application before anything the player does in the box.
        QueuedRelease::instance().deliver();
        SeenBox s;
        s.text = box.text();
        s.title = box.windowTitle();
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box))
            s.accessibleName = iface->text(QAccessible::Name);
        if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
            s.iconPixmap = icon->pixmap();
        s.windowSystemTitle =
            box.windowHandle() ? box.windowHandle()->title() : QStringLiteral("<no window>");
        s.icon = box.icon();
        s.buttons = int(box.buttons().size());
        s.standard = box.standardButtons();
        s.format = box.textFormat();
        s.parent = box.parentWidget();
        s.modal = box.isModal();
        seen << s;
        if (m_whileUp)
            m_whileUp();
        if (!box.isVisible())
            return;
        if (!m_answers.isEmpty()) {
            const Answer answer = m_answers.takeFirst();
            answer(box);
        } else if (QAbstractButton *ok = box.button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box.reject();
        }
    }

    std::function<void()> m_whileUp;
    QList<Answer> m_answers;
    std::function<void(QDialog &)> m_dialogAnswer;
    modalbox::Answerer *m_before;
};

} // namespace kel::test
