// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader at the edges of its blocks: a CR LF split between two
// blocks, a line end on the last or first byte of a block, a CR at the very
// end of the data, lines longer than a block, and devices that hand out
// their bytes a few at a time.

#include "texts/line_reader.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>
#include <cstring>

using kel::LineReader;

namespace {

constexpr qsizetype kBlock = LineReader::kBlock;

// A sequential device that hands out at most `chunk` bytes per read, as a
// pipe or a slow disk may.
class ChunkedDevice : public QIODevice {
public:
    ChunkedDevice(QByteArray bytes, qint64 chunk) : m_bytes(std::move(bytes)), m_chunk(chunk)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_position + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min({maxSize, m_chunk, qint64(m_bytes.size()) - m_position});
        memcpy(data, m_bytes.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_chunk;
    qint64 m_position = 0;
};

struct ReadLines {
    QList<QByteArray> lines;
    qsizetype largestPiece = 0;
};

ReadLines readAll(QIODevice &device)
{
    ReadLines read;
    LineReader reader(device);
    for (;;) {
        QByteArray line;
        if (!reader.next([&](QByteArrayView piece) {
                read.largestPiece = qMax(read.largestPiece, piece.size());
                line += piece;
                return true;
            }))
            return read;
        read.lines << line;
    }
}

// The lines as the catalogue defines them, worked out on the whole data at
// once: ended by LF, one CR before it (or at the very end) dropped.
QList<QByteArray> modelLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QByteArray a(qsizetype n) { return QByteArray(n, 'a'); }

// Every way of handing the bytes over that must read the same.
void checkEveryDevice(const QByteArray &bytes, const QList<QByteArray> &expected)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const ReadLines whole = readAll(buffer);
    QCOMPARE(whole.lines, expected);
    QVERIFY(whole.largestPiece <= kBlock);
    for (qint64 chunk : {1, 2, 3, 7, 4096}) {
        ChunkedDevice device(bytes, chunk);
        const ReadLines read = readAll(device);
        QVERIFY2(read.lines == expected, qPrintable(QStringLiteral("chunks of %1").arg(chunk)));
        QVERIFY(read.largestPiece <= kBlock);
    }
}

} // namespace

class TestLineReader : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void lineEndsAroundTheBlockEdge();
    void stopsAfterTheLastPieceTaken();
};

void TestLineReader::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("expected");
    using L = QList<QByteArray>;

    QTest::newRow("nothing") << QByteArray() << L{};
    QTest::newRow("one LF is one empty line") << QByteArray("\n") << L{""};
    QTest::newRow("a lone CR is one empty line") << QByteArray("\r") << L{""};
    QTest::newRow("CR LF and LF read the same") << QByteArray("x\r\ny\nz\r\n") << L{"x", "y", "z"};
    QTest::newRow("only one CR belongs to the line end") << QByteArray("x\r\r\n") << L{"x\r"};
    QTest::newRow("last line without LF loses one CR") << QByteArray("x\ny\r\r") << L{"x", "y\r"};
    QTest::newRow("a CR inside a line stays") << QByteArray("x\ry\n") << L{"x\ry"};
    QTest::newRow("NUL bytes pass") << QByteArray("\0x\n\0", 4) << L{QByteArray("\0x", 2), QByteArray(1, '\0')};

    // Line ends on either side of the first block edge.
    QTest::newRow("CR LF split between two blocks")
        << a(kBlock - 1) + "\r\nb\n" << L{a(kBlock - 1), "b"};
    QTest::newRow("CR LF just before the block edge")
        << a(kBlock - 2) + "\r\nb\r\n" << L{a(kBlock - 2), "b"};
    QTest::newRow("LF on the last byte of a block")
        << a(kBlock - 1) + "\nb" << L{a(kBlock - 1), "b"};
    QTest::newRow("LF on the first byte of the next block")
        << a(kBlock) + "\nb\n" << L{a(kBlock), "b"};
    QTest::newRow("CR at the block edge not followed by LF")
        << a(kBlock - 1) + "\rb\n" << L{a(kBlock - 1) + "\rb"};
    QTest::newRow("CR at the block edge, then an empty line")
        << a(kBlock - 1) + "\r\r\n" << L{a(kBlock - 1) + "\r"};
    QTest::newRow("CR as the very last byte, on the block edge")
        << a(kBlock - 1) + "\r" << L{a(kBlock - 1)};
    QTest::newRow("CR as the very last byte, first of a block")
        << a(kBlock) + "\r" << L{a(kBlock)};
    QTest::newRow("data ends exactly with a block")
        << a(kBlock - 2) + "\r\n" << L{a(kBlock - 2)};
    QTest::newRow("empty lines across the edge")
        << a(kBlock - 1) + "\n\n\r\n" << L{a(kBlock - 1), "", ""};
    QTest::newRow("a line of several blocks")
        << "x\n" + a(3 * kBlock + 5) + "\r\ny" << L{"x", a(3 * kBlock + 5), "y"};
}

void TestLineReader::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, expected);
    checkEveryDevice(bytes, expected);
}

void TestLineReader::lineEndsAroundTheBlockEdge()
{
    // Short lines with every kind of line end, slid byte by byte across the
    // first block edge, so that each byte of each line end lands on it.
    const QByteArray lines = "12\r\n\r\nx\n\r\r\n\n\rz\r\nend\r";
    for (qsizetype shift = 0; shift <= lines.size() + 1; ++shift) {
        const QByteArray bytes = a(kBlock - shift) + "\n" + lines;
        checkEveryDevice(bytes, modelLines(bytes));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("shift %1").arg(shift)));
    }
}

void TestLineReader::stopsAfterTheLastPieceTaken()
{
    // A consumer that wants only the first piece of a long line: the rest of
    // the line, the CR held back at the block edge included, is what the
    // next call reads.
    QByteArray bytes = a(kBlock - 1) + "\rb\r\nnext\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QByteArray first;
    QVERIFY(reader.next([&first](QByteArrayView piece) {
        first += piece;
        return false;
    }));
    QCOMPARE(first, a(kBlock - 1));
    QByteArray rest;
    QVERIFY(reader.next([&rest](QByteArrayView piece) {
        rest += piece;
        return true;
    }));
    QCOMPARE(rest, QByteArray("\rb"));
    QVERIFY(reader.skip());
    QVERIFY(!reader.skip());
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "test_line_reader.moc"
