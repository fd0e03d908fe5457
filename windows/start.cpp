#include "start.h"

#include "keyclick.h"
#include "pictures.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// A picture box: a label that reports a click like a button does, on a
// release inside it after a press on it.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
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
    picture->setPixmap(kel::pictures::splash());
    // A picture has no text of its own for assistive technology; it is
    // named after what it shows, the game's name, as the title is.
    picture->setAccessibleName(QStringLiteral("Kelvandor"));
    connect(picture, &PictureBox::clicked, this, &Start::image1Clicked);
    // The keys that dismiss a window click the picture too.
    connect(new KeyClick(picture), &KeyClick::clicked, this, &Start::image1Clicked);
    m_image1 = picture;
}

#include "start.moc"
