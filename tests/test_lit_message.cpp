// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup of a message: markers, language choice, fallbacks, line ends,
// the code page, and that every lookup closes what it opened.

#include "texts/catalogue.h"
#include "open_files.h"
#include "program_folder.h"
#include "shipped_texts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
#include <QTest>

using kel::Catalogue;
using kel::test::failure;
using kel::test::missingText;
using kel::test::ProgramFolder;

namespace {

// Three entries of a marker line and three text lines, in the order French, English, German. They
// follow one another without a gap, so counting four lines on from marker 7 lands on marker 12.
// The byte f6 is ö in Windows-1252.
const QByteArray kThree = "7\r\nsept\r\nseven\r\nsieben\r\n"
                          "12\r\ndouze\r\ntwelve\r\nzw\xf6lf\r\n"
                          "13\r\ntreize\r\nthirteen\r\ndreizehn\r\n";

// The files open inside `folder`.
QStringList descriptorsInto(const QString &folder)
{
    // Matches by path prefix. Windows paths may differ in case and still name the same file, so
    // the comparison ignores case there.
    QStringList open;
    for (const QString &file : kel::test::openFiles())
#ifdef Q_OS_WIN
        if (file.startsWith(folder, Qt::CaseInsensitive))
#else
        if (file.startsWith(folder))
#endif
            open << file;
    return open;
}

int descriptorCount()
{
    // The returned list is dropped here; the total comes back through the pointer.
    int count = 0;
    kel::test::openFiles(&count);
    return count;
}

// A catalogue that exists only as it is read: `head`, then `filler`
// repeated `repeats` times, then `tail`. Counts the bytes it hands out.
class GeneratedCatalogue : public QIODevice {
public:
    GeneratedCatalogue(QByteArray head, QByteArray filler, qint64 repeats, QByteArray tail)
        : m_head(std::move(head)), m_fillerSize(filler.size() * repeats),
          m_filler(std::move(filler)), m_tail(std::move(tail))
    {
        // Opened with QIODevice's own buffering, so bytesHandedOut() also counts bytes read ahead
        // that the caller has not consumed yet.
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytesHandedOut() const { return m_position; }
    qint64 size() const override { return m_head.size() + m_fillerSize + m_tail.size(); }
    // Both halves are needed: the base class looks at its buffer, which can be empty while bytes
    // are still to be generated, and m_position can reach the end while bytes still wait in the
    // buffer.
    bool atEnd() const override { return m_position >= size() && QIODevice::atEnd(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Fills the whole request unless the end comes first; past the end it returns 0.
        qint64 done = 0;
        while (done < maxSize && m_position < size())
            data[done++] = byteAt(m_position++);
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    char byteAt(qint64 at) const
    {
        // Takes a position in the whole stream and rebases it past the head. With a head of 7
        // bytes and the filler "x\r\n", position 12 becomes 5, and 5 % 3 = 2 gives the LF. The
        // caller keeps the position below size(), which keeps the index into the tail in range.
        if (at < m_head.size())
            return m_head[at];
        at -= m_head.size();
        if (at < m_fillerSize)
            return m_filler[at % m_filler.size()];
        return m_tail[at - m_fillerSize];
    }

    QByteArray m_head;
    // Must stay declared before m_filler: members are initialised in this order, and the
    // constructor takes the size of its filler argument before moving that argument away.
    qint64 m_fillerSize;
    QByteArray m_filler;
    QByteArray m_tail;
    // Both the next byte to generate and the count of bytes handed out, since the device is read
    // strictly forward.
    qint64 m_position = 0;
};

std::function<std::optional<int>()> language(int l)
{
    // Captures the number by value, because the callback outlives this call.
    return [l] { return std::optional<int>(l); };
}

} // namespace

// Tests at two levels: Catalogue reads mess.txt and lang.ini from a real folder, while
// lit_message_dans takes a device and a callback for the language, which lets a test generate huge
// input or count the calls. Qt Test feeds each slot from the _data slot of the same name.
class TestLitMessage : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void missingCatalogue();
    void languageIsReadOnlyOnceTheMarkerIsFound();
    void noFileStaysOpen();
    void readsNoFurtherThanTheText();
    void catalogueSizeLimit_data();
    void catalogueSizeLimit();
    void enormousLinesAndGarbage_data();
    void enormousLinesAndGarbage();
};

void TestLitMessage::lookup_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<bool>("hasLanguage");
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // Adds a row that has a lang.ini; the row without one is built by hand. Plain literals turn
    // into QByteArray up to their first NUL, so data holding a NUL needs an explicit length.
    auto row = [](const char *name, const QByteArray &cat, const QByteArray &lang, int n,
                  const QString &expected) {
        QTest::newRow(name) << cat << true << lang << n << expected;
    };

    // The language chooses the line after the marker.
    row("French", kThree, "1\r\n", 12, "douze");
    row("English", kThree, "2\r\n", 12, "twelve");
    row("German, Windows-1252", kThree, "3\r\n", 12, QStringLiteral("zwölf"));
    row("language 0 gives the marker line", kThree, "0\r\n", 7, "7");
    row("negative language gives the marker line", kThree, "-3\r\n", 13, "13");
    // The lines after marker 7 are sept (1), seven (2), sieben (3) and then the next marker, "12"
    // (4). The count does not stop at the end of an entry.
    row("language 4 reads into the next entry", kThree, "4\r\n", 7, "12");
    // An empty line gives language 0 and so the marker line; a lang.ini with no bytes at all is a
    // failure, as a row below shows.
    row("empty first line of lang.ini counts as 0", kThree, "\r\n", 12, "12");
    row("blanks and a second item in lang.ini", kThree, " 3 , x\r\n", 12, QStringLiteral("zwölf"));
    // The comma ends the first item, so this is not a decimal number.
    row("2,5 is language 2", kThree, "2,5\r\n", 13, "thirteen");
    row("lang.ini without line end", kThree, "2", 7, "seven");

    // Failures of the language.
    row("a word in lang.ini", kThree, "deux\r\n", 12, failure(12));
    row("empty lang.ini", kThree, "", 12, failure(12));
    row("language beyond the int range", kThree, "99999999999999999999\r\n", 12, failure(12));
    QTest::newRow("no lang.ini") << kThree << false << QByteArray() << 12 << failure(12);

    // Markers.
    row("no marker", kThree, "1\r\n", 51, failure(51));
    row("marker with blanks", "5\r\na\r\n 12 \r\nb\r\nc\r\n", "1\r\n", 12, "b");
    row("marker with leading zeros", "012\r\nb\r\n", "1\r\n", 12, "b");
    row("marker with tabs", "\t12\t\r\nb\r\n", "1\r\n", 12, "b");
    row("marker with plus sign", "+12\r\nb\r\n", "1\r\n", 12, "b");
    row("marker line kept unchanged for language 0", " 012 \r\nb\r\n", "0\r\n", 12, " 012 ");
    row("hundred leading zeros", QByteArray(100, '0') + "12\r\nb\r\n", "1\r\n", 12, "b");
    row("first of two markers wins", "12\r\nfirst\r\n12\r\nsecond\r\n", "1\r\n", 12, "first");
    // A text that reads as the number wanted is taken for its marker: the third line, a text of
    // entry 5, matches 12, and the line after it is "five".
    row("number text before the real marker", "5\r\ncinq\r\n12\r\nfive\r\n12\r\ndouze\r\n",
        "1\r\n", 12, "five");
    row("negative number", "-12\r\nmoins\r\n12\r\nplus\r\n", "1\r\n", -12, "moins");
    row("negative number missing", kThree, "1\r\n", -12, failure(-12));
    row("smallest number", "-32768\r\nmin\r\n", "1\r\n", -32768, "min");
    row("largest number", "32767\r\nmax\r\n", "1\r\n", 32767, "max");
    row("minus zero marks 0", "-0\r\nzero\r\n", "1\r\n", 0, "zero");

    // Lines that are not markers of 12, each followed by lines that would
    // betray a false match; the real entry comes last.
    const QByteArray real = "12\r\nreal\r\n";
    // Starts with the line end that closes the line under test. A false match with language 1
    // would return "trap"; a correct lookup goes on to "real".
    const QByteArray trap = "\r\ntrap\r\n";
    // "\xa0" and "12" are separate literals because a hex escape would swallow the digits after
    // it. Of the numbers at the end, 65548 is 65536 + 12, -65524 + 65536 is 12, and
    // 18446744073709551628 is 2^64 + 12.
    const QList<QByteArray> notMarkers = {
        "12a", "1 2", "12.0", "- 12", "+-12", "0x0C", "12,", "\xa0" "12", "12\r\r", "12\rx",
        QByteArray("\x00" "12", 3),
        // Numbers whose value would pass for 12 once cut down to 16 or 64 bits.
        "65548", "-65524", "18446744073709551628", "1200000000000000000000000000012"};
    for (const QByteArray &line : notMarkers) {
        // Percent-encoding keeps control bytes out of the row name and stops a NUL from cutting it
        // short.
        QTest::newRow(("not a marker: " + line.toPercentEncoding()).constData())
            << line + trap + real << true << QByteArray("1\r\n") << 12 << QStringLiteral("real");
    }

    // Text lines.
    row("empty text", "12\r\n\r\ntwelve\r\n", "1\r\n", 12, missingText(12));
    // A line that exists but is empty gives missingText; a line that does not exist gives failure.
    // The rows below rely on this difference.
    row("empty text with LF only", "12\n\ntwelve\n", "1\r\n", 12, missingText(12));
    row("marker on the last line", "12\r\n", "1\r\n", 12, failure(12));
    row("text of blanks is a text", "12\r\n   \r\n", "1\r\n", 12, "   ");
    row("entry at the end with too few lines", "12\r\ndouze\r\ntwelve\r\n", "3\r\n", 12, failure(12));
    // The extra CR LF makes a third line, which is empty. Without it, as in the row before,
    // language 3 runs past the end of the data.
    row("entry at the end with a last empty line", "12\r\ndouze\r\ntwelve\r\n\r\n", "3\r\n", 12,
        missingText(12));
    row("no final line end", "12\r\ndouze\r\ntwelve", "2\r\n", 12, "twelve");
    row("no final line end, one CR dropped", "12\r\ndouze\r\ntwelve\r", "2\r\n", 12, "twelve");
    row("LF-only lines", "7\nsept\n12\ndouze\ntwelve\n", "2\r\n", 12, "twelve");
    row("mixed line ends", "12\ndouze\r\ntwelve\nzwoelf\r\n", "3\r\n", 12, "zwoelf");
    row("only one CR belongs to the line end", "12\r\ndouze\r\r\n", "1\r\n", 12, "douze\r");
    row("Windows-1252 letters and signs", "12\r\n\xe9\xe8\xf4\xfc\xdf\xb0\x80\xe0\xc7\r\n", "1\r\n", 12,
        QStringLiteral("éèôüß°€àÇ"));
    row("NUL bytes kept in a text", QByteArray("12\r\na\x00" "b\r\n", 8), "1\r\n", 12,
        QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    // The limit counts the text without its line end: 65536 letters pass although CR LF follows
    // them.
    row("text of 64 KiB is kept", "12\r\n" + QByteArray(64 * 1024, 'x') + "\r\n", "1\r\n", 12,
        QString(64 * 1024, QLatin1Char('x')));
    row("text beyond 64 KiB is a failure", "12\r\n" + QByteArray(64 * 1024 + 1, 'x') + "\r\n", "1\r\n",
        12, failure(12));
}

void TestLitMessage::lookup()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(bool, hasLanguage);
    QFETCH(QByteArray, languageFile);
    QFETCH(int, n);
    QFETCH(QString, expected);

    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", catalogue));
    if (hasLanguage)
        QVERIFY(folder.write("lang.ini", languageFile));
    QCOMPARE(Catalogue(folder.path()).lit_message(qint16(n)), expected);
}

void TestLitMessage::missingCatalogue()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    // A valid lang.ini, so that the failure can come only from the catalogue.
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    QCOMPARE(Catalogue(folder.path()).lit_message(3), failure(3));
    // A folder standing in the catalogue's place reads as no catalogue.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("mess.txt")));
    QCOMPARE(Catalogue(folder.path()).lit_message(3), failure(3));
}

void TestLitMessage::languageIsReadOnlyOnceTheMarkerIsFound()
{
    int asked = 0;
    // Stands in for the reading of lang.ini and counts how often it is asked for.
    auto counting = [&asked] {
        ++asked;
        return std::optional<int>(1);
    };
    // QBuffer wants a pointer to an array it may change, so the constant is copied.
    QByteArray bytes = kThree;
    QBuffer missing(&bytes);
    missing.open(QIODevice::ReadOnly);
    QCOMPARE(kel::lit_message_dans(missing, counting, 51), failure(51));
    QCOMPARE(asked, 0);

    // A fresh buffer, since the first lookup has already read through the other one.
    QBuffer found(&bytes);
    found.open(QIODevice::ReadOnly);
    QCOMPARE(kel::lit_message_dans(found, counting, 13), QStringLiteral("treize"));
    QCOMPARE(asked, 1);
}

void TestLitMessage::noFileStaysOpen()
{
    ProgramFolder folder(ProgramFolder::NoFiles);
    // Built while the folder is still empty and used for every lookup below, so each one has to
    // pick up the files as they are at that moment.
    const Catalogue catalogue(folder.path());
    const int before = descriptorCount();

    // One lookup ending at each step: success, missing text, no marker,
    // no lang.ini, a bad lang.ini, the end of the file after the marker.
    QVERIFY(folder.write("mess.txt", "12\r\ndouze\r\n\r\n"));
    QVERIFY(folder.write("lang.ini", "1\r\n"));
    QCOMPARE(catalogue.lit_message(12), QStringLiteral("douze"));
    // Language 2 lands on the empty line after "douze"; language 3, further down, runs past the
    // end of the file.
    QVERIFY(folder.write("lang.ini", "2\r\n"));
    QCOMPARE(catalogue.lit_message(12), missingText(12));
    QCOMPARE(catalogue.lit_message(99), failure(99));
    QVERIFY(folder.write("lang.ini", "3\r\n"));
    QCOMPARE(catalogue.lit_message(12), failure(12));
    QVERIFY(folder.write("lang.ini", "trois\r\n"));
    QCOMPARE(catalogue.lit_message(12), failure(12));
    QVERIFY(QFile::remove(folder.file("lang.ini")));
    QCOMPARE(catalogue.lit_message(12), failure(12));
    QVERIFY(catalogue.premier_element_langue() == std::nullopt);
    QVERIFY(folder.write("lang.ini", "2\r\n"));
    QCOMPARE(catalogue.premier_element_langue(), std::optional<QString>(QStringLiteral("2")));

    QCOMPARE(descriptorsInto(folder.path()), QStringList());
    // The total also catches a descriptor left open on something outside the folder.
    QCOMPARE(descriptorCount(), before);
}

void TestLitMessage::readsNoFurtherThanTheText()
{
    // 4 GiB of filler behind the entry: reading it would show in the count
    // (and in the time taken).
    GeneratedCatalogue top("7\r\nsept\r\nseven\r\nsieben\r\n", "filler line\r\n",
                           (qint64(4) << 30) / 13, "");
    // Through lit_message_dans a stream of about 4 GiB is still expected to give its text; the
    // size limit tested below goes through Catalogue.
    QCOMPARE(kel::lit_message_dans(top, language(3), 7), QStringLiteral("sieben"));
    // The bound of 1 MiB leaves room for reading ahead by blocks, yet is far below the size of the
    // filler.
    QVERIFY2(top.bytesHandedOut() < 1 << 20, QByteArray::number(top.bytesHandedOut()).constData());

    // And a marker after a long stretch is still found.
    GeneratedCatalogue deep("1\r\nun\r\n", "x\r\n", 7 << 20, "12\r\ndouze\r\ntwelve\r\n");
    // The filler is 7 << 20 lines of 3 bytes, about 22 million bytes to pass before the marker.
    QCOMPARE(kel::lit_message_dans(deep, language(2), 12), QStringLiteral("twelve"));
}

void TestLitMessage::catalogueSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("at the limit") << kel::kMaxCatalogueBytes << QStringLiteral("seven");
    // The entry for 7 is the same as in the row before, so the size alone decides the result.
    QTest::newRow("one byte past it") << kel::kMaxCatalogueBytes + 1 << failure(7);
    QTest::newRow("a gigabyte") << (qint64(1) << 30) << failure(7);
}

// A catalogue past the size limit is not read at all, even where its entry
// comes first: every text falls back as for a missing catalogue.
void TestLitMessage::catalogueSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    ProgramFolder folder(ProgramFolder::NoFiles);
    QVERIFY(folder.write("mess.txt", kThree));
    QVERIFY(folder.write("lang.ini", "2\r\n"));
    // The rest of the file holds zeros, without a line end: no marker.
    QFile mess(folder.file("mess.txt"));
    // Growing the file leaves the entries at its start as they were, so a lookup that ignored the
    // size would find "seven".
    QVERIFY(mess.resize(size));
    QCOMPARE(Catalogue(folder.path()).lit_message(7), text);
}

void TestLitMessage::enormousLinesAndGarbage_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("languageNumber");
    QTest::addColumn<QString>("expected");

    QTest::newRow("50 MB line before the marker")
        << QByteArray() << QByteArray("abc") << QByteArray("\r\n12\r\ndouze\r\n") << 1
        << QStringLiteral("douze");
    // The filler holds "12" after a CR, but a CR without LF ends no line, so the whole stream is
    // one line and no marker.
    QTest::newRow("50 MB of binary garbage without line end")
        << QByteArray() << QByteArray("\x00\xff\r12\x00\x80", 7) << QByteArray() << 1 << failure(12);
    // The tail continues the line of zeros, so the marker line reads 0…012. Leading zeros may go
    // on without limit while a number is matched.
    QTest::newRow("50 MB of zeros before 12 is a marker")
        << QByteArray() << QByteArray("0") << QByteArray("12\r\ndouze\r\n") << 1
        << QStringLiteral("douze");
    // The same data as the row before, but language 0 asks for the marker line itself, which is
    // far beyond the 64 KiB a text may have.
    QTest::newRow("50 MB marker line is too long a text")
        << QByteArray() << QByteArray("0") << QByteArray("12\r\ndouze\r\n") << 0 << failure(12);
    QTest::newRow("50 MB text line is a failure")
        << QByteArray("12\r\n") << QByteArray("text ") << QByteArray("\r\n") << 1 << failure(12);
}

void TestLitMessage::enormousLinesAndGarbage()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    QFETCH(QByteArray, tail);
    QFETCH(int, languageNumber);
    QFETCH(QString, expected);
    // Repeats the filler up to 50 MiB, rounded down to whole copies: "abc" is repeated 52428800 /
    // 3 = 17476266 times. The filler must not be empty, as its size is the divisor.
    GeneratedCatalogue catalogue(head, filler, (50 << 20) / filler.size(), tail);
    QCOMPARE(kel::lit_message_dans(catalogue, language(languageNumber), 12), expected);
}

QTEST_GUILESS_MAIN(TestLitMessage)
#include "test_lit_message.moc"
