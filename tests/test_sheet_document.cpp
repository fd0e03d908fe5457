// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as a document to take to the table: what it lists, in which
// order, with which headings, and its plain-text form.

#include "full_character.h"
#include "rules_fixture.h"
#include "rules/sheetdocument.h"
#include "rules/sheettext.h"

#include <QSignalSpy>
#include <QTest>

using namespace kel;
using namespace kel::test;
using F = Sheet::Field;

namespace {

// Every caption names what it was asked for, in brackets, so a test can see
// where each heading was taken from.
class NamedCaptions : public SheetCaptions {
public:
    QString title() const override { return QStringLiteral("[title]"); }
    QString heading(Heading h) const override
    {
        // The table is indexed by the heading's integer value, so its eleven strings must stand in
        // the order of the enumerators: value 0 gives "[culture]", value 10 "[points]". A heading
        // added to the enum needs its name here at the same position, or the lookup shifts or
        // reads past the end.
        static const char *const names[] = {
            "culture", "profession", "attributes", "chosen", "modifier", "final",
            "advantages", "advantage cost", "disadvantages", "disadvantage cost", "points",
        };
        return u'[' + QString::fromLatin1(names[int(h)]) + u']';
    }
    // The row number is passed through as received, so the tests see that rows are asked for from
    // 1 and not from 0.
    QString attributeName(int row) const override { return QStringLiteral("[row %1]").arg(row); }
    QString optionLabel(int option) const override
    {
        // Shows the option number itself, so a test can tell which option composeSheet looked up
        // without depending on any translated label.
        return QStringLiteral("[option %1]").arg(option);
    }
};

void makeFullCharacter(RulesCharacter &c) { fillFullCharacter(c.rules, c.sheet); }

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test of its own: it fills the table for the test of the same name, which then runs once
// for each row. Every test builds its own character, sheet or document, so none depends on what
// another left behind.
class TestSheetDocument : public QObject {
    Q_OBJECT
private slots:
    void fullCharacter();
    void freshSheet();
    void slotsListedWhenNameOrCostFilled_data();
    void slotsListedWhenNameOrCostFilled();
    void nothingSelected();
    void composingChangesNothing();
    void plainText();
    void plainTextOfAFreshSheet();
    void plainTextItems_data();
    void plainTextItems();
    void notesKeepTheirBlankLines_data();
    void notesKeepTheirBlankLines();
    void typographyOfADamagedCatalogue_data();
    void typographyOfADamagedCatalogue();
};

void TestSheetDocument::fullCharacter()
{
    RulesCharacter c;
    makeFullCharacter(c);
    // A warning while the character was being filled in would mean the figures below are compared
    // with a different character, so this is checked before composing.
    QVERIFY(c.warner.warnings.isEmpty());
    const SheetDocument d = composeSheet(c.sheet, NamedCaptions());

    QCOMPARE(d.title, QStringLiteral("[title]"));
    QCOMPARE(d.culture.caption, QStringLiteral("[culture]"));
    QCOMPARE(d.culture.value, QStringLiteral("[option 6]"));
    QCOMPARE(d.profession.caption, QStringLiteral("[profession]"));
    QCOMPARE(d.profession.value, QStringLiteral("[option 15]"));

    QCOMPARE(d.attributesCaption, QStringLiteral("[attributes]"));
    QCOMPARE(d.chosenHeading, QStringLiteral("[chosen]"));
    QCOMPARE(d.modifierHeading, QStringLiteral("[modifier]"));
    QCOMPARE(d.finalHeading, QStringLiteral("[final]"));
    // The three lists run in parallel, one entry for each attribute row. Row 1 has 13 with +1 and
    // ends at 14, row 7 has 8 with +1 and ends at 9. A row without a modifier holds an empty text,
    // not "+0", and its final value equals the chosen one.
    const QStringList chosen{"13", "12", "12", "8", "8", "8", "8", "8", "7"};
    const QStringList modifier{"+1", "", "", "", "", "", "+1", "+1", ""};
    const QStringList finals{"14", "12", "12", "8", "8", "8", "9", "9", "7"};
    for (int i = 0; i < 9; ++i) {
        const SheetDocument::Attribute &a = d.attributes[std::size_t(i)];
        // The array counts from 0 and the captions from 1, so attributes[0] must carry "[row 1]".
        QCOMPARE(a.name, QStringLiteral("[row %1]").arg(i + 1));
        QCOMPARE(a.chosen, chosen[i]);
        QCOMPARE(a.modifier, modifier[i]);
        QCOMPARE(a.finalValue, finals[i]);
    }

    QCOMPARE(d.advantages.caption, QStringLiteral("[advantages]"));
    QCOMPARE(d.advantages.costHeading, QStringLiteral("[advantage cost]"));
    // The size is compared before the entries are indexed: a failed QCOMPARE leaves the test
    // function, so the lines below never read past the end of a short list.
    QCOMPARE(d.advantages.entries.size(), 2);
    QCOMPARE(d.advantages.entries[0].name, QStringLiteral("Vision nocturne"));
    QCOMPARE(d.advantages.entries[0].cost, QStringLiteral("3"));
    QCOMPARE(d.advantages.entries[1].name, QStringLiteral("Ami fidèle"));
    QCOMPARE(d.advantages.entries[1].cost, QStringLiteral("2"));
    QCOMPARE(d.disadvantages.caption, QStringLiteral("[disadvantages]"));
    QCOMPARE(d.disadvantages.costHeading, QStringLiteral("[disadvantage cost]"));
    QCOMPARE(d.disadvantages.entries.size(), 1);
    QCOMPARE(d.disadvantages.entries[0].name, QStringLiteral("Peur du noir"));
    // A disadvantage keeps its minus sign in the document. Taking away -4 is what gives the + 4 in
    // the sum below.
    QCOMPARE(d.disadvantages.entries[0].cost, QStringLiteral("-4"));

    QCOMPARE(d.pointsCaption, QStringLiteral("[points]"));
    // 110 - 10 - 10 - 82 - 2 - 3 - 2 + 4
    QCOMPARE(d.points, QStringLiteral("5"));
    // The literal pins the figure; this line also ties it to the character, so the document cannot
    // show other points than the character reports.
    QCOMPARE(d.points, c.points());
}

void TestSheetDocument::freshSheet()
{
    RulesCharacter c;
    const SheetDocument d = composeSheet(c.sheet, NamedCaptions());
    QCOMPARE(d.culture.value, QStringLiteral("[option 1]"));  // selected at design
    QCOMPARE(d.profession.value, SheetDocument::none());
    for (const SheetDocument::Attribute &a : d.attributes) {
        // The names are present even when nothing has been entered, while all three value columns
        // stay empty texts rather than zeros.
        QVERIFY(!a.name.isEmpty());
        QVERIFY(a.chosen.isEmpty() && a.modifier.isEmpty() && a.finalValue.isEmpty());
    }
    QVERIFY(d.advantages.entries.isEmpty());
    QVERIFY(d.disadvantages.entries.isEmpty());
    // The same 110 from which the sum in fullCharacter starts: the culture selected at design has
    // cost nothing here.
    QCOMPARE(d.points, QStringLiteral("110"));
}

void TestSheetDocument::slotsListedWhenNameOrCostFilled_data()
{
    // The first two columns are written into the slot, the last two are what the document must
    // show. When listed is false the shown texts are not compared, because there is no entry to
    // hold them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownCost");
    QTest::newRow("both") << "Richesse" << "5" << true << "Richesse" << "5";
    QTest::newRow("a name alone") << "Richesse" << "" << true << "Richesse" << "";
    QTest::newRow("a cost alone") << "" << "5" << true << "" << "5";
    QTest::newRow("neither") << "" << "" << false << "" << "";
    // One field stays on one line of the page and of the text.
    QTest::newRow("blanks and line breaks")
        << "  Vision\tde\nnuit  " << " 5\r\n" << true << "Vision de nuit" << "5";
    // A slot that shows nothing is not listed: it would be an empty line.
    QTest::newRow("blanks alone") << " \t " << "  " << false << "" << "";
}

void TestSheetDocument::slotsListedWhenNameOrCostFilled()
{
    QFETCH(QString, name);
    QFETCH(QString, cost);
    QFETCH(bool, listed);
    QFETCH(QString, shownName);
    QFETCH(QString, shownCost);
    // Written straight into the model, as no rule would: the document lists
    // whatever the slots hold.
    for (auto [nameField, costField, row] : {std::tuple{F::Qual, F::Cq, 6}, {F::Def, F::Cd, 3}}) {
        // A new sheet for each pass, so that what the advantages pass wrote cannot turn up in the
        // disadvantages pass.
        Sheet sheet;
        // Each list gets a filled first slot as a landmark. The slot under test is row 6 or row 3,
        // so finding it as entries[1] shows that the empty slots between are skipped and that the
        // order of the rows is kept.
        sheet.write(F::Qual, 1, QStringLiteral("before"));
        sheet.write(F::Def, 1, QStringLiteral("before"));
        sheet.write(nameField, row, name);
        sheet.write(costField, row, cost);
        const SheetDocument d = composeSheet(sheet, NamedCaptions());
        // Both branches are members of d, so this is a reference into the document and not a copy;
        // it is valid only as long as d is.
        const SheetDocument::List &l = nameField == F::Qual ? d.advantages : d.disadvantages;
        // One entry means that only the landmark was listed. The second entry may be read only
        // when listed is true.
        QCOMPARE(l.entries.size(), listed ? 2 : 1);
        QCOMPARE(l.entries[0].name, QStringLiteral("before"));
        if (listed) {
            QCOMPARE(l.entries[1].name, shownName);
            QCOMPARE(l.entries[1].cost, shownCost);
        }
    }
}

void TestSheetDocument::nothingSelected()
{
    RulesCharacter c;
    // A fresh sheet has a culture but no profession. The click gives annule_profession a selection
    // to take back, so both values are tested after being cleared.
    c.rules.clique_option(15);
    c.rules.annule_race();
    c.rules.annule_profession();
    // The number 0 stands for no selection. It is checked on the sheet first, so that a failure
    // further down points at the composing and not at the rules.
    QCOMPARE(c.sheet.culture(), 0);
    QCOMPARE(c.sheet.profession(), 0);
    const SheetDocument d = composeSheet(c.sheet, NamedCaptions());
    QCOMPARE(d.culture.caption, QStringLiteral("[culture]"));
    // With nothing selected no label may be looked up: asking the captions for option 0 would show
    // "[option 0]" here.
    QCOMPARE(d.culture.value, SheetDocument::none());
    QCOMPARE(d.profession.value, SheetDocument::none());
}

void TestSheetDocument::composingChangesNothing()
{
    RulesCharacter c;
    makeFullCharacter(c);
    const QStringList before = c.state();
    // The spies are connected after the character is filled in, so they count only what composing
    // emits.
    QSignalSpy texts(&c.sheet, &Sheet::textChanged);
    QSignalSpy options(&c.sheet, &Sheet::optionSelectionChanged);
    QSignalSpy enabled(&c.sheet, &Sheet::optionEnabledChanged);
    // Composed twice with the results dropped, so that a change made only by a repeated call would
    // show as well.
    composeSheet(c.sheet, NamedCaptions());
    composeSheet(c.sheet, NamedCaptions());
    QCOMPARE(texts.size(), 0);
    QCOMPARE(options.size(), 0);
    QCOMPARE(enabled.size(), 0);
    // The spies and the state complete each other: a value changed and put back shows only in the
    // signals, a change made without a signal only in the state.
    QCOMPARE(c.state(), before);
    QVERIFY(c.warner.warnings.isEmpty());
}

void TestSheetDocument::plainText()
{
    // The document is built by hand, so this test depends on sheetText and addTypography but not
    // on composeSheet or the rules.
    SheetDocument d;
    d.title = QStringLiteral("Kelvandor");
    d.culture = {QStringLiteral("Race et Culture"), QStringLiteral("Hrossvik")};
    d.profession = {QStringLiteral("Profession"), QStringLiteral("Explorateur")};
    d.attributesCaption = QStringLiteral("Attributs");
    d.chosenHeading = QStringLiteral("Valeur choisie");
    d.modifierHeading = QStringLiteral("Modificateur");
    d.finalHeading = QStringLiteral("Valeur finale");
    // These are plain char literals with accents, which is why they are read with fromUtf8 below;
    // fromLatin1 would garble names such as "Dextérité".
    const char *names[] = {"Courage",  "Intelligence", "Intuition", "Charisme",     "Dextérité",
                           "Agilité", "Constitution", "Force",     "Niveau social"};
    // Only the first row has a modifier and so prints "8 (+1) = 9". The others have a final value
    // too, but without a modifier the text shows the chosen value alone.
    for (int i = 0; i < 9; ++i)
        d.attributes[std::size_t(i)] = {QString::fromUtf8(names[i]), QStringLiteral("8"),
                                        i == 0 ? QStringLiteral("+1") : QString(),
                                        i == 0 ? QStringLiteral("9") : QStringLiteral("8")};
    // Chosen and final value are changed together, as the row has no modifier to account for a
    // difference.
    d.attributes[8].chosen = QStringLiteral("12");
    d.attributes[8].finalValue = QStringLiteral("12");
    d.advantages = {QStringLiteral("Avantages"), QStringLiteral("Coût"),
                    {{QStringLiteral("Vision nocturne"), QStringLiteral("3")},
                     {QStringLiteral("Ami"), QStringLiteral("12")}}};
    d.disadvantages = {QStringLiteral("Désavantages"), QStringLiteral("Coût"), {}};
    // This caption brings its own colon, so the label pattern must not be applied to it, or the
    // line would have two.
    d.pointsCaption = QStringLiteral("Points de génération disponibles :");
    d.points = QStringLiteral("5");

    // The French typography, from its catalogue entries.
    addTypography(d, QStringLiteral("%1 : %2"), QStringLiteral("Page %1 sur %2"));

    // One line for each item, the label before its value in the language's
    // typography, nothing to line up; a caption that ends with its colon
    // takes its value after a blank; a list without entries shows the dash.
    const QString expected = QString::fromUtf8(
        "Kelvandor\n"
        "\n"
        "Race et Culture : Hrossvik\n"
        "Profession : Explorateur\n"
        "\n"
        "Attributs\n"
        "Courage : 8 (+1) = 9\n"
        "Intelligence : 8\n"
        "Intuition : 8\n"
        "Charisme : 8\n"
        "Dextérité : 8\n"
        "Agilité : 8\n"
        "Constitution : 8\n"
        "Force : 8\n"
        "Niveau social : 12\n"
        "\n"
        "Avantages\n"
        "Vision nocturne : 3\n"
        "Ami : 12\n"
        "\n"
        "Désavantages\n"
        "—\n"
        "\n"
        "Points de génération disponibles : 5\n");
    QCOMPARE(sheetText(d), expected);
}

void TestSheetDocument::plainTextOfAFreshSheet()
{
    RulesCharacter c;
    // No typography is added here, so the lines use the document's default form, "[points]: 110"
    // with no blank before the colon.
    const QString text = sheetText(composeSheet(c.sheet, NamedCaptions()));
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("[title]"));
    QVERIFY(text.endsWith(QStringLiteral("[points]: 110\n")));
    // A label without a value must not leave its separator behind. The text ends with a line
    // break, so the last element of the split is empty, which passes.
    for (const QString &line : lines)
        QVERIFY2(!line.endsWith(u' '), qPrintable(line));
    // The attribute rows hold their names alone.
    for (int row = 1; row <= 9; ++row)
        QVERIFY2(lines.contains(QStringLiteral("[row %1]").arg(row)),
                 qPrintable(QString::number(row)));
    QVERIFY(lines.contains(QStringLiteral("[profession]: ") + SheetDocument::none()));
    // This counts whole lines that are nothing but the dash, one for each of the two empty lists.
    // The profession's dash shares a line with its caption and is not counted.
    QCOMPARE(lines.count(SheetDocument::none()), 2);
}

void TestSheetDocument::plainTextItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("line");
    QTest::newRow("both") << "Richesse" << "5" << "Richesse : 5";
    QTest::newRow("a name alone") << "Richesse" << "" << "Richesse";
    QTest::newRow("a cost alone") << "" << "5" << "— : 5";
    // Texts as typed, whatever they hold: a pattern's marker is no marker.
    QTest::newRow("a name holding a marker") << "Vue %2 %1" << "3 %1" << "Vue %2 %1 : 3 %1";
    // The name has no place to break and still comes out on one line: the text neither wraps nor
    // shortens.
    QTest::newRow("a long name") << QString(300, u'm') << "2" << QString(300, u'm') + " : 2";
}

// Each entry of a list on a line of its own, as long as it needs.
void TestSheetDocument::plainTextItems()
{
    QFETCH(QString, name);
    QFETCH(QString, cost);
    QFETCH(QString, line);
    RulesCharacter c;
    // Written past the rules into an otherwise empty list, so the entry is the only one and its
    // line directly follows the heading, as the checks below expect.
    c.sheet.write(F::Qual, 2, name);
    c.sheet.write(F::Cq, 2, cost);
    c.sheet.write(F::Def, 5, name);
    c.sheet.write(F::Cd, 5, cost);
    SheetDocument d = composeSheet(c.sheet, NamedCaptions());
    addTypography(d, QStringLiteral("%1 : %2"), QStringLiteral("%1/%2"));
    const QString text = sheetText(d);
    // The line is joined with + and not put in through arg(), since some rows hold "%1" and "%2"
    // themselves. The line breaks on both sides make sure that the whole line is matched.
    QVERIFY2(text.contains(QStringLiteral("[advantages]\n") + line + u'\n'), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("[disadvantages]\n") + line + u'\n'), qPrintable(text));
}

void TestSheetDocument::notesKeepTheirBlankLines_data()
{
    QTest::addColumn<QString>("notes");
    // One element for each line shown, with an empty text for a blank line that is kept.
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << "Née au nord" << QStringList{"Née au nord"};
    QTest::newRow("a blank line between")
        << "Née\n\nau nord" << QStringList{"Née", "", "au nord"};
    QTest::newRow("blank lines around, dropped")
        << "\n \nNée\n\n\nau nord\n\t\n" << QStringList{"Née", "", "", "au nord"};
    // Each "\r\n" counts as one line end, so the two in the middle give one blank line and no
    // stray carriage return.
    QTest::newRow("line ends of another system") << "Née\r\n\r\nau\r\n" << QStringList{"Née", "", "au"};
    // Nothing is left once the blank lines are dropped, so the list is empty and the text must
    // leave out the heading too.
    QTest::newRow("blanks alone") << "\n  \n\n" << QStringList{};
}

// The page and the copy show the notes' blank lines between their lines,
// none before the first or after the last.
void TestSheetDocument::notesKeepTheirBlankLines()
{
    QFETCH(QString, notes);
    QFETCH(QStringList, lines);
    RulesCharacter c;
    SheetDocument d = composeSheet(c.sheet, NamedCaptions());
    addIdentity(d, {QString(), QString(), notes, QStringLiteral("[player]"),
                        QStringLiteral("[notes]")});
    QCOMPARE(d.notes, lines);
    // Notes close the text: after a blank line come the heading, the lines and a final line break.
    const QString text = sheetText(d);
    if (lines.isEmpty())
        QVERIFY(!text.contains(QStringLiteral("[notes]")));
    else
        QVERIFY(text.endsWith(QStringLiteral("\n\n[notes]\n") + lines.join(u'\n') + u'\n'));
}

void TestSheetDocument::typographyOfADamagedCatalogue_data()
{
    // The first two columns are the catalogue's patterns; the others are the culture line of a
    // fresh sheet and page 2 of 3 as they must come out.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("number");
    QTest::newRow("French") << "%1 : %2" << "Page %1 sur %2" << "[culture] : [option 1]"
                            << "Page 2 sur 3";
    QTest::newRow("German") << "%1: %2" << "Seite %1 von %2" << "[culture]: [option 1]"
                            << "Seite 2 von 3";
    // A catalogue without the entries gives "Mess N°"; one with half a
    // pattern would drop the value or the number of pages.
    QTest::newRow("entries missing") << "Mess N° 121" << "Mess N° 122"
                                     << "[culture]: [option 1]" << "2 / 3";
    // "%1 :" has no place for the value and "Page %1" none for the total, so both give way to the
    // same defaults as missing entries.
    QTest::newRow("half a pattern") << "%1 :" << "Page %1" << "[culture]: [option 1]" << "2 / 3";
}

void TestSheetDocument::typographyOfADamagedCatalogue()
{
    QFETCH(QString, label);
    QFETCH(QString, page);
    QFETCH(QString, line);
    QFETCH(QString, number);
    RulesCharacter c;
    SheetDocument d = composeSheet(c.sheet, NamedCaptions());
    addTypography(d, label, page);
    // The text is split so that the line has to match as a whole; a blank too many around the
    // colon fails.
    QVERIFY2(sheetText(d).split(u'\n').contains(line), qPrintable(sheetText(d)));
    // The page number is asked of the document directly, since the plain text has no pages to
    // number.
    QCOMPARE(d.pageNumber(2, 3), number);
}

// The guiless main creates a QCoreApplication, so the tests run without a display and must not use
// widgets.
QTEST_GUILESS_MAIN(TestSheetDocument)
#include "test_sheet_document.moc"
