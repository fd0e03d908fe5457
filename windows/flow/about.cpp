// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/flow/about.h"

#include "windows/shared/pictures.h"
#include "windows/shared/shippedfonts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Arial and the old dialog font are drawn with Liberation Sans, whose
// letters have the same widths, so the texts fit the same boxes.
const QString fontFamily = QStringLiteral("Liberation Sans");

// The window was drawn at 96 dpi with sizes in points; its boxes are in
// pixels, so the fonts are fixed in pixels too and keep fitting on any dpi.
int pixelsAt96Dpi(double points) { return qRound(points * 96.0 / 72.0); }

enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

QFont aboutFont(double points, int style)
{
    shippedfonts::ensureLoaded();
    QFont font(fontFamily);
    font.setPixelSize(pixelsAt96Dpi(points));
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return shippedfonts::asShipped(font);
}

QLabel *addLabel(QWidget *frame, const char *name, QRect geometry, const QString &text,
                 Qt::Alignment horizontal, double points, int style)
{
    auto *label = new QLabel(text, frame);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // Labels of this window keep their text on the top line, left, right or
    // centred; they never take rich text or open links.
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFont(aboutFont(points, style));
    return label;
}

const QString freewareText = QStringLiteral("FREEWARE");

} // namespace

About::About(qint16 &clignote, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_clignote(clignote)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("A propos"));
    setWindowIcon(kel::pictures::windowIcon());
    setModal(false);
    // The close button destroys the window (and so stops its timer); "Ok"
    // only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(408, 339);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(8, 8, 393, 321);

    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(8, 16, 153, 121);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(kel::pictures::about());

    const QString game = QStringLiteral("\"Kelvandor\"");
    addLabel(frame, "Label1", {184, 24, 81, 25}, QStringLiteral("SOFT POUR"),
             Qt::AlignLeft, 9.75, Bold | Italic);
    addLabel(frame, "Label4", {240, 56, 129, 25}, QStringLiteral("LE JEU DE RÔLE"),
             Qt::AlignRight, 9.75, Bold | Italic);
    addLabel(frame, "Label5", {208, 88, 145, 25}, game, Qt::AlignLeft, 14.25, Bold | Italic);
    addLabel(frame, "Label2", {224, 120, 161, 25}, QStringLiteral("inspiré du jdr ") + game,
             Qt::AlignRight, 8.25, Bold | Italic);
    addLabel(frame, "Label6", {136, 160, 105, 25}, QStringLiteral("Version : " KEL_VERSION),
             Qt::AlignHCenter, 9.75, Bold);
    m_freeware = addLabel(frame, "freeware", {152, 184, 81, 17}, freewareText, Qt::AlignLeft,
                          9.75, Bold);
    // The blink is for the eye: a screen reader hears the caption once, not
    // a change of name at every tick (a blank one half of the time), shown
    // or hidden.
    m_freeware->setAccessibleName(freewareText);
    addLabel(frame, "Label3", {128, 216, 121, 17}, QStringLiteral("Équipe Kelvandor"),
             Qt::AlignHCenter, 9.75, Plain);
    addLabel(frame, "Label8", {72, 240, 225, 17},
             QStringLiteral("contact : via le suivi du projet"), Qt::AlignHCenter, 9.75, Plain);
    addLabel(frame, "Label10", {104, 264, 33, 17}, QStringLiteral("site : "), Qt::AlignLeft,
             9.75, Plain);
    // The address is shown like a link but is only text: clicking it opens
    // nothing.
    QLabel *site = addLabel(frame, "Label9", {128, 264, 145, 17},
                            QStringLiteral("kelvandor.example"), Qt::AlignHCenter, 9.75,
                            Underline);
    QPalette sitePalette = site->palette();
    sitePalette.setColor(QPalette::WindowText, sitePalette.color(QPalette::Highlight));
    site->setPalette(sitePalette);
    addLabel(frame, "Label7", {24, 296, 353, 17},
             QStringLiteral("Merci aux traducteurs des textes anglais et allemands"),
             Qt::AlignHCenter, 9.75, Plain);

    auto *ok = new QPushButton(QStringLiteral("Ok"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(328, 248, 49, 33);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    // The timer blinks from creation to destruction, shown or hidden.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &About::clignote_freeware);
    m_timer1->start();
}

void About::stopBlinking()
{
    m_timer1->stop();
}

void About::clignote_freeware()
{
    m_freeware->setText(m_clignote == 0 ? QString() : freewareText);
    m_freeware->repaint();
    m_clignote = static_cast<qint16>(~m_clignote);
}

void About::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}
