// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the language step, the one application of the texts, the splash
// in front of the main window, and the click on the splash picture.

#include "box_answerer.h"
#include "first_frame.h"
#include "program_fixture.h"

#include "windows/flow/start.h"
#include "texts/message_numbers.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleHints>

using namespace kel::test;

namespace {

// Where a label's text puts ink when drawn as the label draws it, but
// without the label's clip: the part outside the label would be cut off.
QRect inkOf(const QLabel *label)
{
    const int pad = 50;
    QImage image(label->size() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    painter.drawText(label->contentsRect().translated(pad, pad),
                     int(label->alignment()) | Qt::TextDontClip
                         | (label->wordWrap() ? Qt::TextWordWrap : 0),
                     label->text());
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x - pad, y - pad, 1, 1);
    return ink;
}

} // namespace

class TestFlowStartup : public QObject {
    Q_OBJECT
private slots:
    void languageStep_data();
    void languageStep();
    void textTableApplied_data();
    void textTableApplied();
    void fixedTextsNeverChange();
    void missingLanguageFileGivesFallbacks();
    void splashInFrontAndBothCentred();
    void splashFirstFrameShowsItsPicture();
    void splashClickHidesItAndActivatesCreat();
    void splashKeys_data();
    void splashKeys();
    void splashHeldKeyClicksOnce();
    void splashDoubleClick_data();
    void splashDoubleClick();
    void chargeTextesHidesThenShows();
};

void TestFlowStartup::languageStep_data()
{
    QTest::addColumn<std::optional<QByteArray>>("langIni");
    QTest::addColumn<int>("marked");

    QTest::newRow("1") << std::optional<QByteArray>("1\r\n") << 1;
    QTest::newRow("2") << std::optional<QByteArray>("2\r\n") << 2;
    QTest::newRow("3") << std::optional<QByteArray>("3\r\n") << 3;
    QTest::newRow("blanks around 2") << std::optional<QByteArray>(" 2 \r\n") << 2;
    QTest::newRow("3 before a comma") << std::optional<QByteArray>("3,1\r\n") << 3;
    // Compared as text, not as a number.
    QTest::newRow("02") << std::optional<QByteArray>("02\r\n") << 1;
    QTest::newRow("0") << std::optional<QByteArray>("0\r\n") << 1;
    QTest::newRow("4") << std::optional<QByteArray>("4\r\n") << 1;
    QTest::newRow("word") << std::optional<QByteArray>("deux\r\n") << 1;
    QTest::newRow("empty line") << std::optional<QByteArray>("\r\n") << 1;
    QTest::newRow("empty file") << std::optional<QByteArray>("") << 1;
    QTest::newRow("missing") << std::optional<QByteArray>() << 1;
}

void TestFlowStartup::languageStep()
{
    QFETCH(std::optional<QByteArray>, langIni);
    QFETCH(int, marked);
    ProgramFolder folder(langIni);
    Program program(folder.path());

    // What the main window looks like at the moments that tell the order of
    // the steps: its creation, and the setting of the language mark.
    int created = 0;
    QString pointsAtCreation, splashTitleAtCreation;
    int markAtCreation = -1;
    QString splashTitleAtMark, frameAtMark;
    bool markSet = false;
    std::unique_ptr<ShowHideLog> log;
    connect(&program, &Program::creatCreated, this, [&](Creat *creat) {
        ++created;
        auto *points = creat->findChild<QLineEdit *>(QStringLiteral("pointsdispo"));
        pointsAtCreation = points ? points->text() : QString();
        splashTitleAtCreation = program.start() ? program.start()->windowTitle() : QString();
        markAtCreation = markedLanguage(creat);
        log = std::make_unique<ShowHideLog>(creat);
        const char *items[] = {"menufrancais", "menuenglish", "menudeutsh"};
        if (marked != 1) {
            connect(item(creat, items[marked - 1]), &QAction::toggled, this, [&](bool on) {
                if (!on)
                    return;
                markSet = true;
                splashTitleAtMark = program.start()->windowTitle();
                frameAtMark = caption(program.existingCreat(), "Frame3");
            });
        }
    });

    program.demarre();
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    QCOMPARE(created, 1);
    // The points were written at creation, before any mark moved and before
    // any text.
    QCOMPARE(pointsAtCreation, QStringLiteral("110"));
    QCOMPARE(markAtCreation, 1);
    QCOMPARE(splashTitleAtCreation, QStringLiteral("Kelvandor"));
    QCOMPARE(markedLanguage(creat), marked);
    if (marked != 1) {
        // The mark is set while the splash is being set up, before the texts.
        QVERIFY(markSet);
        QCOMPARE(splashTitleAtMark, QStringLiteral("Kelvandor"));
        QCOMPARE(frameAtMark, QStringLiteral("Race et Culture"));
    }
    // The texts were applied exactly once, and start-up completed.
    QCOMPARE(log->events, QStringList{QStringLiteral("show")});
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(kel::message::splashTitle) + " v 0.2");
    QVERIFY(creat->isVisible());
    QVERIFY(program.start()->isVisible());
    QCOMPARE(folder.langIni(), langIni.value_or("<unreadable>"));
}

void TestFlowStartup::textTableApplied_data()
{
    QTest::addColumn<QByteArray>("langIni");
    QTest::newRow("French") << QByteArray("1\r\n");
    QTest::newRow("English") << QByteArray("2\r\n");
    QTest::newRow("German") << QByteArray("3\r\n");
}

void TestFlowStartup::textTableApplied()
{
    QFETCH(QByteArray, langIni);
    StartedProgram started(langIni);
    Program &program = started.program;
    Creat *creat = program.existingCreat();

    const auto table = kel::test::textTable();
    QCOMPARE(table.size(), std::size_t(62));
    for (const kel::test::WindowText &row : table) {
        const QString expected = program.catalogue().lit_message(qint16(row.message));
        QVERIFY2(!expected.startsWith(QStringLiteral("Mess N°")), row.control);
        QCOMPARE(caption(creat, row.control), expected);
    }
    QCOMPARE(caption(creat, "Label68"), caption(creat, "Label69"));
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(kel::message::splashTitle) + " v 0.2");

    // Each caption stays inside its label in this language, as measured and
    // as drawn.
    for (QLabel *l : creat->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        const QRect room = l->contentsRect();
        const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
        const QRect need = QFontMetrics(l->font()).boundingRect(
            QRect(0, 0, room.width(), 1000), Qt::AlignLeft | Qt::AlignTop | flags, l->text());
        const QRect ink = inkOf(l);
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height()
                     && l->rect().contains(ink),
                 qPrintable(QStringLiteral("%1 '%2' needs %3x%4 in %5x%6 and draws over "
                                           "columns %7 to %8 of %9")
                                .arg(l->objectName(), l->text())
                                .arg(need.width()).arg(need.height())
                                .arg(room.width()).arg(room.height())
                                .arg(ink.left()).arg(ink.right()).arg(l->width())));
    }

    // The texts are those of the language in lang.ini: another language's
    // catalogue gives other captions for most controls.
    ProgramFolder french;
    const kel::Catalogue frenchTexts(french.path());
    int differing = 0;
    for (const kel::test::WindowText &row : table)
        differing += caption(creat, row.control) != frenchTexts.lit_message(qint16(row.message));
    if (langIni.startsWith('1'))
        QCOMPARE(differing, 0);
    else
        QVERIFY2(differing > 25, qPrintable(QString::number(differing)));
}

void TestFlowStartup::fixedTextsNeverChange()
{
    StartedProgram started(QByteArray("2\r\n"));
    Program &program = started.program;
    Creat *creat = program.existingCreat();

    QCOMPARE(creat->windowTitle(), QStringLiteral("Création du personnage"));
    QCOMPARE(caption(creat, "menufrancais"), QStringLiteral("Français"));
    QCOMPARE(caption(creat, "menuenglish"), QStringLiteral("English"));
    QCOMPARE(caption(creat, "menudeutsh"), QStringLiteral("Deutsh"));
    for (const char *name : {"Label40", "Label47"})
        QCOMPARE(caption(creat, name), QStringLiteral("(8 - 14)"));
    QCOMPARE(caption(creat, "Label37"), QStringLiteral("(1 - 12)"));
    QCOMPARE(caption(creat, "m1"), QStringLiteral("-"));
    QCOMPARE(caption(creat, "p9"), QStringLiteral("+"));
}

void TestFlowStartup::missingLanguageFileGivesFallbacks()
{
    StartedProgram started(std::nullopt);
    Program &program = started.program;
    Creat *creat = program.existingCreat();

    for (const kel::test::WindowText &row : kel::test::textTable())
        QCOMPARE(caption(creat, row.control), QStringLiteral("Mess N°%1").arg(row.message));
    QCOMPARE(program.start()->windowTitle(), QStringLiteral("Mess N°1 v 0.2"));
    QVERIFY(creat->isVisible());
    QVERIFY(program.start()->isVisible());
}

void TestFlowStartup::splashInFrontAndBothCentred()
{
    StartedProgram started;
    Program &program = started.program;
    Start *start = program.start();
    Creat *creat = program.existingCreat();

    QVERIFY(QTest::qWaitForWindowActive(start));
    QCOMPARE(QApplication::activeWindow(), start);
    QVERIFY(creat->isVisible());
    QVERIFY2(offCentre(start) <= 1, qPrintable(QString::number(offCentre(start))));
    QVERIFY2(offCentre(creat) <= 1, qPrintable(QString::number(offCentre(creat))));
    QVERIFY(!creat->isModal() && !start->isModal());

    // A fixed window whose picture covers the whole client area.
    QCOMPARE(start->size(), QSize(303, 376));
    QCOMPARE(start->minimumSize(), start->maximumSize());
    const Qt::WindowFlags flags = start->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    auto *image1 = start->findChild<QLabel *>(QStringLiteral("image1"));
    QVERIFY(image1);
    QCOMPARE(image1->geometry(), QRect(0, 0, 305, 377));
    QCOMPARE(image1->pixmap().deviceIndependentSize().toSize(), QSize(303, 376));

    // One icon for all the windows.
    const QImage icon = start->windowIcon().pixmap(32).toImage();
    QVERIFY(!icon.isNull());
    QCOMPARE(creat->windowIcon().pixmap(32).toImage(), icon);
}

void TestFlowStartup::splashFirstFrameShowsItsPicture()
{
    ProgramFolder folder;
    FirstFrameOfPicture first;
    QVERIFY(startAndCatchSplashFirstFrame(folder.path(), first));

    QVERIFY(!first.frame.isNull());
    // The drawing as draw_pictures wrote it, which the program shows from
    // its own copy of the pixels.
    QImage picture(QStringLiteral(KEL_RESOURCES_DIR "/pictures/splash.png"));
    QVERIFY(!picture.isNull());
    const QImage::Format format = QImage::Format_RGB32;
    QCOMPARE(first.frame.size(), picture.size());
    QCOMPARE(first.frame.convertToFormat(format), picture.convertToFormat(format));
}

void TestFlowStartup::splashClickHidesItAndActivatesCreat()
{
    StartedProgram started;
    Program &program = started.program;
    Start *start = program.start();
    Creat *creat = program.existingCreat();
    QVERIFY(QTest::qWaitForWindowActive(start));

    QTest::mouseClick(start->findChild<QLabel *>(QStringLiteral("image1")), Qt::LeftButton,
                      {}, QPoint(150, 180));
    QVERIFY(!start->isVisible());
    QCOMPARE(program.start(), start);  // hidden, not destroyed
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
    QCOMPARE(program.existingCreat(), creat);
}

void TestFlowStartup::splashKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("dismisses");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("a letter") << int(Qt::Key_K) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
}

// The three keys that dismiss a window do what a click on the picture does;
// the key reaches nothing of the main window, which comes to the front.
void TestFlowStartup::splashKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, dismisses);
    StartedProgram started;
    Program &program = started.program;
    Start *start = program.start();
    Creat *creat = program.existingCreat();
    QVERIFY(QTest::qWaitForWindowActive(start));
    // The keys go to the picture without a click first.
    QCOMPARE(QApplication::focusWidget(), start->image1());
    QSignalSpy cultureClicks(creat->findChild<QButtonGroup *>(QStringLiteral("cultures")),
                             &QButtonGroup::idClicked);

    QTest::keyPress(start->windowHandle(), Qt::Key(key), modifiers);
    QVERIFY(start->isVisible());  // a click acts on its release
    QTest::keyRelease(start->windowHandle(), Qt::Key(key), modifiers);
    if (!dismisses) {
        QVERIFY(start->isVisible());
        QCOMPARE(QApplication::activeWindow(), start);
        return;
    }
    QVERIFY(!start->isVisible());
    QCOMPARE(program.start(), start);  // hidden, not destroyed
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
    QCOMPARE(QApplication::focusWidget(), control(creat, QStringLiteral("opt1")));
    QCOMPARE(cultureClicks.size(), 0);
    QCOMPARE(creat->findChild<QLineEdit *>(QStringLiteral("pointsdispo"))->text(),
             QStringLiteral("110"));
}

// A key held down repeats as releases and presses; only letting it go is the
// click, and it is one.
void TestFlowStartup::splashHeldKeyClicksOnce()
{
    StartedProgram started;
    Program &program = started.program;
    Start *start = program.start();
    QVERIFY(QTest::qWaitForWindowActive(start));
    QSignalSpy clicks(start, &Start::image1Clicked);

    auto send = [start](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(start->image1(), &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QCOMPARE(clicks.size(), 0);
    QVERIFY(start->isVisible());
    send(QEvent::KeyRelease, false);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(!start->isVisible());
}

void TestFlowStartup::splashDoubleClick_data()
{
    QTest::addColumn<bool>("within");
    QTest::newRow("double-click") << true;
    QTest::newRow("two clicks apart") << false;
}

// Two clicks on the picture, over the option Saltimbanque of the main
// window, as the window system sends them: the first one hides the splash,
// so the second press goes to the main window. As part of a double-click it
// chooses nothing; as a click of its own it chooses at once.
void TestFlowStartup::splashDoubleClick()
{
    QFETCH(bool, within);
    StartedProgram started;
    Program &program = started.program;
    Start *start = program.start();
    Creat *creat = program.existingCreat();
    QVERIFY(QTest::qWaitForWindowActive(start));
    auto *saltimbanque = qobject_cast<QAbstractButton *>(control(creat, QStringLiteral("opt20")));
    QVERIFY(saltimbanque);
    const QPoint global = saltimbanque->mapToGlobal(saltimbanque->rect().center());
    QVERIFY(start->geometry().contains(global));
    QSignalSpy professionClicks(creat->findChild<QButtonGroup *>(QStringLiteral("professions")),
                                &QButtonGroup::idClicked);

    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    int t = QTest::lastMouseTimestamp + 2 * interval;  // apart from earlier clicks
    auto send = [&](QWidget *window, QEvent::Type type, int after) {
        t += after;
        const QPointF local = window->mapFromGlobal(QPointF(global));
        qt_handleMouseEvent(window->windowHandle(), local, QPointF(global),
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::LeftButton, type, Qt::NoModifier, t);
    };
    send(start, QEvent::MouseButtonPress, 0);
    send(start, QEvent::MouseButtonRelease, 30);
    QVERIFY(!start->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
    send(creat, QEvent::MouseButtonPress, within ? interval / 4 : interval + 100);
    send(creat, QEvent::MouseButtonRelease, 30);
    QTest::lastMouseTimestamp = t + 2 * interval;

    QCOMPARE(professionClicks.size(), within ? 0 : 1);
    QCOMPARE(saltimbanque->isChecked(), !within);
    if (!within)
        return;
    QCOMPARE(creat->findChild<QLineEdit *>(QStringLiteral("pointsdispo"))->text(),
             QStringLiteral("110"));
    // Only that one click was dropped: the next one chooses.
    platformClickAt(creat, creat->mapFromGlobal(global));
    QCOMPARE(professionClicks.size(), 1);
    QVERIFY(saltimbanque->isChecked());
}

void TestFlowStartup::chargeTextesHidesThenShows()
{
    StartedProgram started(QByteArray("1\r\n"));
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    QVERIFY(QTest::qWaitForWindowActive(program.start()));

    // The window is hidden before the texts change and shown once they all
    // have: note the texts at each of the two moments.
    QStringList frameAt;
    ShowHideLog log(creat, [&](QEvent::Type) { frameAt << caption(creat, "Frame3"); });
    QVERIFY(folder.writeLangIni("2\r\n"));
    program.charge_textes();

    QCOMPARE(log.events, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    QCOMPARE(frameAt.first(), QStringLiteral("Race et Culture"));
    QCOMPARE(frameAt.last(), program.catalogue().lit_message(kel::message::culturesFrame));
    QVERIFY(frameAt.last() != frameAt.first());
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(kel::message::splashTitle) + " v 0.2");
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
}

QTEST_MAIN(TestFlowStartup)
#include "test_flow_startup.moc"
