// SPDX-License-Identifier: GPL-3.0-or-later
// The two aids of the main window's tooltips, in each language: the bounds
// each attribute row really has under every profession, from the rule
// tables, and the account of the points as the rules make it. The layout
// and the design's captions stay as they are.

#include "box_answerer.h"
#include "full_character.h"
#include "program_fixture.h"

#include "rules/modcreat.h"
#include "rules/tables.h"
#include "texts/message_numbers.h"

#include <QPushButton>
#include <QRadioButton>

using namespace kel::test;

namespace {

// The controls of attribute row i that carry its bounds.
QList<QWidget *> rowControls(Creat *creat, int i)
{
    QList<QWidget *> controls;
    for (const QString &prefix : {QStringLiteral("vc"), QStringLiteral("m"), QStringLiteral("p")})
        controls << creat->findChild<QWidget *>(prefix + QString::number(i));
    return controls;
}

QString arg3(QString pattern, const QString &a, const QString &b, const QString &c)
{
    return pattern.replace(QLatin1String("%1"), a).replace(QLatin1String("%2"), b).replace(QLatin1String("%3"), c);
}

QString line(const RunningProgram &run, const QString &caption, const QString &figure)
{
    return run.text(kel::message::labelledValue).replace(QLatin1String("%1"), caption).replace(QLatin1String("%2"), figure);
}

} // namespace

class TestPlayerAids : public QObject {
    Q_OBJECT
private slots:
    void boundsOfEveryProfessionAndRow_data();
    void boundsOfEveryProfessionAndRow();
    void accountOfThePoints_data();
    void accountOfThePoints();
};

void TestPlayerAids::boundsOfEveryProfessionAndRow_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestPlayerAids::boundsOfEveryProfessionAndRow()
{
    QFETCH(int, langue);
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready());
    BoxAnswerer player;
    // No profession yet: every row says so.
    for (int i = 1; i <= kel::attributeCount; ++i)
        for (QWidget *w : rowControls(run.creat, i))
            QCOMPARE(w->toolTip(), run.text(kel::message::noProfessionBounds));
    for (int option = kel::Sheet::firstProfession; option <= kel::Sheet::lastProfession; ++option) {
        // The prairie elves may take every profession; the others all but two.
        const bool restricted = option == 26 || option == 27;
        run.creat->option(restricted ? 7 : 1)->click();
        run.creat->option(option)->click();
        QCOMPARE(run.creat->sheet().profession(), option);
        const kel::ProfessionRow *row = kel::professionRow(option);
        QVERIFY(row);
        for (int i = 1; i <= kel::attributeCount; ++i) {
            const int highest = i == kel::attributeCount ? row->maximumSocial : 14;
            const QString expected = arg3(run.text(kel::message::professionBounds), run.text(kel::message::professionName(option)),
                                          QString::number(row->minimum[std::size_t(i - 1)]),
                                          QString::number(highest));
            for (QWidget *w : rowControls(run.creat, i))
                QVERIFY2(w->toolTip() == expected,
                         qPrintable(w->objectName() + QStringLiteral(": ") + w->toolTip()));
        }
    }
    QVERIFY(player.seen.isEmpty());
    // The design's range captions stay.
    QCOMPARE(caption(run.creat, "Label45"), QStringLiteral("(8 - 14)"));
    // A refused step's warning is the design's.
    run.creat->option(1)->click();
    run.creat->option(14)->click();
    run.creat->findChild<QPushButton *>(QStringLiteral("m1"))->click();
    QCOMPARE(player.texts(), QStringList{run.text(kel::message::valueOutOfRange)});
    // Back to no profession: the rows say so again.
    run.creat->option(7)->click();
    QCOMPARE(run.creat->sheet().profession(), 0);
    QCOMPARE(run.creat->findChild<QWidget *>(QStringLiteral("p3"))->toolTip(), run.text(kel::message::noProfessionBounds));
}

void TestPlayerAids::accountOfThePoints_data() { boundsOfEveryProfessionAndRow_data(); }

void TestPlayerAids::accountOfThePoints()
{
    QFETCH(int, langue);
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready());
    QWidget *points = run.creat->findChild<QWidget *>(QStringLiteral("pointsdispo"));
    const QString creation2 = run.text(kel::message::pointsAvailable).simplified() + u' ';
    QCOMPARE(points->toolTip(),
             QStringList({line(run, run.text(kel::message::startingPoints), QStringLiteral("110")),
                          line(run, run.text(kel::message::culturesFrame), QStringLiteral("0 (") + run.text(kel::message::caldrie) + u')'),
                          line(run, run.text(kel::message::professionsFrame), QStringLiteral("0")),
                          line(run, run.text(kel::message::attributesFrame), QStringLiteral("0")),
                          line(run, run.text(kel::message::advantagesFrame), QStringLiteral("0")),
                          line(run, run.text(kel::message::disadvantagesFrame), QStringLiteral("0")), creation2 + QStringLiteral("110")})
                 .join(u'\n'));
    BoxAnswerer player;
    // Hrossvik 10, Explorateur 10, the values 82 and Courage twice raised,
    // advantages 3 and 2, a disadvantage of -4: 5 points left.
    fillFullCharacter(run.creat->modcreat(), run.creat->sheet());
    QVERIFY(player.seen.isEmpty());
    QCOMPARE(run.creat->sheet().text(kel::Sheet::Field::PointsDispo), QStringLiteral("5"));
    QCOMPARE(points->toolTip(),
             QStringList({line(run, run.text(kel::message::startingPoints), QStringLiteral("110")),
                          line(run, run.text(kel::message::culturesFrame), QStringLiteral("-10 (") + run.text(kel::message::hrossvik) + u')'),
                          line(run, run.text(kel::message::professionsFrame), QStringLiteral("-10 (") + run.text(kel::message::professionName(15)) + u')'),
                          line(run, run.text(kel::message::attributesFrame), QStringLiteral("-84")),
                          line(run, run.text(kel::message::advantagesFrame), QStringLiteral("-5")),
                          line(run, run.text(kel::message::disadvantagesFrame), QStringLiteral("+4")), creation2 + QStringLiteral("5")})
                 .join(u'\n'));
    // The window's size and places are the design's.
    QCOMPARE(run.creat->centralWidget()->size(), QSize(703, 521));
}

QTEST_MAIN(TestPlayerAids)
#include "test_player_aids.moc"
