// SPDX-License-Identifier: GPL-3.0-or-later
// The character file: every character a player builds saves and opens back
// as it was, through the rules, and saves again to the same bytes; a file
// no player could have made, or that is no character file at all, is
// refused whole with its reason.

#include "rules/characterfile.h"
#include "example_character_file.h"
#include "full_character.h"
#include "random_actions.h"
#include "recording_warner.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <vector>

using kel::Character;
using kel::CharacterRecord;
using kel::FileRefusal;
using kel::Sheet;
using F = Sheet::Field;
using Reason = FileRefusal::Reason;

// Checks that the character file loses nothing and lets nothing wrong through. Characters built
// through the rules go from a snapshot to a record to bytes; openRecord turns the bytes back into
// a snapshot that must equal the first and write the same bytes again. Refusals start instead from
// the bytes of an opening sheet with one piece of text swapped, and compare the reason and the
// warning number. The table functions feed both kinds of test, and a last test checks a record's
// texts before anything is written.
Q_DECLARE_METATYPE(FileRefusal::Reason)

namespace {

// A character built through the rules, as the window builds it.
struct Built {
    // Declared ahead of the character, which is constructed with it: members are initialised in
    // the order of declaration and destroyed in reverse, so the warner outlives its user.
    kel::test::RecordingWarner warner;
    Character c{warner};
    Built()
    {
        // The warner is given the sheet before charge runs, so that it is already in place for
        // whatever charge does.
        warner.watch(c.sheet());
        c.modcreat().charge();
    }
    // Fills slot k, counted from 1, then runs the check for its frame. The two writes come first,
    // so the check sees the whole slot. Tests that want a write without the check call
    // sheet().write themselves.
    void slot(F name, F cost, int k, const QString &n, const QString &co)
    {
        c.sheet().write(name, k, n);
        c.sheet().write(cost, k, co);
        // The cost field alone picks the check, so the name must belong to the same frame: Qual
        // goes with Cq, Def with Cd.
        if (cost == F::Cq)
            c.modcreat().verifie_avantage(k);
        else
            c.modcreat().verifie_desavantage(k);
    }
    // Every disadvantage slot holds a cost that gives nothing, so that no
    // free slot lends points while the character is opened.
    void noFreeDisadvantageSlot()
    {
        // Only slots whose cost is empty are written, so disadvantages placed earlier keep theirs.
        // The text "0" is not empty, and that is what makes the slot count as taken.
        for (int k = 1; k <= kel::disadvantageCount; ++k)
            if (c.sheet().text(F::Cd, k).isEmpty())
                slot(F::Def, F::Cd, k, QStringLiteral("rien"), QStringLiteral("0"));
    }
};

using Builder = std::function<void(Built &)>;

// Returns the steps that build each character, not the characters, so that every test row starts
// from a fresh sheet. The table function and the test each call this and meet by index, so the
// list must come out in the same order each time.
std::vector<std::pair<const char *, Builder>> characters()
{
    std::vector<std::pair<const char *, Builder>> list;
    list.emplace_back("opening sheet", [](Built &) {});
    // The culture is captured by value because the builder runs long after the loop variable is
    // gone.
    for (int culture = 1; culture <= 8; ++culture)
        list.emplace_back("a culture", [culture](Built &b) { b.c.modcreat().clique_option(culture); });
    list.emplace_back("elf minstrel, raised and lowered", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(7);
        m.clique_option(26);
        m.augmente_attribut(1);
        m.augmente_attribut(9);
        m.augmente_attribut(9);
    });
    list.emplace_back("elf guard, constitution at its minimum", [](Built &b) {
        auto &m = b.c.modcreat();
        // The culture has to come before the profession: with culture 1, profession 27 is refused
        // as closed, as the row "guard without the elves" shows.
        m.clique_option(7);
        m.clique_option(27);
        m.diminue_attribut(7);
        m.augmente_attribut(2);
    });
    list.emplace_back("acrobat, dexterity down to 8, agility up", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(20);
        // Under profession 20, rows 5 and 6 may not both be below 13. Row 5 can go down here
        // because row 6 keeps the rule; the next character does it the other way round.
        for (int i = 0; i < 5; ++i)
            m.diminue_attribut(5);
        m.augmente_attribut(6);
    });
    list.emplace_back("acrobat, agility down, dexterity up first", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(20);
        m.augmente_attribut(5);
        for (int i = 0; i < 4; ++i)
            m.diminue_attribut(6);
    });
    list.emplace_back("explorer, social status at its top", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(15);
        for (int i = 0; i < 5; ++i)
            m.augmente_attribut(9);
    });
    list.emplace_back("texts that begin with a byte-order mark", [](Built &b) {
        // At the very start of a file this character may be dropped as an encoding mark. Inside a
        // text it is content, and must come back even where it is the whole text, as in the
        // player's name below.
        const QString mark(QChar(0xfeff));
        b.c.modcreat().clique_option(16);
        b.slot(F::Qual, F::Cq, 2, mark + QStringLiteral("Ouïe fine"), QStringLiteral("2"));
        b.c.setIdentity({mark + QStringLiteral("Ysolde"), mark, mark + QStringLiteral("Née au nord")});
    });
    list.emplace_back("fractional, blank and wordy costs", [](Built &b) {
        b.c.modcreat().clique_option(16);
        // Costs are kept as the text that was typed, not as a figure, so "2.5", a blank, "abc" and
        // "12abc" must all come back letter for letter. A file that gives a cost as a JSON number
        // is refused.
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("Ouïe fine"), QStringLiteral("2.5"));
        b.slot(F::Qual, F::Cq, 3, QStringLiteral("Sans coût"), QString());
        b.slot(F::Qual, F::Cq, 4, QString(), QStringLiteral("abc"));
        b.slot(F::Def, F::Cd, 2, QStringLiteral("Boiteux"), QStringLiteral("-1.5"));
        b.slot(F::Def, F::Cd, 5, QStringLiteral("Têtu"), QStringLiteral("12abc"));
        b.c.sheet().write(F::Qual, 6, QStringLiteral("un nom seul"));
    });
    list.emplace_back("every slot full, a negative advantage", [](Built &b) {
        b.c.modcreat().clique_option(8);
        // Five times 10 is 50, exactly the limit: a file whose disadvantages come to 51 is refused
        // with warning 53.
        for (int k = 1; k <= 5; ++k)
            b.slot(F::Def, F::Cd, k, QStringLiteral("défaut %1").arg(k), QStringLiteral("-10"));
        b.c.modcreat().clique_option(25);
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("avantage 1"), QStringLiteral("-5"));
        // Five advantages at 6 make 30, and the -5 in slot 1 brings the sum to 25, well within the
        // limit of 50.
        for (int k = 2; k <= 6; ++k)
            b.slot(F::Qual, F::Cq, k, QStringLiteral("avantage %1").arg(k), QStringLiteral("6"));
    });
    list.emplace_back("below 0: a disadvantage that paid is emptied", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(25);
        b.slot(F::Def, F::Cd, 3, QStringLiteral("Dette"), QStringLiteral("20"));
        for (int i = 0; i < 2; ++i)
            m.augmente_attribut(1);
        b.slot(F::Qual, F::Cq, 2, QStringLiteral("Riche"), QStringLiteral("15"));
        // Emptying the name takes back points that are already spent. The next write puts a name
        // there with no cost beside it, so the replay must find its own way to a total below 0.
        b.c.sheet().write(F::Def, 3, QString());
        b.c.sheet().write(F::Def, 3, QStringLiteral("un autre nom"));
    });
    list.emplace_back("advantages over 50 once a negative cost is emptied", [](Built &b) {
        b.slot(F::Qual, F::Cq, 5, QStringLiteral("Dette de sang"), QStringLiteral("-12"));
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("Fortune"), QStringLiteral("40"));
        b.slot(F::Qual, F::Cq, 2, QStringLiteral("Renom"), QStringLiteral("22"));
        // While the negative cost stands, the sum is 40 + 22 - 12 = 50, just allowed. Without it
        // 62 remains, which opens only because a free advantage slot could have held such a cost;
        // with every slot taken, a sum over 50 is refused.
        b.c.sheet().write(F::Qual, 5, QString());
    });
    list.emplace_back("the full character of the sheet document", [](Built &b) {
        kel::test::fillFullCharacter(b.c.modcreat(), b.c.sheet());
    });
    list.emplace_back("long and odd identity", [](Built &b) {
        b.c.modcreat().clique_option(21);
        // The limit counts characters, not bytes: each é takes two bytes in UTF-8. The other two
        // texts bring quotes, a backslash, a character outside the first plane, markup, and line
        // ends and a tab that JSON must escape.
        b.c.setIdentity({QString(kel::longestText, QChar(u'é')),
                         QString::fromUtf8("\"Ø\\ \u2014 \U0001F409 <b>&amp;</b>"),
                         QStringLiteral("ligne 1\nligne 2\r\n\ttabulée")});
    });
    // Every disadvantage slot holds a cost: none is free to lend from.
    list.emplace_back("no free disadvantage slot: an acrobat down to 0 points", [](Built &b) {
        for (int k = 1; k <= 5; ++k)
            b.slot(F::Def, F::Cd, k, QStringLiteral("défaut %1").arg(k), QStringLiteral("-1"));
        b.c.modcreat().clique_option(20);
        for (int i = 0; i < 5; ++i)
            b.c.modcreat().diminue_attribut(6);
        // The cost is whatever the sheet shows as available at this moment, so the advantage
        // spends the character down to exactly 0 however many points the steps above gave.
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("Souplesse"), b.c.sheet().text(F::PointsDispo));
    });
    // Points a negative advantage gave, spent on values, then its name
    // emptied: far below 0, with every disadvantage slot taken.
    list.emplace_back("a large negative advantage emptied after raising values", [](Built &b) {
        auto &m = b.c.modcreat();
        for (int k = 1; k <= 5; ++k)
            b.slot(F::Def, F::Cd, k, QStringLiteral("défaut %1").arg(k), QStringLiteral("-1"));
        m.clique_option(15);
        b.slot(F::Qual, F::Cq, 2, QStringLiteral("Dette de sang"), QStringLiteral("-200"));
        // The loop has no other way out than the row reaching 14, the highest value the rules
        // take. The 200 points from the negative advantage must therefore cover every step.
        for (int row = 1; row <= 8; ++row)
            while (b.c.sheet().text(F::Vc, row).toInt() < 14)
                m.augmente_attribut(row);
        b.c.sheet().write(F::Qual, 2, QString());
    });
    // What a paste brings into a box: every kind of control character.
    list.emplace_back("control characters in every kind of text", [](Built &b) {
        // The literal is split after \x7f and \x0b because b and c are hexadecimal digits and
        // would be read as part of the escape. The null stands before a last z, so a text cut
        // short at the null would be noticed.
        const QString controls = QStringLiteral("a\x7f" "b\x0b" "c\x1b[31m\x01") + QChar(0x85)
                                 + QChar(0x9f) + QStringLiteral("\x08\x0c") + QChar(0) + u'z';
        b.slot(F::Qual, F::Cq, 1, controls, QStringLiteral("3\x7f"));
        b.slot(F::Def, F::Cd, 2, QStringLiteral("Peur\x1b"), QStringLiteral("-4\x0b"));
        b.c.setIdentity({controls, QStringLiteral("\x7f"), controls + u'\n' + controls});
    });
    // Every box as full as it holds, of what takes the most room in a file.
    list.emplace_back("the largest sheet the boxes hold", [](Built &b) {
        const QString full(kel::longestText, QChar(1));
        for (int k = 1; k <= kel::advantageCount; ++k)
            b.slot(F::Qual, F::Cq, k, full, full);
        for (int k = 1; k <= kel::disadvantageCount; ++k)
            b.slot(F::Def, F::Cd, k, full, full);
        b.c.setIdentity({full, full, QString(kel::longestNotes, QChar(1))});
    });
    list.emplace_back("pasted line ends in the boxes", [](Built &b) {
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("a\tb\nc"), QStringLiteral(" 7\n"));
    });
    // Characters that open back only when the replay takes its steps in
    // their order: each spends, at some step, points that only an earlier
    // step gives, with no free disadvantage slot to lend them.
    list.emplace_back("order: a disadvantage pays for the profession", [](Built &b) {
        auto &m = b.c.modcreat();
        m.clique_option(7);
        b.slot(F::Def, F::Cd, 1, QStringLiteral("Dette"), QStringLiteral("20"));
        m.clique_option(17);  // 2 points left: 18 short without the disadvantage
    });
    list.emplace_back("order: a negative advantage pays for steps up", [](Built &b) {
        auto &m = b.c.modcreat();
        b.noFreeDisadvantageSlot();
        m.clique_option(7);
        m.clique_option(20);  // 3 points left
        // The 3 points left and the 4 from this slot make 7, one for each of the seven steps up. A
        // replay that raised the values first would run out after three.
        b.slot(F::Qual, F::Cq, 2, QStringLiteral("Poisse"), QStringLiteral("-4"));
        for (int i = 0; i < 7; ++i)
            m.augmente_attribut(2 + i % 3);  // rows 2, 3 and 4 in turn
    });
    list.emplace_back("order: steps down pay for steps up", [](Built &b) {
        auto &m = b.c.modcreat();
        b.noFreeDisadvantageSlot();
        m.clique_option(7);
        m.clique_option(20);  // 3 points left
        for (int i = 0; i < 5; ++i)
            m.diminue_attribut(5);
        // Rows 9 and 2 go up four times each. The 3 points left and the 5 from the steps down make
        // exactly the 8 that this spends.
        for (int i = 0; i < 8; ++i)
            m.augmente_attribut(9 - (i % 2) * 7);  // rows 9 and 2 in turn
    });
    list.emplace_back("order: steps down pay for a costed advantage", [](Built &b) {
        auto &m = b.c.modcreat();
        b.noFreeDisadvantageSlot();
        m.clique_option(7);
        m.clique_option(20);  // 3 points left
        for (int i = 0; i < 5; ++i)
            m.diminue_attribut(5);  // 8 points
        // Spends all 8 points. Placed before the steps down, the advantage would find only 3 and
        // be 5 short.
        b.slot(F::Qual, F::Cq, 1, QStringLiteral("Souplesse"), QStringLiteral("8"));
    });
    return list;
}

// The bytes of a well-formed file of the opening sheet, with the first
// `from` in its text swapped for `to`.
QByteArray swapFirst(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    // Only the first match is swapped, unlike QByteArray's replace of one text by another, which
    // changes all of them. Slots share the same text, so this is how a test changes one slot
    // alone. A piece that is not in the file trips the assertion.
    const qsizetype at = bytes.indexOf(from);
    Q_ASSERT(at >= 0);
    return bytes.replace(at, from.size(), to);
}

QByteArray openingWith(const QByteArray &from, const QByteArray &to)
{
    const QByteArray bytes = kel::writeRecord(kel::recordOf(kel::newCharacter()));
    // An empty text is found at position 0, so without this case `to` would be put in front of the
    // file.
    return from.isEmpty() ? bytes : swapFirst(bytes, from, to);
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, so the two names must change together.
class TestCharacterFile : public QObject {
    Q_OBJECT
private slots:
    void everyBuiltCharacterOpensBackAsItWas_data();
    void everyBuiltCharacterOpensBackAsItWas();
    void randomPlayersSaveAndOpenBack_data();
    void randomPlayersSaveAndOpenBack();
    void theFileIsReadableAndHoldsNoDerivedFigure();
    void refusedFiles_data();
    void refusedFiles();
    void textsNoFileCanHoldAreFoundBeforeSaving();
};

void TestCharacterFile::everyBuiltCharacterOpensBackAsItWas_data()
{
    QTest::addColumn<int>("index");
    const auto list = characters();
    // The index goes into the row name because several characters share one, such as the eight
    // cultures, and it is all the test needs to fetch the builder again.
    for (std::size_t i = 0; i < list.size(); ++i)
        QTest::addRow("%zu %s", i, list[i].first) << int(i);
}

void TestCharacterFile::everyBuiltCharacterOpensBackAsItWas()
{
    QFETCH(int, index);
    Built b;
    characters()[std::size_t(index)].second(b);
    // A step the rules turned down would leave another character than the row names, and the round
    // trip would then prove nothing about the intended one.
    QVERIFY2(b.warner.warnings.isEmpty(), "the character must be one the rules accept");
    const Character::Snapshot saved = b.c.snapshot();
    const QByteArray bytes = kel::writeRecord(kel::recordOf(saved));

    const auto opened = kel::openRecord(bytes);
    const auto *refused = std::get_if<FileRefusal>(&opened);
    // The pointer is null when the file opens, so the details are read only on a refusal. A
    // failure here ends the test, which is what lets the next line take the snapshot without
    // asking.
    QVERIFY2(!refused, refused ? qPrintable(QStringLiteral("refused %1 %2 %3")
                                                .arg(int(refused->reason))
                                                .arg(refused->key)
                                                .arg(refused->warningNumber))
                               : "");
    const Character::Snapshot &back = std::get<Character::Snapshot>(opened);
    // Points and values are compared first because QCOMPARE prints both sides, while the whole
    // comparison below only says that something differs.
    QCOMPARE(back.sheet.points, saved.sheet.points);
    QCOMPARE(back.sheet.vf, saved.sheet.vf);
    QVERIFY(back == saved);
    QCOMPARE(kel::writeRecord(kel::recordOf(back)), bytes);
}

void TestCharacterFile::randomPlayersSaveAndOpenBack_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 200; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestCharacterFile::randomPlayersSaveAndOpenBack()
{
    QFETCH(quint32, seed);
    // The seed fixes the whole run of actions, so a failing row can be played again from its name.
    QRandomGenerator rng(seed);
    Built b;
    for (int i = 0; i < 120; ++i) {
        kel::test::randomAction(b.c, rng);
        // Checks after every eighth action: i = 7, 15 and so on up to 119, which is the last. That
        // makes 15 round trips for each seed, at stages from nearly empty to well filled.
        if (i % 8 != 7)
            continue;
        const Character::Snapshot saved = b.c.snapshot();
        const QByteArray bytes = kel::writeRecord(kel::recordOf(saved));
        const auto opened = kel::openRecord(bytes);
        const auto *back = std::get_if<Character::Snapshot>(&opened);
        QVERIFY2(back, qPrintable(QStringLiteral("action %1 refused:\n").arg(i)
                                  + QString::fromUtf8(bytes)));
        QVERIFY(*back == saved);
        QCOMPARE(kel::writeRecord(kel::recordOf(*back)), bytes);
    }
}

void TestCharacterFile::theFileIsReadableAndHoldsNoDerivedFigure()
{
    Built b;
    kel::test::fillFullCharacter(b.c.modcreat(), b.c.sheet());
    b.c.setIdentity({QStringLiteral("Ysolde"), QStringLiteral("Camille"), QStringLiteral("Née\nau nord")});
    const QByteArray bytes = kel::writeRecord(kel::recordOf(b.c.snapshot()));
    // Comparing the whole file pins the layout, the order of keys and the escapes, and would show
    // any added figure. A deliberate change to what writeRecord puts out needs the example changed
    // with it.
    QCOMPARE(bytes, kel::test::exampleCharacterFile);
}

void TestCharacterFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Reason>("raison");
    // The warning number expected with a rule refusal, and 0 with any other reason. Where the
    // reason is Reason(-1) the row is a control that must open, and this column holds the points
    // it must show instead.
    QTest::addColumn<int>("warning");

    const auto row = [](const char *name, const QByteArray &bytes, Reason r, int w = 0) {
        QTest::newRow(name) << bytes << r << w;
    };
    // 1 << 20 is 1,048,576 bytes, the whole limit in the notes alone, so the rest of the file
    // takes it over.
    row("over 1 MiB", openingWith("\"notes\": \"\"", "\"notes\": \"" + QByteArray(1 << 20, 'a') + "\""),
        Reason::TooLarge);
    row("not UTF-8", openingWith("\"character\": \"\"", "\"character\": \"\xE9t\xE9\""),
        Reason::NotUtf8);
    row("not JSON", "culture=6\n", Reason::NotJson);
    row("cut short", openingWith({}, {}).left(60), Reason::NotJson);
    row("empty", QByteArray(), Reason::NotJson);
    row("an array", "[1, 2]", Reason::OtherFormat);
    row("another format", openingWith("kelvandor-character", "other-sheet"), Reason::OtherFormat);
    row("newer version", openingWith("\"version\": 1", "\"version\": 2"), Reason::NewerVersion);
    row("version as text", openingWith("\"version\": 1", "\"version\": \"1\""),
        Reason::BadEntry);
    row("culture as text", openingWith("\"culture\": 1", "\"culture\": \"1\""),
        Reason::BadEntry);
    row("huge culture", openingWith("\"culture\": 1", "\"culture\": 1e300"), Reason::BadEntry);
    row("fractional culture", openingWith("\"culture\": 1", "\"culture\": 1.5"),
        Reason::BadEntry);
    // The largest double is about 1.8e308, so 1e999 is no number the reader can hold and fails as
    // JSON. The 1e300 above is still a number, and fails only as an entry.
    row("number past a double", openingWith("\"culture\": 1", "\"culture\": 1e999"),
        Reason::NotJson);
    row("duplicate key", openingWith("\"culture\": 1,", "\"culture\": 1, \"culture\": 2,"),
        Reason::BadEntry);
    row("duplicate key, escaped", openingWith("\"culture\": 1,", "\"culture\": 1, \"cultur\\u0065\": 2,"),
        Reason::BadEntry);
    row("missing key", openingWith("\"profession\": null,", ""), Reason::BadEntry);
    row("unknown key", openingWith("\"profession\": null,", "\"profession\": null, \"points\": 110,"),
        Reason::BadEntry);
    row("five advantage slots", openingWith("    {\"name\": \"\", \"cost\": \"\"},\n", ""),
        Reason::BadEntry);
    row("cost as a number", openingWith("\"cost\": \"\"}", "\"cost\": 3}"), Reason::BadEntry);
    // A control character is kept as an escape; one raw in a string is a
    // fault of the file, which the JSON classes would take without a word.
    row("raw control character", openingWith("\"player\": \"\"", "\"player\": \"a\x1b" "b\""),
        Reason::NotJson);
    // JSON forbids only characters below U+0020 raw in a string, so DEL and the C1 range (here
    // U+0085, bytes C2 85) are valid JSON and need a check of their own, hence a different reason
    // from the row above.
    row("raw DEL", openingWith("\"name\": \"\"", "\"name\": \"a\x7f" "b\""),
        Reason::ControlCharacter);
    row("raw C1 control", openingWith("\"notes\": \"\"", "\"notes\": \"a\xc2\x85" "b\""),
        Reason::ControlCharacter);
    row("control: control characters as escapes",
        openingWith("\"player\": \"\"", "\"player\": \"a\\u001b\\u007f\\u0085\\u0000b\""), Reason(-1), 110);
    row("lone surrogate", openingWith("\"player\": \"\"", "\"player\": \"\\ud800\""),
        Reason::ControlCharacter);
    row("text too long", openingWith("\"player\": \"\"", "\"player\": \"" + QByteArray(kel::longestText + 1, 'x') + "\""),
        Reason::TextTooLong);
    row("unknown culture", openingWith("\"culture\": 1", "\"culture\": 9"), Reason::UnknownOption);
    row("unknown profession", openingWith("\"profession\": null", "\"profession\": 13"),
        Reason::UnknownOption);
    row("no culture", openingWith("\"culture\": 1", "\"culture\": null"), Reason::Unreachable);
    row("profession without values",
        openingWith("\"profession\": null", "\"profession\": 14"), Reason::Unreachable);
    row("values without profession",
        openingWith("\"values\": null", "\"values\": [12, 8, 8, 8, 13, 12, 8, 8, 1]"),
        Reason::Unreachable);
    // The culture stays at 1, and the values are filled in so that the file is not refused earlier
    // for a profession without values.
    const QByteArray guard = openingWith("\"profession\": null", "\"profession\": 27")
                                 .replace("\"values\": null", "\"values\": [8, 8, 8, 8, 8, 13, 13, 8, 1]");
    row("guard without the elves", guard, Reason::ClosedProfession);
    row("value above 14",
        openingWith("\"profession\": null", "\"profession\": 14")
            .replace("\"values\": null", "\"values\": [15, 8, 8, 8, 13, 12, 8, 8, 1]"),
        Reason::RuleRefused, 54);
    row("value below its minimum",
        openingWith("\"profession\": null", "\"profession\": 14")
            .replace("\"values\": null", "\"values\": [11, 8, 8, 8, 13, 12, 8, 8, 1]"),
        Reason::RuleRefused, 54);
    // 2000000000 still fits a 32-bit int, so it passes as an entry and is left to the rules. A
    // replay that climbed to it one step at a time would take two thousand million steps.
    row("huge value",
        openingWith("\"profession\": null", "\"profession\": 14")
            .replace("\"values\": null", "\"values\": [2000000000, 8, 8, 8, 13, 12, 8, 8, 1]"),
        Reason::RuleRefused, 54);
    row("acrobat with both below 13",
        openingWith("\"profession\": null", "\"profession\": 20")
            .replace("\"values\": null", "\"values\": [11, 8, 8, 12, 12, 12, 8, 8, 1]"),
        Reason::RuleRefused, 55);
    // With every advantage slot holding a cost, no negative cost can have
    // been emptied on the way: the sum is over its limit.
    QByteArray fullSlots = openingWith("\"cost\": \"\"}", "\"cost\": \"51\"}");
    // Each pass finds the next slot still empty, since a filled one no longer matches. With the
    // first swap that makes six, all the advantage slots, and the sum is 51 + 5 × 0 = 51.
    for (int k = 2; k <= 6; ++k)
        fullSlots = swapFirst(fullSlots, "\"cost\": \"\"}", "\"cost\": \"0\"}");
    row("advantage sum over 50", fullSlots, Reason::RuleRefused, 52);
    row("disadvantage sum over 50",
        openingWith("  \"disadvantages\": [\n    {\"name\": \"\", \"cost\": \"\"}",
                    "  \"disadvantages\": [\n    {\"name\": \"\", \"cost\": \"-51\"}"),
        Reason::RuleRefused, 53);
    // Below 0 with a cost in every slot of both frames: no emptied cost,
    // however large, can have paid for it.
    row("overdrawn with no slot free",
        openingWith("\"profession\": null", "\"profession\": 25")
            .replace("\"values\": null", "\"values\": [14, 14, 14, 14, 14, 14, 14, 14, 12]")
            .replace("{\"name\": \"\", \"cost\": \"\"}", "{\"name\": \"x\", \"cost\": \"1\"}"),
        Reason::RuleRefused, 51);
    // Reached by a player whose culture a large advantage, paid for by a
    // negative one since emptied, left without the points for it.
    row("control: no culture, refused for the points",
        swapFirst(openingWith("\"culture\": 1", "\"culture\": null"),
                  "\"cost\": \"\"}", "\"cost\": \"100\"}"),
        Reason(-1), 10);
    // Reached by a player who typed a large negative advantage, spent its
    // points on the values and a costed advantage, and emptied its name.
    row("control: overdrawn further than a disadvantage lends",
        swapFirst(openingWith("\"profession\": null", "\"profession\": 25")
                      .replace("\"values\": null", "\"values\": [14, 14, 14, 14, 14, 14, 14, 14, 12]"),
                  "\"cost\": \"\"}", "\"cost\": \"50\"}"),
        Reason(-1), -84);
    // Reached by a player who took 50 points from a disadvantage, spent
    // them, and emptied its name: 34 below 0.
    row("control: overdrawn as far as a player can",
        openingWith("\"profession\": null", "\"profession\": 25")
            .replace("\"values\": null", "\"values\": [14, 14, 14, 14, 14, 14, 14, 14, 12]"),
        Reason(-1), -34);
}

void TestCharacterFile::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Reason, raison);
    QFETCH(int, warning);
    const auto opened = kel::openRecord(bytes);
    const auto *refused = std::get_if<FileRefusal>(&opened);
    // Controls differ from refused rows in a detail only, so they show that the refusals come from
    // that detail and not from a reader that turns down too much.
    if (raison == Reason(-1)) {
        const auto *back = std::get_if<Character::Snapshot>(&opened);
        QVERIFY(back);
        // A control opens, to the points it holds.
        QCOMPARE(back->sheet.points, QString::number(warning));
        return;
    }
    QVERIFY(refused);
    QCOMPARE(refused->reason, raison);
    QCOMPARE(refused->warningNumber, warning);
}

void TestCharacterFile::textsNoFileCanHoldAreFoundBeforeSaving()
{
    CharacterRecord f = kel::recordOf(kel::newCharacter());
    // An empty result means every text can be saved; otherwise it holds the first refusal, with
    // the key of the text at fault.
    QVERIFY(!kel::checkTexts(f));
    // Control characters are kept, as escapes.
    f.def[3] = QStringLiteral("a\x01\x0b\x7fz") + QChar(0x85);
    QVERIFY(!kel::checkTexts(f));
    // Half a surrogate pair is no character a file can hold.
    f.def[3] = QStringLiteral("a") + QChar(0xd800) + QStringLiteral("z");
    std::optional<FileRefusal> r = kel::checkTexts(f);
    QVERIFY(r);
    QCOMPARE(r->reason, Reason::ControlCharacter);
    // Keys count slots from 1 while the record's array counts from 0, so def[3] is reported as
    // slot 4.
    QCOMPARE(r->key, QStringLiteral("disadvantages[4].name"));
    // Longer than its box: the notes hold more than the other texts.
    f.def[3].clear();
    // The bad name was cleared first so that the notes are the only text left to report. Exactly
    // the longest length passes, and the one character added below is what tips it over.
    f.identity.notes = QString(kel::longestNotes, u'n');
    QVERIFY(!kel::checkTexts(f));
    f.identity.notes += u'n';
    r = kel::checkTexts(f);
    QVERIFY(r);
    QCOMPARE(r->reason, Reason::TextTooLong);
    QCOMPARE(r->key, QStringLiteral("identity.notes"));
}

// Runs the tests without a GUI application, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCharacterFile)
#include "test_character_file.moc"
