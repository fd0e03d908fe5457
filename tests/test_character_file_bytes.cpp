// SPDX-License-Identifier: GPL-3.0-or-later
// A character file as bytes on disk, opened as the program opens a file and,
// when accepted, saved again as the program saves one: which bytes open,
// which are refused and for what reason, and which bytes the save writes.
// A file in the program's own layout saves back to the same bytes; one in
// another layout (a byte-order mark, CR LF, compact, keys in another order,
// escapes) saves in the program's layout; a number or a string spelt in any
// way but the one is refused, as is a text whose shape no character file
// has, however it is built to cost the reader.

#include "example_character_file.h"

#include "rules/characterfile.h"
#include "windows/files/characterio.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's own layout, as the README shows it.
const QByteArray &ownLayout = kel::test::exampleCharacterFile;

QByteArray swapped(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = bytes.indexOf(from);
    Q_ASSERT(at >= 0);
    return bytes.replace(at, from.size(), to);
}

QByteArray own(const QByteArray &from, const QByteArray &to) { return swapped(ownLayout, from, to); }

// A file of the right format whose notes are `value`, as written.
QByteArray withNotes(const QByteArray &value)
{
    return own("\"notes\": \"N\xC3\xA9" "e\\nau nord\"", "\"notes\": " + value);
}

// `item` repeated, comma-separated, to a file of just under `size` bytes.
QByteArray repeated(const QByteArray &before, const QByteArray &item, const QByteArray &after,
                    qsizetype size)
{
    QByteArray out = before;
    out.reserve(size);
    const qsizetype room = size - after.size() - item.size() - 1;
    for (bool first = true; out.size() < room; first = false)
        out += (first ? QByteArray() : QByteArrayLiteral(",")) + item;
    return out + after;
}

QString messageNumber(int n) { return QString::number(n); }

// What the reasons read as with messageNumber.
QString refusal(int message, const char *key = "")
{
    const QString k = QString::fromUtf8(key);
    return QString::number(message) + (k.isEmpty() ? QString() : QLatin1Char(' ') + k);
}

constexpr int tooLarge = 76, notUtf8 = 77, notJson = 78, otherFormat = 79, badEntry = 81,
              controlCharacter = 82, textTooLong = 83;

} // namespace

class TestCharacterFileBytes : public QObject {
    Q_OBJECT
private slots:
    void openedAndSavedBack_data();
    void openedAndSavedBack();
};

void TestCharacterFileBytes::openedAndSavedBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Empty when the file opens; else the reason, as refusalText gives it.
    QTest::addColumn<QString>("refused");
    // What a save of the opened character writes.
    QTest::addColumn<QByteArray>("saved");
    const auto opens = [](const char *name, const QByteArray &bytes, const QByteArray &saved) {
        QTest::newRow(name) << bytes << QString() << saved;
    };
    const auto refuses = [](const char *name, const QByteArray &bytes, const QString &why) {
        QTest::newRow(name) << bytes << why << QByteArray();
    };

    // --- what opens, and what its save writes ---
    opens("the program's own layout", ownLayout, ownLayout);
    const QByteArray opening = kel::writeRecord(kel::recordOf(kel::newCharacter()));
    opens("the opening sheet, own layout", opening, opening);
    opens("a byte-order mark", "\xEF\xBB\xBF" + ownLayout, ownLayout);
    opens("CR LF line ends", QByteArray(ownLayout).replace("\n", "\r\n"), ownLayout);
    opens("tabs and no final line end",
          QByteArray(ownLayout).replace("\n  ", "\n\t").chopped(1), ownLayout);
    const QJsonDocument asRead = QJsonDocument::fromJson(ownLayout);
    // The JSON classes sort the keys: another order, too.
    opens("compact, keys sorted", asRead.toJson(QJsonDocument::Compact), ownLayout);
    opens("indented by four, keys sorted", asRead.toJson(QJsonDocument::Indented), ownLayout);
    opens("\\u escapes, either case",
          own("fid\xC3\xA8le", "fid\\u00e8le").replace("N\xC3\xA9" "e", "N\\u00E9e"), ownLayout);
    opens("a solidus escaped", own("\"Ysolde\"", "\"Ys\\/olde\""), own("\"Ysolde\"", "\"Ys/olde\""));
    opens("a surrogate pair escaped", own("\"Ysolde\"", "\"\\ud83d\\udc09\""),
          own("\"Ysolde\"", "\"\xF0\x9F\x90\x89\""));
    opens("a text of the longest length", withNotes('"' + QByteArray(kel::longestText, 'a') + '"'),
          withNotes('"' + QByteArray(kel::longestText, 'a') + '"'));
    opens("the longest text, past the first plane",
          withNotes('"' + QByteArray("\xF0\x9F\x90\x89").repeated(kel::longestText / 2) + '"'),
          withNotes('"' + QByteArray("\xF0\x9F\x90\x89").repeated(kel::longestText / 2) + '"'));

    // --- one spelling of each number ---
    refuses("a culture of 6.0", own("\"culture\": 6", "\"culture\": 6.0"), refusal(badEntry, "culture"));
    refuses("a culture of 6E0", own("\"culture\": 6", "\"culture\": 6E0"), refusal(badEntry, "culture"));
    refuses("a culture of 6 and a tiny fraction",
            own("\"culture\": 6", "\"culture\": 6.0000000000000000000001"), refusal(badEntry, "culture"));
    refuses("a culture just under 6",
            own("\"culture\": 6", "\"culture\": 5.9999999999999999"), refusal(badEntry, "culture"));
    refuses("a version of 1 and a tiny fraction",
            own("\"version\": 1", "\"version\": 1.0000000000000001"), refusal(badEntry, "version"));
    refuses("a culture of 6.0 under an escaped key",
            own("\"culture\": 6", "\"c\\u0075lture\": 6.0"), refusal(badEntry, "culture"));
    refuses("a value with an exponent", own("[13, 12", "[13, 1.2e1"), refusal(badEntry, "values[2]"));
    refuses("a value of minus zero", own("8, 7]", "8, -0]"), refusal(badEntry, "values[9]"));
    refuses("a value past an int", own("8, 7]", "8, 2147483648]"), refusal(badEntry, "values[9]"));
    refuses("a value of ten nines", own("8, 7]", "8, 9999999999]"), refusal(badEntry, "values[9]"));
    refuses("a value with a leading zero", own("8, 7]", "8, 07]"), refusal(notJson));
    refuses("a value with a plus sign", own("8, 7]", "8, +7]"), refusal(notJson));
    refuses("a fraction without digits", own("8, 7]", "8, 7.]"), refusal(notJson));

    // --- strings as RFC 8259 spells them ---
    refuses("a raw tab in a string", withNotes("\"a\tb\""), refusal(notJson));
    refuses("a raw line feed in a string", withNotes("\"a\nb\""), refusal(notJson));
    refuses("an escape JSON has not", withNotes("\"a\\x41\""), refusal(notJson));
    refuses("a short \\u escape", withNotes("\"\\u00e\""), refusal(notJson));
    refuses("an escaped control character", withNotes("\"a\\u0007\""),
            refusal(controlCharacter, "identity.notes"));
    refuses("a text one past the longest", withNotes('"' + QByteArray(kel::longestText + 1, 'a') + '"'),
            refusal(textTooLong, "identity.notes"));
    refuses("a text one past the longest, by escapes",
            withNotes('"' + QByteArray("\\u0061").repeated(kel::longestText + 1) + '"'),
            refusal(textTooLong, "identity.notes"));
    refuses("not UTF-8", withNotes("\"\xE9t\xE9\""), refusal(notUtf8));

    // --- the text around the value ---
    refuses("a second value after the first", ownLayout + "{}", refusal(notJson));
    refuses("a comma after the last entry", own("\n  }\n}", ",\n  }\n}"), refusal(notJson));
    refuses("an unclosed object", ownLayout.chopped(3), refusal(notJson));
    refuses("a bare word", own("\"profession\": 15", "\"profession\": nul"), refusal(notJson));

    // --- shapes no character file has, however hostile ---
    // The notes, a string in the file, replaced by a value of a shape at a
    // limit or just past it: at the limit the reader finds the wrong type.
    const auto wrongNotes = refusal(badEntry, "identity.notes");
    refuses("eight levels deep, the most", withNotes("[[[[[[\"\"]]]]]]"), wrongNotes);
    refuses("nine levels deep", withNotes("[[[[[[[\"\"]]]]]]]"), refusal(otherFormat));
    // The file holds 54 values, the notes one of them.
    refuses("1024 values, the most", withNotes('[' + QByteArray("0,").repeated(969) + "0]"),
            wrongNotes);
    refuses("1025 values", withNotes('[' + QByteArray("0,").repeated(970) + "0]"),
            refusal(otherFormat));
    const auto keys = [](int n) {
        QByteArray out = "{";
        for (int k = 0; k < n; ++k)
            out += (k ? ", \"k" : "\"k") + QByteArray::number(k) + "\": 1";
        return out + '}';
    };
    refuses("64 keys in an object, the most", withNotes(keys(64)), wrongNotes);
    refuses("65 keys in an object", withNotes(keys(65)), refusal(otherFormat));
    refuses("a key of 64 characters, the longest",
            withNotes("{\"" + QByteArray("\xC3\xA9").repeated(64) + "\": 1}"), wrongNotes);
    refuses("a key of 65 characters", withNotes("{\"" + QByteArray(65, 'k') + "\": 1}"),
            refusal(otherFormat));
    const qsizetype mib = kel::largestCharacterFile;
    refuses("many small objects", repeated("[", "{\"a\":0}", "]", mib), refusal(otherFormat));
    refuses("many duplicate keys", repeated("[", "{\"a\":1,\"a\":2}", "]", mib),
            refusal(otherFormat));
    refuses("deep arrays", QByteArray(mib / 2, '[') + QByteArray(mib / 2 - 1, ']'),
            refusal(otherFormat));
    refuses("many numbers", repeated("{\"format\": \"kelvandor-character\", \"n\": [", "1", "]}", mib),
            refusal(otherFormat));
    refuses("a long string in another format", "{\"a\": \"" + QByteArray(mib - 16, 'a') + "\"}",
            refusal(otherFormat));
    refuses("over 1 MiB", withNotes('"' + QByteArray(mib, 'a') + '"'), refusal(tooLarge));
}

void TestCharacterFileBytes::openedAndSavedBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refused);
    QFETCH(QByteArray, saved);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("given.kelvandor"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const auto opened = characterio::open(path, messageNumber);
    if (!refused.isEmpty()) {
        const QString *why = std::get_if<QString>(&opened);
        QVERIFY2(why, "the file must be refused");
        QCOMPARE(*why, refused);
        return;
    }
    const auto *character = std::get_if<kel::Character::Snapshot>(&opened);
    if (!character)
        QFAIL(qPrintable(QStringLiteral("refused: ") + std::get<QString>(opened)));

    const kel::CharacterRecord fiche = kel::recordOf(*character);
    QVERIFY(!kel::checkTexts(fiche));
    const QString back = dir.filePath(QStringLiteral("saved.kelvandor"));
    const std::optional<QString> failure = characterio::write(back, kel::writeRecord(fiche), messageNumber);
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    QFile written(back);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), saved);
}

QTEST_GUILESS_MAIN(TestCharacterFileBytes)
#include "test_character_file_bytes.moc"
