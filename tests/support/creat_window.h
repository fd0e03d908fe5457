// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on its own, shown and active, over a program folder
// holding the shipped files: controls found by name, clicks and keys sent
// through the window's native window the way the platform sends them. Its
// refusals go to the real warning box, which a BoxAnswerer answers, or to a
// recording warner, for tests that look at what a rule refused rather than
// at the box.

#include "texts/catalogue.h"
#include "rules/character.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"
#include "rules/modcreat.h"
#include "platform_input.h"
#include "program_folder.h"
#include "recording_warner.h"
#include "rules/sheet.h"
#include "windows/shared/warningbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>

namespace kel::test {

// The column of the sheet a text box of the main window shows, by the
// box's name; the points for any other name.
inline Sheet::Field fieldOf(const QString &boxName)
{
    using Field = Sheet::Field;
    if (boxName.startsWith(u"cq"))
        return Field::Cq;
    if (boxName.startsWith(u"cd"))
        return Field::Cd;
    if (boxName.startsWith(u"qual"))
        return Field::Qual;
    if (boxName.startsWith(u"def"))
        return Field::Def;
    if (boxName.startsWith(u"vc"))
        return Field::Vc;
    return Field::PointsDispo;
}

class CreatWindow {
public:
    enum Warnings { RealBox, Recorded };

    explicit CreatWindow(Warnings warnings = RealBox)
    {
        QVERIFY(m_folder.ok());
        m_catalogue = std::make_unique<Catalogue>(m_folder.path());
        if (warnings == RealBox) {
            m_main = buildCreat(*m_catalogue);
        } else {
            m_recorded = std::make_unique<RecordingWarner>();
            m_main = buildCreat(*m_recorded);
            m_recorded->watch(m_main.creat->sheet());
        }
        m_main.creat->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.creat.get()));
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    Creat *creat() const { return m_main.creat.get(); }
    kel::Character &character() const { return *m_main.character; }
    const Catalogue &catalogue() const { return *m_catalogue; }
    // The warnings of a window made with Recorded; null otherwise.
    RecordingWarner *warnings() const { return m_recorded.get(); }

    // Charges the selected culture `cost` points, as no culture of the
    // tables does, without running a rule or changing a control: the way
    // to a budget already below zero. It goes through a restore, the only
    // writer of the costs besides the rules.
    void overdrawCulture(qint16 cost) const
    {
        kel::Character::Snapshot s = m_main.character->snapshot();
        s.cout_race = cost;
        m_main.character->restore(s);
    }

    template <class T = QWidget>
    T *get(const QString &name) const
    {
        T *t = m_main.creat->findChild<T *>(name);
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
        QTest::keyClick(m_main.creat->windowHandle(), key, mods);
    }
    // Clicks into a box and types a text after whatever it holds.
    void type(const QString &name, const QString &text) const
    {
        click(name);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

private:
    ProgramFolder m_folder;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<RecordingWarner> m_recorded;
    BuiltCreat m_main;
    bool m_ready = false;
};

} // namespace kel::test
