// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/warningicon.h"

#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

namespace {

// An icon drawn in vectors into whatever rectangle it is given, so that it
// has as many pixels as the density asks for: a square in the middle of
// the rectangle, each drawing in its own coordinates of that square.
class DrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal side = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        draw(*painter, box, side);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap starts with undefined content, which would show around the triangle without
        // this fill.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

protected:
    virtual void draw(QPainter &painter, const QRectF &box, qreal side) const = 0;
};

// A yellow triangle with a dark edge and an exclamation mark.
class WarningIconEngine : public DrawnIconEngine {
public:
    // The engine holds no state, so a new one is a full copy.
    QIconEngine *clone() const override { return new WarningIconEngine; }

protected:
    void draw(QPainter &painter, const QRectF &box, qreal side) const override
    {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top() + side * 0.06);
        triangle.lineTo(box.right() - side * 0.03, box.bottom() - side * 0.08);
        triangle.lineTo(box.left() + side * 0.03, box.bottom() - side * 0.08);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(0x6b, 0x4e, 0x00), std::max(1.0, side / 24),
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(0xf5, 0xc2, 0x11));
        painter.drawPath(triangle);
        // The mark: a bar narrowing downwards, then a dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x22, 0x1a, 0x00));
        const qreal cx = box.center().x();
        QPainterPath bar;
        bar.moveTo(cx - side * 0.055, box.top() + side * 0.34);
        bar.lineTo(cx + side * 0.055, box.top() + side * 0.34);
        bar.lineTo(cx + side * 0.03, box.top() + side * 0.66);
        bar.lineTo(cx - side * 0.03, box.top() + side * 0.66);
        bar.closeSubpath();
        painter.drawPath(bar);
        painter.drawEllipse(QPointF(cx, box.top() + side * 0.77), side * 0.055, side * 0.055);
    }
};

// A blue disc with a dark edge and a white question mark.
class QuestionIconEngine : public DrawnIconEngine {
public:
    QIconEngine *clone() const override { return new QuestionIconEngine; }

protected:
    void draw(QPainter &painter, const QRectF &box, qreal side) const override
    {
        painter.setPen(QPen(QColor(0x0b, 0x3d, 0x7a), std::max(1.0, side / 24)));
        painter.setBrush(QColor(0x1f, 0x6f, 0xc9));
        painter.drawEllipse(box.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04));
        // The mark: a hook drawn as a thick arc and a stem, then a dot.
        const qreal cx = box.center().x();
        painter.setPen(QPen(Qt::white, side * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath mark;
        const QRectF arc(cx - side * 0.16, box.top() + side * 0.2, side * 0.32, side * 0.3);
        mark.arcMoveTo(arc, 160);
        mark.arcTo(arc, 160, -250);
        mark.lineTo(cx, box.top() + side * 0.6);
        painter.drawPath(mark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(cx, box.top() + side * 0.76), side * 0.065, side * 0.065);
    }
};

// The application's style, but for the icons the program draws itself.
class WarningIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (icon == SP_MessageBoxWarning)
            return QIcon(new WarningIconEngine);
        if (icon == SP_MessageBoxQuestion)
            return QIcon(new QuestionIconEngine);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void kel::useDrawnIcon(QMessageBox &box)
{
    auto *style = new WarningIconStyle;
    style->setParent(&box);
    style->setObjectName(QStringLiteral("warningiconstyle"));
    box.setStyle(style);
    // The box picks its icon when the icon is set: set it again.
    box.setIcon(box.icon());
}
