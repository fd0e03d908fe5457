// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's text in a box: typed key by key or pasted from the clipboard;
// and leaving the box with Tab, its warning, if any, answered.

#include "box_answerer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace kel::test {

enum class Route { Typed, Pasted };

inline void enterText(QLineEdit *edit, const QString &text, Route route)
{
    edit->setFocus(Qt::MouseFocusReason);
    if (route == Route::Typed) {
        // One key per character; those without a key of their own (emoji)
        // come as the text of an unknown key, as an input method sends them.
        for (char32_t c : text.toUcs4()) {
            if (c >= 0x20 && c < 0x7f)
                QTest::keyClick(edit, char(c));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown,
                                    QString::fromUcs4(&c, 1), Qt::NoModifier);
        }
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
}

// The texts of the warnings that leaving the box showed.
inline QStringList leave(QLineEdit *edit)
{
    BoxAnswerer boxes;
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return boxes.texts();
}

} // namespace kel::test

Q_DECLARE_METATYPE(kel::test::Route)
