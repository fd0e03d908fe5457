// Start-up: the language step, the one application of the texts, the splash
// in front of the main window, and the click on the splash picture.

#include "test_flow_fixture.h"

#include "start.h"

#include <QBackingStore>
#include <QLineEdit>
#include <QPaintDevice>

using namespace flowtest;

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
    Folder folder(langIni);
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
    // The Load ran at creation, before any mark moved and before any text.
    QCOMPARE(pointsAtCreation, QStringLiteral("110"));
    QCOMPARE(markAtCreation, 1);
    QCOMPARE(splashTitleAtCreation, QStringLiteral("Kelvandor"));
    QCOMPARE(markedLanguage(creat), marked);
    if (marked != 1) {
        // The mark is set during the Load of the splash, before the texts.
        QVERIFY(markSet);
        QCOMPARE(splashTitleAtMark, QStringLiteral("Kelvandor"));
        QCOMPARE(frameAtMark, QStringLiteral("Race et Culture"));
    }
    // The texts were applied exactly once, and start-up completed.
    QCOMPARE(log->events, QStringList{QStringLiteral("show")});
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(1) + " v 0.2");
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
    Folder folder(langIni);
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();

    const auto table = kel::textTable();
    QCOMPARE(table.size(), std::size_t(50));
    for (const kel::WindowText &row : table) {
        const QString expected = program.catalogue().lit_message(qint16(row.message));
        QVERIFY2(!expected.startsWith(QStringLiteral("Mess N°")), row.control);
        QCOMPARE(caption(creat, row.control), expected);
    }
    QCOMPARE(caption(creat, "Label68"), caption(creat, "Label69"));
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(1) + " v 0.2");

    // The texts are those of the language in lang.ini: another language's
    // catalogue gives other captions for most controls.
    Folder french;
    const kel::Catalogue frenchTexts(french.path());
    int differing = 0;
    for (const kel::WindowText &row : table)
        differing += caption(creat, row.control) != frenchTexts.lit_message(qint16(row.message));
    if (langIni.startsWith('1'))
        QCOMPARE(differing, 0);
    else
        QVERIFY2(differing > 25, qPrintable(QString::number(differing)));
}

void TestFlowStartup::fixedTextsNeverChange()
{
    Folder folder(QByteArray("2\r\n"));
    Program program(folder.path());
    program.demarre();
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
    Folder folder(std::nullopt);
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();

    for (const kel::WindowText &row : kel::textTable())
        QCOMPARE(caption(creat, row.control), QStringLiteral("Mess N°%1").arg(row.message));
    QCOMPARE(program.start()->windowTitle(), QStringLiteral("Mess N°1 v 0.2"));
    QVERIFY(creat->isVisible());
    QVERIFY(program.start()->isVisible());
}

void TestFlowStartup::splashInFrontAndBothCentred()
{
    Folder folder;
    Program program(folder.path());
    program.demarre();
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

namespace {

// Paints the picture box's first Paint event at once and keeps what the
// splash's backing store holds then: the first frame of the picture, before
// any later paint could mend it.
class FirstFrameOfPicture : public QObject {
public:
    QImage frame;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("image1"))
            return false;
        if (paints++ > 0)
            return false;
        auto *box = static_cast<QWidget *>(watched);
        static_cast<QObject *>(box)->event(event);
        QPaintDevice *device = box->window()->backingStore()->paintDevice();
        if (device && device->devType() == QInternal::Image)
            frame = static_cast<QImage *>(device)->copy(box->geometry().intersected(
                box->window()->rect()));
        return true;
    }
};

} // namespace

void TestFlowStartup::splashFirstFrameShowsItsPicture()
{
    Folder folder;
    FirstFrameOfPicture first;
    qApp->installEventFilter(&first);
    Program program(folder.path());
    program.demarre();
    QTRY_VERIFY(first.paints > 0);
    qApp->removeEventFilter(&first);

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
    Folder folder;
    Program program(folder.path());
    program.demarre();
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

void TestFlowStartup::chargeTextesHidesThenShows()
{
    Folder folder(QByteArray("1\r\n"));
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    QVERIFY(QTest::qWaitForWindowActive(program.start()));

    // The window is hidden before the texts change and shown once they all
    // have: note the texts at each of the two moments.
    QStringList frameAt;
    ShowHideLog log(creat, [&](QEvent::Type) { frameAt << caption(creat, "Frame3"); });
    folder.writeLangIni("2\r\n");
    program.charge_textes();

    QCOMPARE(log.events, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
    QCOMPARE(frameAt.first(), QStringLiteral("Race et Culture"));
    QCOMPARE(frameAt.last(), program.catalogue().lit_message(3));
    QVERIFY(frameAt.last() != frameAt.first());
    QCOMPARE(program.start()->windowTitle(), program.catalogue().lit_message(1) + " v 0.2");
    QVERIFY(creat->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), creat);
}

QTEST_MAIN(TestFlowStartup)
#include "test_flow_startup.moc"
