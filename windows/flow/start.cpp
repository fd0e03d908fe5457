// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/flow/start.h"

#include "windows/shared/keyclick.h"
#include "windows/shared/pictures.h"

#include <QLabel>
#include <QMouseEvent>

#include <utility>

namespace {

// A picture box: a label that reports a click like a button does, on a
// release inside it after a press on it.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The picture that replaces the one shown when the box first paints,
    // before it draws anything, so that its first frame already shows it.
    // For a picture that takes work to make: the splash is built before the
    // main window and shown after it, and that work is for pixels no one
    // sees before the splash paints.
    void setPictureOnFirstPaint(QPixmap (*picture)()) { m_picture = picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // setPixmap asks for one more paint of the label, which then finds
        // the picture already in place.
        if (m_picture)
            setPixmap(std::exchange(m_picture, nullptr)());
        QLabel::paintEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            event->accept();
            return;
        }
        QLabel::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_pressed) {
            m_pressed = false;
            event->accept();
            if (rect().contains(event->position().toPoint()))
                emit clicked();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    bool m_pressed = false;
    QPixmap (*m_picture)() = nullptr;
};

} // namespace

Start::Start(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("start"));
    setWindowTitle(QStringLiteral("Kelvandor"));
    setWindowIcon(kel::pictures::windowIcon());
    // Closing the splash ends it for good; the rest of the program goes on.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(303, 376);

    auto *picture = new PictureBox(this);
    picture->setObjectName(QStringLiteral("image1"));
    // One pixel wider and taller than the client area so that no border of
    // the window shows around the picture.
    picture->setGeometry(0, 0, 305, 377);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box holds a picture from the start, so that it is one to whatever
    // asks before it is painted, such as the accessibility tree; the bare
    // pixels cost nothing until they are painted. The 2× drawing of a dense
    // screen has to be decoded: that is left to the first paint.
    picture->setPixmap(kel::pictures::splashPixels());
    if (kel::pictures::denseDrawings())
        picture->setPictureOnFirstPaint(&kel::pictures::splash);
    // A picture has no text of its own for assistive technology; it is
    // named after what it shows, the game's name, as the title is.
    picture->setAccessibleName(QStringLiteral("Kelvandor"));
    connect(picture, &PictureBox::clicked, this, &Start::image1Clicked);
    // The keys that dismiss a window click the picture too.
    connect(new KeyClick(picture), &KeyClick::clicked, this, &Start::image1Clicked);
    m_image1 = picture;
}

void Start::takeName(const QString &name)
{
    setWindowTitle(name + QStringLiteral(" v " KEL_VERSION));
    m_image1->setAccessibleName(name);
}

#include "start.moc"
