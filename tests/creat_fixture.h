#pragma once
// What the main window tests share: a real window over a folder holding the
// shipped catalogue, controls found by name, clicks and keys sent through the
// window's native window the way the platform sends them, and a player who
// closes every warning box with OK while recording what it showed.

#include "catalogue.h"
#include "creat.h"
#include "modcreat.h"
#include "sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

namespace creattest {

// The release of the last mouse press, which the window system has queued
// right behind it. When the press opened a modal box, a real mouse's release
// reaches the window while the box is up, and the toolkit drops it there for
// the blocked window; the Player below delivers it before it closes any box.
class QueuedRelease {
public:
    static QueuedRelease &instance()
    {
        static QueuedRelease queued;
        return queued;
    }

    void queue(QWindow *window, QPoint at, Qt::MouseButton button)
    {
        m_window = window;
        m_at = at;
        m_button = button;
        m_pending = true;
    }
    // Delivers the release if it is still waiting; true when it was.
    bool deliver()
    {
        if (!m_pending)
            return false;
        m_pending = false;
        if (m_window)
            QTest::mouseRelease(m_window, m_button, Qt::NoModifier, m_at);
        return true;
    }

private:
    QPointer<QWindow> m_window;
    QPoint m_at;
    Qt::MouseButton m_button = Qt::LeftButton;
    bool m_pending = false;
};

// A left click as the platform delivers it to a top-level window: the press
// through its native window, then the release queued behind it.
inline void platformClickAt(QWidget *window, QPoint at)
{
    QWindow *native = window->windowHandle();
    QVERIFY(native);
    QueuedRelease::instance().queue(native, at, Qt::LeftButton);
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, at);
    QueuedRelease::instance().deliver();
}

// The same on a control, in its middle unless told where.
inline void platformClick(QWidget *control, std::optional<QPoint> at = std::nullopt)
{
    QVERIFY(control);
    QWidget *window = control->window();
    platformClickAt(window, control->mapTo(window, at.value_or(control->rect().center())));
}

class Window {
public:
    // A shown and active main window over a copy of the shipped files.
    Window()
    {
        QVERIFY(m_dir.isValid());
        for (const char *name : {"mess.txt", "lang.ini"})
            QVERIFY(QFile::copy(QStringLiteral(KEL_RESOURCES_DIR "/") + QLatin1String(name),
                                m_dir.filePath(QLatin1String(name))));
        m_catalogue = std::make_unique<kel::Catalogue>(m_dir.path());
        m_creat = std::make_unique<Creat>(*m_catalogue);
        m_creat->show();
        QVERIFY(QTest::qWaitForWindowActive(m_creat.get()));
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    Creat *creat() const { return m_creat.get(); }
    const kel::Catalogue &catalogue() const { return *m_catalogue; }

    template <class T = QWidget>
    T *get(const QString &name) const
    {
        T *t = m_creat->findChild<T *>(name);
        if (!t)
            qWarning("no control %s", qPrintable(name));
        return t;
    }
    QLineEdit *box(const QString &name) const { return get<QLineEdit>(name); }
    QRadioButton *option(int n) const { return get<QRadioButton>(QStringLiteral("opt%1").arg(n)); }
    QString text(const QString &name) const
    {
        QWidget *w = get(name);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        return QStringLiteral("<no text control %1>").arg(name);
    }
    QString focusName() const
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }

    // A left click on a control (in its middle unless told where), delivered
    // to the native window as the platform delivers it: the toolkit's own
    // focus handling runs, and a box the press opens is up when the release
    // comes.
    void click(const QString &name, std::optional<QPoint> at = std::nullopt) const
    {
        QWidget *w = get(name);
        QVERIFY(w);
        platformClick(w, at);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QTest::keyClick(m_creat->windowHandle(), key, mods);
    }
    // Clicks into a box and types a text after whatever it holds.
    void type(const QString &name, const QString &text) const
    {
        click(name);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<kel::Catalogue> m_catalogue;
    std::unique_ptr<Creat> m_creat;
    bool m_ready = false;
};

struct SeenBox {
    QString text;
    QString title;
    // The title the window system was given, which its title bar shows.
    QString windowSystemTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QMessageBox::StandardButtons standard;
    QWidget *parent = nullptr;
    bool modal = false;
};

// Closes every modal message box with its OK button as soon as it is up,
// first recording it and running `whileShown` (to look at the sheet under it).
class Player : public QObject {
public:
    explicit Player(std::function<void()> whileShown = {}) : m_whileShown(std::move(whileShown))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { closeBox(); });
        m_timer.start();
    }

    QList<SeenBox> seen;

private:
    void closeBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A box opened while another is being looked at is handled too, so a
        // nested box fails the count instead of hanging the test.
        if (!box || !box->isVisible() || m_handling.contains(box))
            return;
        m_handling << box;
        // What the window system queued before the box came up reaches the
        // application before anything the player does in the box.
        QueuedRelease::instance().deliver();
        SeenBox s;
        s.text = box->text();
        s.title = box->windowTitle();
        s.windowSystemTitle =
            box->windowHandle() ? box->windowHandle()->title() : QStringLiteral("<no window>");
        s.icon = box->icon();
        s.buttons = int(box->buttons().size());
        s.standard = box->standardButtons();
        s.parent = box->parentWidget();
        s.modal = box->isModal();
        seen << s;
        if (m_whileShown)
            m_whileShown();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        m_handling.removeAll(box);
    }

    QTimer m_timer;
    std::function<void()> m_whileShown;
    QList<QMessageBox *> m_handling;
};

} // namespace creattest
