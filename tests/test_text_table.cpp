// SPDX-License-Identifier: GPL-3.0-or-later
// The table of window texts: which message goes to which control, in the
// order in which the texts are applied. The main window's own table is read
// through what it does: the order in which it asks for the messages, and the
// caption each named control then shows, against the table the tests find
// the captions by.

#include "program_fixture.h"
#include "recording_warner.h"
#include "window_texts.h"
#include "texts/message_numbers.h"
#include "windows/main/buildcreat.h"

#include <QTest>

class TestTextTable : public QObject {
    Q_OBJECT
private slots:
    void orderAndControls();
};

void TestTextTable::orderAndControls()
{
    struct Row {
        int message;
        const char *control;
    };
    // The tests' table of window texts, by which they find the captions: the
    // window must ask for its messages in that order and show each on the
    // control the table names.
    const auto expected = kel::test::textTable();
    // The window's table, as it applies it: message n shows as "#n".
    kel::test::RecordingWarner warner;
    const BuiltCreat built = buildCreat(warner);
    struct Applied {
        int message;
        QByteArray control;
    };
    std::vector<int> asked;
    built.creat->takeTexts([&](int n) {
        asked.push_back(n);
        return QStringLiteral("#%1").arg(n);
    });
    // After the table, the edit menu asks for its title and, with nothing
    // to undo or redo, for the plain texts of its two items; then the
    // tooltips for theirs, which name no control.
    const Row edit[] = {{kel::message::editMenu, "menuedition"},
                        {kel::message::undoItem, "menuannuler"},
                        {kel::message::redoItem, "menuretablir"}};
    const int tooltips[] = {kel::message::professionBounds, kel::message::noProfessionBounds,
                            kel::message::startingPoints, kel::message::labelledValue};
    QCOMPARE(asked.size(), std::size(expected) + std::size(edit) + std::size(tooltips));
    for (std::size_t i = 0; i < std::size(tooltips); ++i)
        QCOMPARE(asked[std::size(expected) + std::size(edit) + i], tooltips[i]);
    for (std::size_t i = 0; i < std::size(edit); ++i) {
        const int n = asked[std::size(expected) + i];
        QCOMPARE(n, edit[i].message);
        QCOMPARE(kel::test::caption(built.creat.get(), edit[i].control),
                 QStringLiteral("#%1").arg(n));
    }
    asked.resize(std::size(expected));
    std::vector<Applied> table;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // The control that shows this message, by the name the test expects.
        const QString shown = kel::test::caption(built.creat.get(), expected[i].control);
        table.push_back({asked[i], shown == QStringLiteral("#%1").arg(asked[i])
                                       ? QByteArray(expected[i].control)
                                       : QByteArray("<shows ") + shown.toUtf8() + '>'});
    }
    QCOMPARE(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        QCOMPARE(table[i].message, expected[i].message);
        QCOMPARE(QByteArray(table[i].control), QByteArray(expected[i].control));
    }
}

QTEST_MAIN(TestTextTable)
#include "test_text_table.moc"
