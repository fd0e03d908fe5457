// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's own Windows-1252 decoding against another decoder (the
// toolkit's ICU, or the system's code page on Windows), byte for byte, and
// the properties a lookup relies on.

#include "texts/windows1252.h"
#include "windows1252_reference.h"

#include <QTest>

class TestWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteAsAnotherDecoderHasIt_data();
    void everyByteAsAnotherDecoderHasIt();
    void oneCharacterPerByte();
};

void TestWindows1252::everyByteAsAnotherDecoderHasIt_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("ASCII") << 0x00 << 0x7F;
    QTest::newRow("0x80 to 0x9F, with the five unassigned bytes") << 0x80 << 0x9F;
    QTest::newRow("Latin-1 half") << 0xA0 << 0xFF;
}

void TestWindows1252::everyByteAsAnotherDecoderHasIt()
{
    QFETCH(int, first);
    QFETCH(int, last);
    if (!kel::test::referenceWindows1252(QByteArray("A")))
        QSKIP("neither the toolkit nor the system decodes Windows-1252 here");
    for (int b = first; b <= last; ++b) {
        const QByteArray byte(1, char(b));
        const QString expected = *kel::test::referenceWindows1252(byte);
        const QString decoded = kel::decode_windows1252(byte);
        QVERIFY2(decoded == expected,
                 qPrintable(QStringLiteral("byte 0x%1: U+%2 instead of U+%3")
                                .arg(b, 2, 16, QLatin1Char('0'))
                                .arg(decoded.isEmpty() ? 0 : decoded.at(0).unicode(), 4, 16,
                                     QLatin1Char('0'))
                                .arg(expected.isEmpty() ? 0 : expected.at(0).unicode(), 4, 16,
                                     QLatin1Char('0'))));
    }
}

void TestWindows1252::oneCharacterPerByte()
{
    // A text with a NUL in it and characters from both halves keeps its
    // length and its order; nothing is empty or dropped.
    const QByteArray text("Co\xFBt\0\x80\x9D\xE9\x9F\xFF", 10);
    const QString decoded = kel::decode_windows1252(text);
    QCOMPARE(decoded.size(), 10);
    QCOMPARE(decoded, QString::fromUtf16(u"Co\u00FBt\u0000\u20AC\u009D\u00E9\u0178\u00FF", 10));
    QCOMPARE(kel::decode_windows1252(QByteArray()), QString());
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
