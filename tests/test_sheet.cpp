// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet, its display rules, calcule_points and the four resets.

#include "rules_fixture.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace kel;
using namespace kel::test;
using F = Sheet::Field;

namespace {

// Builds the expected side of the whole-column comparisons, so one QCOMPARE checks every row at
// once. With n at 0 the loop does not run and the list is empty.
QStringList repeated(const QString &text, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << text;
    return list;
}

// Writes a whole row of texts, as a test setup and not as any rule would.
void writeRow(Sheet &sheet, F field, const QStringList &texts)
{
    // Lists count from 0 and sheet rows from 1, so texts[0] lands in row 1. Each text goes through
    // Sheet::write, so the display rules that hang on a write still run during setup.
    for (int i = 0; i < texts.size(); ++i)
        sheet.write(field, i + 1, texts[i]);
}

} // namespace

// Checks the sheet at two levels. The first tests write to a bare Sheet and watch what it does by
// itself; the later ones use a RulesCharacter, call calcule_points or one of the resets, and
// compare the resulting texts and costs. Every test builds its own sheet, so none depends on
// another's order. A slot ending in _data supplies the rows for the slot of the same name, which
// Qt Test runs once per row.
class TestSheet : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. The default locale belongs to the
    // whole process, so without the reset the comma locales of fractionThroughTheText would carry
    // over into the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void initialState();
    void unchangedWriteDoesNothing();
    void modifierDisplayRule_data();
    void modifierDisplayRule();
    void chosenValueDisplayRule();
    void emptiedValueEmptiesItsFinalValueAtOnce();

    void pointsExample();
    void costTexts_data();
    void costTexts();
    void fractionThroughTheText_data();
    void fractionThroughTheText();
    void totalAttributsRoundsHalfToEven_data();
    void totalAttributsRoundsHalfToEven();
    void totalAttributsStaysInSixteenBits_data();
    void totalAttributsStaysInSixteenBits();
    void finalValuesUntouchedWithoutValues();

    void effaceValeurs();
    void effaceModificateurs();
    void annuleProfession();
    void annuleRace();
};

void TestSheet::initialState()
{
    Sheet sheet;
    QCOMPARE(sheet.culture(), 1);
    QVERIFY(sheet.isSelected(1));
    QCOMPARE(sheet.profession(), 0);
    for (int o = Sheet::firstProfession; o <= Sheet::lastProfession; ++o)
        QVERIFY(!sheet.isSelected(o));
    // Only the two restricted professions are closed; numbers between and
    // beyond the groups are no options at all.
    for (int n = 0; n <= 30; ++n) {
        // Options are 1 to 8 and 14 to 27. The loop also tries 0, 9 to 13 and 28 to 30, which must
        // be neither options nor enabled.
        const bool option = (n >= 1 && n <= 8) || (n >= 14 && n <= 27);
        QCOMPARE(Sheet::isOption(n), option);
        QVERIFY2(sheet.isOptionEnabled(n) == (option && n != 26 && n != 27),
                 qPrintable(QString::number(n)));
    }
    // The points field is still empty here, before any rules object exists; the 110 checked
    // further down appears once charge() has run.
    for (F f : {F::Vc, F::Mod, F::Vf, F::Qual, F::Cq, F::Def, F::Cd, F::PointsDispo})
        QCOMPARE(textsOf(sheet, f), repeated(QString(), Sheet::rows(f)));

    RecordingWarner warner(sheet);
    Modcreat rules(sheet, warner);
    QCOMPARE(rules.cout_race(), 0);
    QCOMPARE(rules.cout_profession(), 0);
    QCOMPARE(rules.total_attributs, 0);
    rules.charge();
    QCOMPARE(sheet.text(F::PointsDispo), QStringLiteral("110"));
    QVERIFY(warner.warnings.isEmpty());
}

void TestSheet::unchangedWriteDoesNothing()
{
    Sheet sheet;
    sheet.write(F::Vc, 3, QStringLiteral("12"));
    sheet.write(F::Mod, 3, QStringLiteral("+1"));
    QCOMPARE(sheet.text(F::Vf, 3), QStringLiteral("13"));
    // Plants a text the display rule would never produce. If one of the repeated writes below ran
    // the rule again, row 3 would go back to 13 and give it away.
    sheet.write(F::Vf, 3, QStringLiteral("stale"));

    // The spy is attached after the setup, so it counts only the writes from here on.
    QSignalSpy spy(&sheet, &Sheet::textChanged);
    sheet.write(F::Mod, 3, QStringLiteral("+1"));
    sheet.write(F::Vc, 3, QStringLiteral("12"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(sheet.text(F::Vf, 3), QStringLiteral("stale"));

    sheet.write(F::Cq, 2, QStringLiteral("5"));
    // One signal in all: the changed cost is announced once, and no other text changes along with
    // it.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<F>(), F::Cq);
    QCOMPARE(spy[0][1].toInt(), 2);
    QCOMPARE(spy[0][2].toString(), QStringLiteral("5"));
}

void TestSheet::modifierDisplayRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<QString>("final");

    QTest::newRow("plus") << "12" << "+1" << "13";
    QTest::newRow("minus") << "12" << "-2" << "10";
    // An emptied modifier counts as nothing, so 12 stays 12. Without a chosen value, in the next
    // row, the final value stays empty instead of showing the bare +2.
    QTest::newRow("emptied modifier") << "12" << "" << "12";
    QTest::newRow("no chosen value") << "" << "+2" << "";
}

void TestSheet::modifierDisplayRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, modifier);
    QFETCH(QString, final);
    for (int row = 1; row <= 9; ++row) {
        Sheet sheet;
        sheet.write(F::Vc, row, chosen);
        // The modifier is first set to +5 so that the write under test is always a real change.
        // Otherwise the row with an empty modifier would write empty over empty, which the sheet
        // ignores, and the rule would not run.
        sheet.write(F::Mod, row, QStringLiteral("+5"));
        // Must come after the +5, because that write updates the final value itself, to 17 when 12
        // is chosen.
        sheet.write(F::Vf, row, QStringLiteral("stale"));
        // The final value is already right when the write returns.
        sheet.write(F::Mod, row, modifier);
        QCOMPARE(sheet.text(F::Vf, row), final);
        // The rule may touch only the final value of its own row.
        for (int other = 1; other <= 9; ++other) {
            if (other != row)
                QCOMPARE(sheet.text(F::Vf, other), QString());
        }
    }
}

void TestSheet::chosenValueDisplayRule()
{
    Sheet sheet;
    sheet.write(F::Vc, 4, QStringLiteral("12"));
    sheet.write(F::Vf, 4, QStringLiteral("13"));
    // A filled value waits for calcule_points.
    sheet.write(F::Vc, 4, QStringLiteral("11"));
    QCOMPARE(sheet.text(F::Vf, 4), QStringLiteral("13"));
    // Emptying is the exception: it clears the final value at once, without any calculation.
    sheet.write(F::Vc, 4, QString());
    QCOMPARE(sheet.text(F::Vf, 4), QString());
}

void TestSheet::emptiedValueEmptiesItsFinalValueAtOnce()
{
    RulesCharacter c;
    writeRow(c.sheet, F::Vc, repeated(QStringLiteral("9"), 9));
    writeRow(c.sheet, F::Vf, repeated(QStringLiteral("10"), 9));

    QStringList seen;
    // Connected after the setup, so the log holds only what efface_valeurs does. Changes to other
    // fields are skipped; the final value is read from the sheet at the moment the chosen value is
    // announced.
    QObject::connect(&c.sheet, &Sheet::textChanged, &c.sheet, [&](F f, int row, const QString &) {
        if (f != F::Vc)
            return;
        // When vc i has been emptied, vf i is empty and vc i+1 not yet.
        seen << QStringLiteral("%1:%2:%3")
                    .arg(row)
                    .arg(c.sheet.text(F::Vf, row))
                    .arg(row < 9 ? c.sheet.text(F::Vc, row + 1) : QStringLiteral("-"));
    });
    c.rules.efface_valeurs();
    // "1::9" reads as row 1 emptied, its final value already empty, row 2 still holding 9. Row 9
    // has no successor and logs a dash. The list also fixes the order, from row 1 to row 9.
    QCOMPARE(seen, (QStringList{"1::9", "2::9", "3::9", "4::9", "5::9", "6::9", "7::9",
                                "8::9", "9::-"}));
}

void TestSheet::pointsExample()
{
    RulesCharacter c;
    c.chargeCosts(10, 20);
    // Eight nines and an eight make 80. The points are then 110 - 10 - 20 - 80 - 15 + 8 = -7.
    writeRow(c.sheet, F::Vc, {"9", "9", "9", "9", "9", "9", "9", "9", "8"});
    c.sheet.write(F::Mod, 1, QStringLiteral("+1"));
    c.sheet.write(F::Cq, 1, QStringLiteral("10"));
    c.sheet.write(F::Cq, 2, QStringLiteral("5"));
    c.sheet.write(F::Cd, 1, QStringLiteral("-5"));
    c.sheet.write(F::Cd, 2, QStringLiteral("3"));
    c.rules.calcule_points();

    QCOMPARE(c.points(), QStringLiteral("-7"));
    // The total adds up chosen values, not final ones: the +1 on row 1 raises its final value to
    // 10 but costs no points.
    QCOMPARE(c.rules.total_attributs, 80);
    QCOMPARE(c.rules.total_avantages, 15.0);
    // Disadvantages count by their size whatever their sign: -5 and 3 give 8.
    QCOMPARE(c.rules.total_desavantages, 8.0);
    QCOMPARE(c.finals(), (QStringList{"10", "9", "9", "9", "9", "9", "9", "9", "8"}));
    // Going below zero points is no reason for calcule_points to warn.
    QVERIFY(c.warner.warnings.isEmpty());
}

void TestSheet::costTexts_data()
{
    QTest::addColumn<F>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("points");

    // A cost is read as far as it makes a number: "12abc" costs 12 and leaves 98, "abc" costs 0,
    // and a leading blank is skipped. The comma in "2,5" ends the number, so it costs 2 and leaves
    // 108.
    QTest::newRow("advantage 12abc") << F::Cq << 1 << "12abc" << "98";
    QTest::newRow("advantage abc") << F::Cq << 2 << "abc" << "110";
    QTest::newRow("advantage blank 7") << F::Cq << 3 << " 7" << "103";
    QTest::newRow("advantage 2,5") << F::Cq << 4 << "2,5" << "108";
    // The sign counts for an advantage, so -5 adds 5 points. For a disadvantage it does not: 5 and
    // -5 both give 115.
    QTest::newRow("advantage -5 gives back") << F::Cq << 6 << "-5" << "115";
    QTest::newRow("disadvantage 5") << F::Cd << 1 << "5" << "115";
    QTest::newRow("disadvantage -5") << F::Cd << 5 << "-5" << "115";
    QTest::newRow("disadvantage 12abc") << F::Cd << 3 << "12abc" << "122";
}

void TestSheet::costTexts()
{
    QFETCH(F, field);
    QFETCH(int, slot);
    QFETCH(QString, cost);
    QFETCH(QString, points);
    RulesCharacter c;
    c.sheet.write(field, slot, cost);
    c.rules.calcule_points();
    QCOMPARE(c.points(), points);
    // Without chosen values the calculation leaves all the final values empty.
    QCOMPARE(c.finals(), repeated(QString(), 9));
}

void TestSheet::fractionThroughTheText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("points");

    QTest::newRow("point") << "en_US" << "2.5" << "107.5";
    // The cost is read as 2.5 in every locale, which leaves 107.5. Where the decimal sign is a
    // comma, the result comes out as if "107,5" had been read back up to its comma, giving 107.
    QTest::newRow("comma") << "fr_FR" << "2.5" << "107";
    QTest::newRow("comma, other country") << "de_DE" << "2.5" << "107";
    QTest::newRow("point, negative") << "en_GB" << "112.5" << "-2.5";
    // Cutting drops the fraction and does not round down: -2.5 becomes -2, not -3.
    QTest::newRow("comma, negative cut toward zero") << "fr_FR" << "112.5" << "-2";
}

void TestSheet::fractionThroughTheText()
{
    QFETCH(QString, locale);
    QFETCH(QString, cost);
    QFETCH(QString, points);
    // Has to be set before calcule_points runs, since the default locale decides whether the
    // fraction survives.
    QLocale::setDefault(QLocale(locale));
    RulesCharacter c;
    c.sheet.write(F::Cq, 1, cost);
    c.rules.calcule_points();
    QCOMPARE(c.points(), points);
}

void TestSheet::totalAttributsRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("total");

    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2, -3.5 to -4. The 2.6 row
    // shows that anything else goes to the nearest whole number.
    QTest::newRow("0.5") << "0.5" << 0;
    QTest::newRow("1.5") << "1.5" << 2;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("2.6") << "2.6" << 3;
    QTest::newRow("-2.5") << "-2.5" << -2;
    QTest::newRow("-3.5") << "-3.5" << -4;
}

void TestSheet::totalAttributsRoundsHalfToEven()
{
    QFETCH(QString, chosen);
    QFETCH(int, total);
    RulesCharacter c;
    c.sheet.write(F::Vc, 1, chosen);
    c.rules.calcule_points();
    QCOMPARE(int(c.rules.total_attributs), total);
    // The points use the rounded total: a chosen 2.5 leaves 108, not 107.5.
    QCOMPARE(c.points(), QString::number(110 - total));
}

void TestSheet::totalAttributsStaysInSixteenBits_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("points");

    // A 1 followed by 400 zeros exceeds the largest double, about 1.8e308, so it counts as
    // infinite.
    const QString beyondADouble = u'1' + QString(400, u'0');
    QTest::newRow("too large") << "1000000000" << "" << 32767 << "-32657";
    // The points have the same limit as the total: 110 + 32768 would be 32878 and stops at 32767.
    // In the row above, 110 - 32767 = -32657 still fits.
    QTest::newRow("too small") << "-1000000000" << "" << -32768 << "32767";
    QTest::newRow("infinite") << beyondADouble << "" << 32767 << "-32657";
    // Plus and minus infinity add up to no number at all, which counts as a total of 0.
    QTest::newRow("not a number") << beyondADouble << u'-' + beyondADouble << 0 << "110";
    QTest::newRow("an exponent is a letter") << "1e9" << "" << 1 << "109";
}

void TestSheet::totalAttributsStaysInSixteenBits()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, total);
    QFETCH(QString, points);
    RulesCharacter c;
    c.sheet.write(F::Vc, 1, first);
    c.sheet.write(F::Vc, 2, second);
    c.rules.calcule_points();
    QCOMPARE(int(c.rules.total_attributs), total);
    QCOMPARE(c.points(), points);
}

void TestSheet::finalValuesUntouchedWithoutValues()
{
    RulesCharacter c;
    c.chargeCosts(5, 0);
    // With row 1 empty the final values are not recalculated, yet the 10 in row 2 is still paid
    // for: 110 - 5 - 10 - 3 + 4 = 96.
    c.sheet.write(F::Vc, 2, QStringLiteral("10"));  // row 1 alone tells
    c.sheet.write(F::Vf, 2, QStringLiteral("old"));
    c.sheet.write(F::Cq, 1, QStringLiteral("3"));
    c.sheet.write(F::Cd, 1, QStringLiteral("-4"));
    c.rules.calcule_points();
    QCOMPARE(c.points(), QStringLiteral("96"));
    QCOMPARE(c.sheet.text(F::Vf, 2), QStringLiteral("old"));
}

void TestSheet::effaceValeurs()
{
    RulesCharacter c;
    c.rules.clique_option(6);
    c.rules.clique_option(14);
    const QStringList modifiers = c.modifiers();
    const QString points = c.points();
    // Makes sure there is a final value to erase, so the empty columns below prove something.
    QCOMPARE(c.sheet.text(F::Vf, 1), QStringLiteral("13"));

    c.rules.efface_valeurs();
    QCOMPARE(c.values(), repeated(QString(), 9));
    QCOMPARE(c.finals(), repeated(QString(), 9));
    QCOMPARE(c.modifiers(), modifiers);
    // The reset does not recalculate: the points stay as they were although the values they paid
    // for are gone.
    QCOMPARE(c.points(), points);
    QCOMPARE(c.rules.cout_profession(), 0);  // Cambrioleur costs nothing…
    c.rules.clique_option(15);
    c.rules.efface_valeurs();
    QCOMPARE(c.rules.cout_profession(), 10); // …Explorateur keeps its cost
    QCOMPARE(c.sheet.profession(), 15);
}

void TestSheet::effaceModificateurs()
{
    RulesCharacter c;
    c.rules.clique_option(8);
    c.rules.clique_option(14);
    const QStringList values = c.values();
    const QString points = c.points();
    QVERIFY(!c.finals().join(QString()).isEmpty());

    c.rules.efface_modificateurs();
    QCOMPARE(c.modifiers(), repeated(QString(), 9));
    // Emptying a modifier by itself would put the chosen value into the final column, as
    // modifierDisplayRule shows. The reset must therefore clear the final values as well, even
    // though the chosen ones stay.
    QCOMPARE(c.finals(), repeated(QString(), 9));
    QCOMPARE(c.values(), values);
    QCOMPARE(c.points(), points);
}

void TestSheet::annuleProfession()
{
    RulesCharacter c;
    c.rules.clique_option(5);
    c.rules.clique_option(17);
    const QString points = c.points();
    // Attached after both clicks, so the single signal expected below is the deselection of option
    // 17; the culture must not be announced again.
    QSignalSpy options(&c.sheet, &Sheet::optionSelectionChanged);

    c.rules.annule_profession();
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.sheet.culture(), 5);
    QCOMPARE(options.count(), 1);
    QCOMPARE(options[0][0].toInt(), 17);
    QCOMPARE(options[0][1].toBool(), false);
    QCOMPARE(c.values(), repeated(QString(), 9));
    QCOMPARE(c.finals(), repeated(QString(), 9));
    QCOMPARE(c.rules.cout_profession(), 0);
    QCOMPARE(c.rules.cout_race(), 5);
    QCOMPARE(c.modifiers()[0], QStringLiteral("+1"));
    // The profession's cost drops to 0, but the displayed points wait for the next calculation.
    QCOMPARE(c.points(), points);
}

void TestSheet::annuleRace()
{
    RulesCharacter c;
    c.rules.clique_option(7);
    c.rules.clique_option(26);
    c.advantage(1, QStringLiteral("4"), QStringLiteral("Ouïe fine"));
    c.disadvantage(2, QStringLiteral("-3"), QStringLiteral("Myope"));
    const QString points = c.points();
    QSignalSpy enabled(&c.sheet, &Sheet::optionEnabledChanged);

    c.rules.annule_race();
    QCOMPARE(c.sheet.culture(), 0);
    // Cancelling the race takes the profession with it, whereas annule_profession leaves the
    // culture alone.
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), repeated(QString(), 9));
    QCOMPARE(c.modifiers(), repeated(QString(), 9));
    QCOMPARE(c.finals(), repeated(QString(), 9));
    QCOMPARE(c.rules.cout_race(), 0);
    QCOMPARE(c.rules.cout_profession(), 0);
    QCOMPARE(c.points(), points);
    QCOMPARE(c.sheet.text(F::Qual, 1), QStringLiteral("Ouïe fine"));
    QCOMPARE(c.sheet.text(F::Cq, 1), QStringLiteral("4"));
    QCOMPARE(c.sheet.text(F::Def, 2), QStringLiteral("Myope"));
    QCOMPARE(c.sheet.text(F::Cd, 2), QStringLiteral("-3"));
    // Options 26 and 27 start closed and are open by now. The reset does not close them again, so
    // no signal comes and both stay available.
    QCOMPARE(enabled.count(), 0);
    QVERIFY(c.sheet.isOptionEnabled(26));
    QVERIFY(c.sheet.isOptionEnabled(27));
    QVERIFY(c.warner.warnings.isEmpty());
}

// Runs the tests with a QCoreApplication only, so no display is needed; a test that used widgets
// could not live here.
QTEST_GUILESS_MAIN(TestSheet)
#include "test_sheet.moc"
