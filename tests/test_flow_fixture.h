#pragma once
// What the window flow tests share: a program folder of their own holding
// the shipped catalogue and, as each case needs, a language file; reading
// the caption of any control; and closing a modal box as a player would.

#include "creat.h"
#include "private_config.h"
#include "program.h"
#include "texttable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPaintDevice>
#include <QtMath>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

namespace flowtest {

// Installed on the application, runs the first Paint event of a splash's
// picture box image1 made after it at once, and keeps what that splash's
// backing store holds then, in device pixels: the first frame of the
// picture, before any later paint could mend it. The boxes of splashes that
// exist already are left alone; they repaint whenever another window takes
// the activation.
class FirstFrameOfPicture : public QObject {
public:
    QImage frame;
    int paints = 0;

    FirstFrameOfPicture()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("image1"))
                m_earlier.append(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("image1")
            || m_earlier.contains(watched))
            return false;
        if (paints++ > 0)
            return false;
        auto *box = static_cast<QWidget *>(watched);
        static_cast<QObject *>(box)->event(event);
        QPaintDevice *device = box->window()->backingStore()->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            auto *image = static_cast<QImage *>(device);
            const QRect shown = box->geometry().intersected(box->window()->rect());
            const qreal ratio = image->devicePixelRatio();
            frame = image->copy(QTransform::fromScale(ratio, ratio).mapRect(shown));
        }
        return true;
    }

private:
    QList<QObject *> m_earlier;
};

// A fresh program folder: a copy of mess.txt and, unless `langIni` is
// nullopt, a lang.ini with exactly those bytes; and a configuration folder
// of its own, with no language file of the user's in it.
class Folder {
public:
    explicit Folder(const std::optional<QByteArray> &langIni = QByteArray("1\r\n"))
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::copy(QStringLiteral(KEL_RESOURCES_DIR "/mess.txt"), file("mess.txt")));
        if (langIni)
            writeLangIni(*langIni);
    }

    QString path() const { return m_dir.path(); }
    QString file(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    void writeLangIni(const QByteArray &bytes) const
    {
        QFile::remove(file("lang.ini"));
        QFile f(file("lang.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    QByteArray langIni() const { return bytesOf(file("lang.ini")); }

    const kel::test::PrivateConfig &config() const { return m_config; }
    // The user's own language file, "<none>" while there is none.
    QByteArray userLangIni() const
    {
        return QFileInfo::exists(m_config.languageFile()) ? bytesOf(m_config.languageFile())
                                                          : QByteArray("<none>");
    }
    void writeUserLangIni(const QByteArray &bytes) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(m_config.languageFile()).path()));
        QFile f(m_config.languageFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private:
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
            return QByteArray("<unreadable>");
        return f.readAll();
    }

    kel::test::PrivateConfig m_config;  // first: a program made for the folder takes it
    QTemporaryDir m_dir;
};

inline QObject *control(Creat *creat, const QString &name)
{
    return creat ? creat->findChild<QObject *>(name) : nullptr;
}

// The caption of a label, frame, menu, menu item or button; a marker text
// for anything else so that a missing control fails the comparison.
inline QString caption(QObject *o)
{
    if (auto *menu = qobject_cast<QMenu *>(o))
        return menu->title();
    if (auto *frame = qobject_cast<QGroupBox *>(o))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *action = qobject_cast<QAction *>(o))
        return action->text();
    return QStringLiteral("<no captioned control>");
}

inline QString caption(Creat *creat, const char *name)
{
    return caption(control(creat, QLatin1String(name)));
}

// Every caption of the text table, in its order.
inline QStringList tableCaptions(Creat *creat)
{
    QStringList texts;
    for (const kel::WindowText &row : kel::textTable())
        texts << caption(creat, row.control);
    return texts;
}

// 1, 2 or 3 for the one marked language item; 0 when none or several are.
inline int markedLanguage(Creat *creat)
{
    int marked = 0;
    int count = 0;
    const char *items[] = {"menufrancais", "menuenglish", "menudeutsh"};
    for (int l = 1; l <= 3; ++l) {
        auto *a = creat ? creat->findChild<QAction *>(QLatin1String(items[l - 1])) : nullptr;
        if (a && a->isChecked()) {
            marked = l;
            ++count;
        }
    }
    return count == 1 ? marked : 0;
}

inline QAction *item(Creat *creat, const char *name)
{
    return creat ? creat->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// How far, in whole pixels along the worse axis, a window's centre lies from
// the centre of its screen's free area.
inline int offCentre(QWidget *w)
{
    const QRectF area = w->screen()->availableGeometry();
    const QRectF window = w->geometry();
    const QPointF d = window.center() - area.center();
    return qCeil(qMax(qAbs(d.x()), qAbs(d.y())));
}

// Records the show and hide events of a widget, in order, as "show"/"hide",
// and lets a test look at the window at the moment each one happens.
class ShowHideLog : public QObject {
public:
    explicit ShowHideLog(QWidget *w, std::function<void(QEvent::Type)> onEvent = {})
        : m_onEvent(std::move(onEvent))
    {
        w->installEventFilter(this);
    }
    QStringList events;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            events << (e->type() == QEvent::Show ? QStringLiteral("show") : QStringLiteral("hide"));
            if (m_onEvent)
                m_onEvent(e->type());
        }
        return false;
    }

private:
    std::function<void(QEvent::Type)> m_onEvent;
};

// What a modal message box showed before the player pressed its OK button.
struct SeenBox {
    bool seen = false;
    QString title, text;
    // The title the window system was given, which its title bar shows.
    QString windowSystemTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Waits in the event loop for a modal message box, notes what it shows and
// clicks its OK button. Start it just before the action that opens the box.
inline void closeNextBox(SeenBox &seen)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, polls, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // No box came: stop polling rather than touch a later case.
            if (++*polls > 1000)
                poll->deleteLater();
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.windowSystemTitle =
            box->windowHandle() ? box->windowHandle()->title() : QStringLiteral("<no window>");
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        poll->deleteLater();
    });
    poll->start();
}

} // namespace flowtest
