// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts, seen in the context menu of a name box: in the
// language the catalogue texts are in, from start-up on and after every
// choice, and in English where the toolkit has no translation.

#include "box_answerer.h"
#include "program_fixture.h"

#include "windows/flow/start.h"
#include "windows/shared/toolkittexts.h"

#include <QLibraryInfo>
#include <QLineEdit>
#include <QTranslator>
#include <QWindow>

using namespace kel::test;

namespace {

// The entries of the text boxes' context menu, as the toolkit writes them.
const char *const menuEntries[] = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                   "Select All"};

// The entries in language 1, 2 or 3, from the translations installed with
// the toolkit; English for any other.
QStringList expectedEntries(int langue)
{
    QTranslator translation;
    if (langue == 1 || langue == 3) {
        const QString file = langue == 1 ? QStringLiteral("qtbase_fr") : QStringLiteral("qtbase_de");
        if (!translation.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return {QStringLiteral("<%1.qm is not installed (qt6-translations-l10n)>").arg(file)};
    }
    QStringList entries;
    for (const char *entry : menuEntries) {
        const QString translated = translation.translate("QLineEdit", entry);
        entries << (translated.isEmpty() ? QString::fromLatin1(entry) : translated);
    }
    return entries;
}

// Opens the context menu of a box with a right click as the window system
// sends it, and returns its entries without their shortcuts.
QStringList contextMenu(Creat *creat, const char *box)
{
    auto *edit = creat->findChild<QLineEdit *>(QLatin1String(box));
    if (!edit)
        return {QStringLiteral("<no box %1>").arg(QLatin1String(box))};
    QTest::mouseClick(creat->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      edit->mapTo(creat, edit->rect().center()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("<no context menu>")};
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    menu->close();
    return entries;
}

} // namespace

class TestToolkitTexts : public QObject {
    Q_OBJECT
private slots:
    void atStartUp_data();
    void atStartUp();
    void renewedWithEveryChoice();
    void englishWithoutTranslation();
    void layoutDirectionWithoutTheFile_data();
    void layoutDirectionWithoutTheFile();
};

void TestToolkitTexts::atStartUp_data()
{
    QTest::addColumn<std::optional<QByteArray>>("langIni");
    QTest::addColumn<int>("inEffect");
    QTest::newRow("French") << std::optional<QByteArray>("1\r\n") << 1;
    QTest::newRow("English") << std::optional<QByteArray>("2\r\n") << 2;
    QTest::newRow("German") << std::optional<QByteArray>("3\r\n") << 3;
    // The lookups read "02" as English, though the menu keeps French marked.
    QTest::newRow("02") << std::optional<QByteArray>("02\r\n") << 2;
    QTest::newRow("no language file") << std::optional<QByteArray>() << 0;
}

void TestToolkitTexts::atStartUp()
{
    QFETCH(std::optional<QByteArray>, langIni);
    QFETCH(int, inEffect);
    RunningProgram r(RunningProgram::ByClick, langIni);
    QVERIFY(r.ready());
    Creat *creat = r.creat;

    QCOMPARE(contextMenu(creat, "qual1"), expectedEntries(inEffect));
    QCOMPARE(contextMenu(creat, "cd5"), expectedEntries(inEffect));
}

void TestToolkitTexts::renewedWithEveryChoice()
{
    RunningProgram r(RunningProgram::ByClick, langIniOf(1));
    QVERIFY(r.ready());
    Creat *creat = r.creat;
    QCOMPARE(contextMenu(creat, "qual1"), expectedEntries(1));

    const char *items[] = {"menufrancais", "menuenglish", "menudeutsh"};
    for (int langue : {3, 2, 1, 1, 3}) {
        item(creat, items[langue - 1])->trigger();
        QCOMPARE(r.folder.langIni(), langIniOf(langue));
        QVERIFY(QTest::qWaitForWindowActive(creat));
        QCOMPARE(contextMenu(creat, "qual1"), expectedEntries(langue));
    }
}

// Where the toolkit's translation is not installed, its texts stay English.
void TestToolkitTexts::englishWithoutTranslation()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    ToolkitTexts texts(nullptr, empty.path());
    texts.follow(1);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    texts.follow(3);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));

    // And installed, the same object gives them and takes them back.
    ToolkitTexts installed(nullptr);
    installed.follow(3);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), expectedEntries(3).last());
    installed.follow(2);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
}

void TestToolkitTexts::layoutDirectionWithoutTheFile_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("file");
    QTest::newRow("French") << 1 << QStringLiteral("qtbase_fr");
    QTest::newRow("German") << 3 << QStringLiteral("qtbase_de");
}

// The translation is read on its first lookup; the layout direction, which
// the toolkit asks as soon as it is put in place, is answered without it,
// and must be what the installed file says.
void TestToolkitTexts::layoutDirectionWithoutTheFile()
{
    QFETCH(int, langue);
    QFETCH(QString, file);
    QTranslator translation;
    if (!translation.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QSKIP("the toolkit's translation is not installed (qt6-translations-l10n)");
    const QString direction = translation.translate("QGuiApplication", "QT_LAYOUT_DIRECTION");
    QVERIFY2(direction.isEmpty() || direction == QLatin1String("LTR"), qPrintable(direction));

    ToolkitTexts texts(nullptr);
    texts.follow(langue);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // Every other text comes from the file.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"),
             translation.translate("QLineEdit", "&Undo"));
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QLatin1String("&Undo"));
}

QTEST_MAIN(TestToolkitTexts)
#include "test_toolkit_texts.moc"
