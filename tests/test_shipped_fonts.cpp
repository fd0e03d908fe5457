// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the windows and the page draw with: the families the program
// names are the ones drawn (shipped beside the program where the system has
// none), and the loading of a folder of fonts takes fonts and only fonts.

#include "windows/main/creatlayout.h"
#include "windows/shared/shippedfonts.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

class TestShippedFonts : public QObject {
    Q_OBJECT
private slots:
    void theWindowDrawsWithItsOwnFamily();
    void aFolderGivesItsFontsAndNothingElse();
};

void TestShippedFonts::theWindowDrawsWithItsOwnFamily()
{
    // The boxes were sized for this family: any other one, such as the
    // system's fallback where the program's fonts are not loaded, clips.
    QFont font = creatlayout::dialogFont();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans Narrow"));
    font.setBold(true);
    QVERIFY(QFontInfo(font).bold());
    font.setFamily(QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

void TestShippedFonts::aFolderGivesItsFontsAndNothingElse()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString font = QStringLiteral(KEL_TEST_FONT);
    QVERIFY2(QFile::copy(font, dir.filePath(QStringLiteral("narrow.ttf"))), qPrintable(font));
    QFile junk(dir.filePath(QStringLiteral("broken.ttf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font at all");
    junk.close();
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QCOMPARE(shippedfonts::load(dir.path()), QStringList{QStringLiteral("Liberation Sans Narrow")});
    QCOMPARE(shippedfonts::load(dir.filePath(QStringLiteral("missing"))), QStringList());
}

QTEST_MAIN(TestShippedFonts)
#include "test_shipped_fonts.moc"
