// SPDX-License-Identifier: GPL-3.0-or-later
// The table of window texts: which message goes to which control, in the
// order in which the texts are applied. The main window's own table is read
// through what it does: the order in which it asks for the messages, and the
// caption each named control then shows.

#include "program_fixture.h"
#include "recording_warner.h"
#include "window_texts.h"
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
    const Row expected[] = {
        {2, "menulangue"}, {3, "Frame3"},   {4, "Frame4"},   {5, "Frame5"},   {6, "Frame6"},
        {7, "Frame7"},     {8, "creation2"}, {9, "Label68"}, {9, "Label69"},  {10, "Label1"},
        {11, "Label2"},    {12, "Label3"},  {13, "Label4"},  {14, "Label5"},  {15, "Label10"},
        {16, "Label9"},    {17, "Label8"},  {18, "Label13"}, {19, "Label7"},  {20, "Label12"},
        {21, "Label6"},    {22, "Label11"}, {23, "Label14"}, {24, "Label15"}, {25, "Label16"},
        {26, "Label17"},   {27, "Label18"}, {28, "Label19"}, {29, "Label20"}, {30, "Label21"},
        {31, "Label22"},   {32, "Label23"}, {33, "Label24"}, {34, "Label25"}, {35, "Label26"},
        {36, "Label27"},   {37, "Label38"}, {38, "Label39"}, {39, "Label49"}, {40, "Label48"},
        {41, "Label28"},   {42, "Label29"}, {43, "Label30"}, {44, "Label31"}, {45, "Label32"},
        {46, "Label33"},   {47, "Label34"}, {48, "Label35"}, {49, "Label36"}, {50, "menuabout"},
        {56, "menufiche"}, {57, "menuimprimer"}, {58, "menupdf"},  {59, "menucopier"},
        {61, "menunouveau"}, {62, "menuouvrir"}, {63, "menurecents"}, {64, "menuenregistrer"},
        {65, "menuenregistrersous"}, {66, "menurouvrir"}, {67, "menuidentite"},
        {114, "menugardees"},
    };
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
    // to undo or redo, for the plain texts of its two items.
    const Row edit[] = {{101, "menuedition"}, {102, "menuannuler"}, {103, "menuretablir"}};
    QCOMPARE(asked.size(), std::size(expected) + std::size(edit));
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

    // The tests' own copy of the table, by which they find the captions.
    const auto names = kel::test::textTable();
    QCOMPARE(names.size(), std::size(expected));
    for (std::size_t i = 0; i < names.size(); ++i) {
        QCOMPARE(names[i].message, expected[i].message);
        QCOMPARE(QByteArray(names[i].control), QByteArray(expected[i].control));
    }
}

QTEST_MAIN(TestTextTable)
#include "test_text_table.moc"
