// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: what the program is, its version and its credits, with
// a blinking "FREEWARE". None of its texts depend on the language.

#include <QDialog>

class QLabel;
class QTimer;

class About : public QDialog {
    Q_OBJECT
public:
    // `clignote` is the blink toggle; it outlives this window (a window
    // opened again blinks on from where the closed one stopped), so the
    // caller keeps it.
    explicit About(qint16 &clignote, QWidget *parent = nullptr);

    QLabel *freeware() const { return m_freeware; }
    QTimer *timer1() const { return m_timer1; }

    // One blink step: the tick of Timer1.
    void clignote_freeware();
    // No blink step runs any more: the program is ending.
    void stopBlinking();

protected:
    // Escape does what "Ok" does: it hides the window. The dialog's own
    // Escape would close it and so destroy it, which only its close button
    // may do.
    void keyPressEvent(QKeyEvent *event) override;

private:
    qint16 &m_clignote;
    QLabel *m_freeware;
    QTimer *m_timer1;
};
