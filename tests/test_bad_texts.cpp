// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile texts typed or pasted into the boxes of the main window, and
// every way of editing the boxes that only the program writes.
//
// Each case runs against a copy of the real program files, the
// real catalogue and the real windows: whatever comes in, the program must
// not crash or hang, must close every file it opened, must never leave
// lang.ini truncated, and the sheet must still show the figures of a
// recomputation.

#include "rules/characterfile.h"
#include "creat_window.h"
#include "open_files.h"
#include "program_fixture.h"
#include "sheet_reference.h"
#include "typing.h"

#include "rules/sheet.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

using namespace kel::test;
using Field = kel::Sheet::Field;

// Two table-driven tests. Each row starts a program of its own, so no text, warning or clipboard
// shortcut of one row acts on the sheet of another.
class TestBadTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void hostileTexts_data();
    void hostileTexts();
    void programOnlyBoxesRefuseEdits_data();
    void programOnlyBoxesRefuseEdits();
};

void TestBadTexts::initTestCase()
{
    // Set before any window exists, so that numbers are written in the same way on every machine.
    QLocale::setDefault(QLocale::c());
    warmUpToolkit();
}

// Boxes named cq1 and cd1 take numbers, qual1 and def1 take names. The last column is the number
// of the catalogue message expected on leaving the box: 52 for a refused cost, 53 for a refused
// disadvantage, 51 for a cost the points do not cover.
void TestBadTexts::hostileTexts_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("warning");  // 0: accepted, the box keeps the text
    // A paste longer than a box holds (4096 characters) keeps its beginning.
    const QString million(1000000, u'1');
    // 1 followed by 400 zeros is 1e400, beyond the largest double of about 1.8e308. At 401
    // characters it fits the box whole, so the refusal comes from its value and not from the cut.
    const QString digits400 = QStringLiteral("1") + QString(400, u'0');
    // Even the 4096 digits that are kept are far beyond a double, so the cost is refused.
    QTest::newRow("cost of a million digits") << "cq1" << million << Route::Pasted << 52;
    QTest::newRow("name of a million characters keeps 4096") << "qual1" << QString(1000000, u'x') << Route::Pasted << 0;
    QTest::newRow("disadvantage of a million digits") << "cd1" << million << Route::Pasted << 53;
    // An exponent is no part of a number: these count 1 and -1.
    QTest::newRow("cost 1e999") << "cq1" << "1e999" << Route::Typed << 0;
    QTest::newRow("cost -1e999") << "cq1" << "-1e999" << Route::Typed << 0;
    QTest::newRow("disadvantage 1e999") << "cd1" << "1e999" << Route::Typed << 0;
    QTest::newRow("disadvantage -1e999") << "cd1" << "-1e999" << Route::Typed << 0;
    QTest::newRow("cost beyond a double in digits") << "cq1" << digits400 << Route::Pasted << 52;
    QTest::newRow("cost below a double in digits") << "cq1" << u'-' + digits400 << Route::Pasted << 52;
    QTest::newRow("disadvantage beyond a double in digits") << "cd1" << digits400 << Route::Pasted << 53;
    QTest::newRow("disadvantage below a double in digits") << "cd1" << u'-' + digits400 << Route::Pasted << 53;
    // The value is 1e-401, below the smallest double of about 4.9e-324. Unlike a number that is
    // too large, it is accepted and the text stays.
    QTest::newRow("cost below the smallest double")
        << "cq1" << QStringLiteral("0.") + QString(400, u'0') + u'1' << Route::Pasted << 0;
    // Signs or a point without a single digit are no error: the box keeps them and no warning
    // comes.
    QTest::newRow("cost -") << "cq1" << "-" << Route::Typed << 0;
    QTest::newRow("cost .") << "cq1" << "." << Route::Typed << 0;
    QTest::newRow("cost +.") << "cq1" << "+." << Route::Typed << 0;
    QTest::newRow("cost --5") << "cq1" << "--5" << Route::Typed << 0;
    QTest::newRow("disadvantage --5") << "cd1" << "--5" << Route::Typed << 0;
    QTest::newRow("cost 1e") << "cq1" << "1e" << Route::Typed << 0;
    // The literal is split before the 7, because \x1b7 would be read as one longer escape.
    QTest::newRow("cost with control characters")
        << "cq1" << QStringLiteral("\x01\x1b" "7\x7f") << Route::Pasted << 0;
    QTest::newRow("cost with emoji") << "cq1" << QStringLiteral("\U0001F600" "9\U0001F600") << Route::Pasted << 0;
    QTest::newRow("cost 9 followed by emoji") << "cq1" << QStringLiteral("9\U0001F600") << Route::Typed << 0;
    QTest::newRow("name with control characters and emoji")
        << "def1" << QStringLiteral("\x01\x02\U0001F600\u200B") << Route::Pasted << 0;
    // The exponent is ignored, so this counts 49.5, more than the 18 points left: the number
    // itself is valid, and the warning is 51 rather than 52.
    QTest::newRow("cost 49.5e0 overdraws the 18 points left") << "cq1" << "49.5e0" << Route::Typed << 51;
    // 100,003 characters in all; the cut to 4096 removes only z's and leaves the digits at the
    // start.
    QTest::newRow("disadvantage of 50 in a long text")
        << "cd1" << QStringLiteral("5 0") + QString(100000, u'z') << Route::Pasted << 0;
}

// Enters the text by the row's route, then leaves the box, which is when it is checked. A refused
// text must give exactly one warning and an empty box, an accepted one no warning and an unchanged
// box.
void TestBadTexts::hostileTexts()
{
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(Route, route);
    QFETCH(int, warning);

    {
        RunningProgram r;
        QVERIFY(r.ready());
        // A profession with its values, so that every part of the sheet counts.
        r.creat->findChild<QRadioButton *>(QStringLiteral("opt15"))->click();
        // Shows that the click took effect; with an empty sheet the recomputation below would
        // prove little.
        QVERIFY(!r.creat->sheet().text(Field::Vc, 1).isEmpty());

        QLineEdit *edit = box(r.creat, boxName);
        QVERIFY(edit);
        enterText(edit, text, route);
        // Taken before the box is left, because leaving may empty it.
        const QString entered = edit->text();
        // Without this, a text that never arrived would pass the rows that expect no warning, as
        // an empty box stays empty.
        QVERIFY2(!entered.isEmpty(), "nothing reached the box");
        // Only cut texts are compared with the original. For the others the test takes what the
        // box holds as the starting point, whatever became of control characters on the way.
        if (text.size() > kel::longestText)
            QCOMPARE(entered, text.left(kel::longestText));
        const QStringList warnings = leave(edit);

        if (warning) {
            QCOMPARE(warnings, QStringList{r.program.catalogue().lit_message(qint16(warning))});
            QVERIFY(edit->text().isEmpty());
        } else {
            QCOMPARE(warnings, QStringList());
            QCOMPARE(edit->text(), entered);
        }
        // The window shows the model, and the model the figures of its texts.
        QCOMPARE(edit->text(), r.creat->sheet().text(fieldOf(boxName), 1));
        // Empty when the figures on the sheet agree with a recomputation from its texts; otherwise
        // it says what differs.
        const QString mismatch = sheetMismatch(r.creat->sheet());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(box(r.creat, QStringLiteral("pointsdispo"))->text(),
                 r.creat->sheet().text(Field::PointsDispo));
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
    }
}

// Three boxes by ten routes make 30 rows. The route is a plain word that
// programOnlyBoxesRefuseEdits() compares, so a new word here needs a branch there, or its row
// passes without trying anything.
void TestBadTexts::programOnlyBoxesRefuseEdits_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("route");
    for (const char *name : {"vc1", "vc9", "pointsdispo"}) {
        for (const char *route : {"keys", "backspace", "delete", "paste", "cut", "undo", "redo",
                                  "select all and type", "input method", "drop"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(route))))
                << QString::fromLatin1(name) << QString::fromLatin1(route);
    }
}

// Fills the sheet by a click, tries one way of editing on a box, and requires both the box and the
// model to hold the same text as before.
void TestBadTexts::programOnlyBoxesRefuseEdits()
{
    QFETCH(QString, boxName);
    QFETCH(QString, route);
    RunningProgram r;
    QVERIFY(r.ready());
    r.creat->findChild<QRadioButton *>(QStringLiteral("opt15"))->click();
    QLineEdit *edit = box(r.creat, boxName);
    QVERIFY(edit);
    const QString before = edit->text();
    // The box needs a value, or backspace, delete and cut would have nothing to remove and would
    // prove nothing.
    QVERIFY(!before.isEmpty());
    edit->setFocus(Qt::MouseFocusReason);
    // Behind the first character, so that backspace has something to its left.
    edit->setCursorPosition(1);
    // The clipboard holds a text of its own, so that a paste that got through would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));

    if (route == u"keys") {
        QTest::keyClicks(edit, QStringLiteral("7a-+ "));
    } else if (route == u"backspace") {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (route == u"delete") {
        // Moved to the front, since with a value of one character there would be nothing to the
        // right of position 1 to delete.
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
    } else if (route == u"paste") {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The second common shortcut for pasting; the cut branch likewise tries Shift+Delete
        // besides Ctrl+X.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == u"cut") {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    } else if (route == u"undo" || route == u"redo") {
        // Both rows send undo and then the two usual shortcuts for redo. The value was put there
        // by the program, and undo must not bring back the text from before the click.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    } else if (route == u"select all and type") {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("5"));
    } else if (route == u"input method") {
        // The platform's input method (compose keys, IBus) sends its text to
        // every focused box that says it takes some.
        if (edit->testAttribute(Qt::WA_InputMethodEnabled)
            && edit->inputMethodQuery(Qt::ImEnabled).toBool()) {
            QInputMethodEvent preedit(QStringLiteral("4"), {});
            QCoreApplication::sendEvent(edit, &preedit);
            QInputMethodEvent commit;
            // Replaces two characters starting one before the cursor: with the cursor at 1, those
            // at positions 0 and 1. A box that accepted it would lose part of its value.
            commit.setCommitString(QStringLiteral("42"), -1, 2);
            QCoreApplication::sendEvent(edit, &commit);
        }
    } else if (route == u"drop") {
        QMimeData data;
        data.setText(QStringLiteral("13"));
        const QPointF at = edit->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The events are sent straight to the box, entering first and then dropping, as in a real
        // drag, but without moving a mouse.
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
    }
    // Lets queued events run first, so that a late change is seen by the comparisons below.
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), before);
    // The model is asked as well as the box; vc9 is the ninth of its field, the other two boxes
    // are read at 1.
    QCOMPARE(r.creat->sheet().text(fieldOf(boxName), boxName == u"vc9" ? 9 : 1), before);
    const QString mismatch = sheetMismatch(r.creat->sheet());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(TestBadTexts)
#include "test_bad_texts.moc"
