// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames of the main window: an etched line (dark, with a light one
// beside it) through the middle of the caption line, with the caption set
// into it. The controls are placed for such frames; the toolkit's own group
// box draws its border below the caption, across the first row of controls,
// and (Fusion) stretches a picture of a rounded border, which costs several
// times the instructions. Whole in this header, so that the benchmark's
// bare window paints its frames with this same code without linking the
// windows.

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

class EtchedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics fm(font());
        qDrawShadeRect(&painter, rect().adjusted(0, fm.height() / 2, 0, 0), palette(), true, 1, 0);
        if (title().isEmpty())
            return;
        const QRect caption(6, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        painter.fillRect(caption, palette().window());
        style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }
};
