// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window start: the program's picture on a fixed window. It only
// shows the picture and reports a click on it, by mouse or keyboard; what
// the click does and what runs once it is created belong to the program flow.

#include <QWidget>

class QLabel;

class Start : public QWidget {
    Q_OBJECT
public:
    explicit Start(QWidget *parent = nullptr);

    // Puts the game's name, as the catalogue gives it, on the title with
    // the version after it, and on the picture, which shows that name and
    // so is what a screen reader says of it.
    void takeName(const QString &name);

    QLabel *image1() const { return m_image1; }

signals:
    // A click (press and release) on the picture image1, or Escape, Enter or
    // Space pressed and released on it.
    void image1Clicked();

private:
    QLabel *m_image1;
};
