// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program over a program folder of its own, started as main()
// starts it; and what the tests of the window flow read of its windows: the
// caption of any control, the texts of the text table, the marked language,
// how far a window stands from the centre, its show and hide events.

#include "box_answerer.h"
#include "windows/main/creat.h"
#include "windows/flow/program.h"
#include "program_folder.h"
#include "windows/flow/start.h"
#include "window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QtMath>
#include <functional>
#include <optional>
#include <utility>

namespace kel::test {

inline QObject *control(Creat *creat, const QString &name)
{
    return creat ? creat->findChild<QObject *>(name) : nullptr;
}

// The caption of a label, frame, menu, menu item or button; a marker text
// for anything else so that a missing control fails the comparison.
// A title of the menu bar as the bar shows it: the '&' that marks the key
// letter is not shown (the letter is underlined), "&&" shows one '&'.
inline QString withoutKeyMark(const QString &title)
{
    QString shown;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == u'&' && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}

inline QString caption(QObject *o)
{
    if (auto *menu = qobject_cast<QMenu *>(o))
        return withoutKeyMark(menu->title());
    if (auto *frame = qobject_cast<QGroupBox *>(o))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *action = qobject_cast<QAction *>(o))
        return withoutKeyMark(action->text());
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
    for (const WindowText &row : textTable())
        texts << caption(creat, row.control);
    return texts;
}

inline QAction *item(Creat *creat, const char *name)
{
    return creat ? creat->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

inline QLineEdit *box(Creat *creat, const QString &name)
{
    return creat->findChild<QLineEdit *>(name);
}

// 1, 2 or 3 for the one marked language item; 0 when none or several are.
inline int markedLanguage(Creat *creat)
{
    int marked = 0;
    int count = 0;
    const char *items[] = {"menufrancais", "menuenglish", "menudeutsh"};
    for (int l = 1; l <= 3; ++l) {
        if (QAction *a = item(creat, items[l - 1]); a && a->isChecked()) {
            marked = l;
            ++count;
        }
    }
    return count == 1 ? marked : 0;
}

// The texts of the windows must be the lookups, one by one: empty when they
// are, otherwise the first that is not.
inline QString textsMismatch(Program &program, const std::function<QString(int)> &expected)
{
    Creat *creat = program.existingCreat();
    if (!creat)
        return QStringLiteral("no main window");
    if (program.start() && program.start()->windowTitle() != expected(1) + QStringLiteral(" v 0.2"))
        return QStringLiteral("splash title '%1'").arg(program.start()->windowTitle().left(60));
    for (const WindowText &row : textTable()) {
        const QString shown = caption(creat, row.control);
        if (shown != expected(row.message))
            return QStringLiteral("%1 shows '%2' instead of '%3'")
                .arg(QLatin1String(row.control), shown.left(60), expected(row.message).left(60));
    }
    return {};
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

// The program started over a program folder of its own, as main() starts
// it: the splash up in front of the main window. The folder is made from
// the arguments, as a ProgramFolder is.
class StartedProgram {
public:
    template <class... Args>
    explicit StartedProgram(Args &&...args)
        : folder(std::forward<Args>(args)...), program(folder.path())
    {
        program.demarre();
    }

    ProgramFolder folder;  // first: the program is made for it
    Program program;
};

// The program started over copies of the shipped files (or another
// lang.ini), and the player past
// the splash, in the main window: by a click on the splash picture, as the
// player does, or with the splash hidden and the main window made active,
// which leaves the program in the state it had before the click.
class RunningProgram : public StartedProgram {
public:
    enum PastSplash { ByClick, ByHiding };

    explicit RunningProgram(PastSplash past = ByClick)
        : RunningProgram(past, shippedFile("lang.ini"))
    {
    }
    // With a lang.ini of exactly these bytes, or none.
    RunningProgram(PastSplash past, const std::optional<QByteArray> &langIni)
        : StartedProgram(langIni)
    {
        QVERIFY(folder.ok());
        creat = program.existingCreat();
        QVERIFY(creat);
        if (past == ByClick) {
            platformClick(program.start()->image1());
        } else {
            program.start()->hide();
            creat->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(creat));
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    // Catalogue message n as the program reads it now.
    QString text(int n) const { return program.catalogue().lit_message(qint16(n)); }

    Creat *creat = nullptr;

private:
    bool m_ready = false;
};

// Loads what the toolkit keeps for the whole run (fonts, icons, the
// clipboard, a message box), so that no case that times itself pays for it.
inline void warmUpToolkit()
{
    StartedProgram started;
    QVERIFY(started.folder.ok());
    item(started.program.existingCreat(), "menuabout")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    BoxAnswerer boxes;
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("x"), QMessageBox::Ok);
    modalbox::exec(box);
    QTest::qWait(50);
}

} // namespace kel::test
