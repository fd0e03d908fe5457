// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the main window: every control that can be
// used has a name, in the language chosen, made of what the window shows.

#include "box_answerer.h"
#include "program_fixture.h"

#include "rules/modcreat.h"
#include "rules/sheet.h"
#include "windows/flow/start.h"

#include "windows/shared/warningbox.h"
#include "texts/message_numbers.h"

#include <QAccessible>
#include <QRadioButton>
#include <QLineEdit>
#include <QMap>

using namespace kel::test;

namespace {

struct Found {
    QString objectName;
    QAccessible::Role role;
    QString name;
};

bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

// Every interactive node of the accessibility tree below `iface`, as an
// assistive technology walks it: through child(i), not through QObject.
void walk(QAccessibleInterface *iface, QList<Found> &found, int depth = 0)
{
    QVERIFY2(depth < 30, "the accessibility tree loops");
    if (!iface || !iface->isValid())
        return;
    if (isInteractive(iface->role())) {
        QObject *o = iface->object();
        QString name = o ? o->objectName() : QString();
        // A menu bar item stands for its action or its menu.
        if (name.isEmpty() && o)
            if (auto *action = qobject_cast<QAction *>(o))
                name = action->menu() ? action->menu()->objectName() : action->objectName();
        found << Found{name, iface->role(), iface->text(QAccessible::Name)};
    }
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), found, depth + 1);
}

QList<Found> interactive(Creat *creat)
{
    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(creat), found);
    return found;
}

QString nameOf(const QList<Found> &found, const QString &objectName)
{
    for (const Found &f : found)
        if (f.objectName == objectName)
            return f.name;
    return QStringLiteral("<not in the tree: %1>").arg(objectName);
}

QString shown(Creat *creat, const char *name) { return caption(creat, name).simplified(); }

// Every node of the accessibility tree below `iface`, walked as above.
void walkAll(QAccessibleInterface *iface, QList<QAccessibleInterface *> &found, int depth = 0)
{
    QVERIFY2(depth < 30, "the accessibility tree loops");
    if (!iface || !iface->isValid())
        return;
    found << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        walkAll(iface->child(i), found, depth + 1);
}

QList<QAccessibleInterface *> tree(QWidget *window)
{
    QList<QAccessibleInterface *> found;
    walkAll(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

QAccessibleInterface *nodeOf(const QList<QAccessibleInterface *> &nodes, const QString &objectName)
{
    for (QAccessibleInterface *node : nodes)
        if (node->object() && node->object()->objectName() == objectName)
            return node;
    return nullptr;
}

// The objects that `iface` is related to as `relation` says.
QStringList related(QAccessibleInterface *iface, QAccessible::Relation relation)
{
    QStringList names;
    for (const auto &[other, kind] : iface->relations(relation))
        if (other && other->object())
            names << other->object()->objectName();
    return names;
}

// The option rows: option, the label beside it, the culture heading above it.
struct OptionRow {
    int option;
    const char *label;
    const char *heading;
};
constexpr OptionRow optionRows[] = {
    {1, "Label2", "Label1"},   {2, "Label3", "Label1"},  {3, "Label4", "Label1"},
    {4, "Label10", "Label5"},  {5, "Label9", "Label5"},  {6, "Label13", "Label8"},
    {7, "Label12", "Label7"},  {8, "Label11", "Label6"}, {14, "Label14", nullptr},
    {15, "Label15", nullptr},  {16, "Label16", nullptr}, {17, "Label17", nullptr},
    {18, "Label18", nullptr},  {19, "Label19", nullptr}, {20, "Label20", nullptr},
    {21, "Label21", nullptr},  {22, "Label22", nullptr}, {23, "Label23", nullptr},
    {24, "Label24", nullptr},  {25, "Label25", nullptr}, {26, "Label26", nullptr},
    {27, "Label27", nullptr},
};

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamed_data();
    void everyControlNamed();
    void valuesSpokenWithTheirLabels();
    void optionSaidOnce_data();
    void optionSaidOnce();
    void splashPictureNamed();
    void warningNamedByItsText_data();
    void warningNamedByItsText();
    void programOnlyBoxesAnnouncedReadOnly_data();
    void programOnlyBoxesAnnouncedReadOnly();
    void ampersandCaptionAsWritten();
};

void TestAccessibleNames::everyControlNamed_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestAccessibleNames::everyControlNamed()
{
    QFETCH(int, langue);
    // Started in another language, so that every name must be renewed by
    // the choice.
    StartedProgram started(langIniOf(langue % 3 + 1));
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    program.choisit_langue(langue);
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    QCOMPARE(markedLanguage(creat), langue);
    QCOMPARE(folder.langIni(), langIniOf(langue));

    const QList<Found> found = interactive(creat);
    // 22 options, 9 rows of a box and two buttons, 11 slots of two boxes,
    // the points box, the four menu bar items, the seven file and identity
    // items, the four sheet items, the two edit items and the three
    // language items: all reached by the walk.
    QCOMPARE(found.size(), 22 + 27 + 22 + 1 + 4 + 7 + 4 + 2 + 3);
    QMap<QString, QString> owners;
    for (const Found &f : found) {
        QVERIFY2(!f.name.trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name").arg(f.objectName)));
        // Two controls with one name could not be told apart.
        QVERIFY2(!owners.contains(f.name),
                 qPrintable(QStringLiteral("%1 and %2 are both called \"%3\"")
                                .arg(owners.value(f.name), f.objectName, f.name)));
        owners.insert(f.name, f.objectName);
    }

    // Each name is made of what the window shows in this language.
    QCOMPARE(nameOf(found, QStringLiteral("opt1")), shown(creat, "Label2"));
    QCOMPARE(nameOf(found, QStringLiteral("opt8")), shown(creat, "Label11"));
    QCOMPARE(nameOf(found, QStringLiteral("opt14")), shown(creat, "Label14"));
    QCOMPARE(nameOf(found, QStringLiteral("opt27")), shown(creat, "Label27"));
    QCOMPARE(nameOf(found, QStringLiteral("vc1")),
             shown(creat, "Label28") + QStringLiteral(": ") + shown(creat, "Label39"));
    QCOMPARE(nameOf(found, QStringLiteral("m9")), shown(creat, "Label36") + QStringLiteral(": -"));
    QCOMPARE(nameOf(found, QStringLiteral("p5")), shown(creat, "Label32") + QStringLiteral(": +"));
    QCOMPARE(nameOf(found, QStringLiteral("qual6")), shown(creat, "Frame6") + QStringLiteral(" 6"));
    QCOMPARE(nameOf(found, QStringLiteral("cq2")),
             shown(creat, "Frame6") + QStringLiteral(" 2: ") + shown(creat, "Label68"));
    QCOMPARE(nameOf(found, QStringLiteral("def1")), shown(creat, "Frame7") + QStringLiteral(" 1"));
    QCOMPARE(nameOf(found, QStringLiteral("cd5")),
             shown(creat, "Frame7") + QStringLiteral(" 5: ") + shown(creat, "Label69"));
    QString points = shown(creat, "creation2");
    QVERIFY(points.endsWith(u':'));
    points.chop(1);
    QCOMPARE(nameOf(found, QStringLiteral("pointsdispo")), points.trimmed());
    QCOMPARE(nameOf(found, QStringLiteral("menulangue")), shown(creat, "menulangue"));

    // And those texts are this language's, straight from the catalogue.
    const kel::Catalogue &texts = program.catalogue();
    QCOMPARE(nameOf(found, QStringLiteral("vc3")),
             texts.lit_message(43) + QStringLiteral(": ") + texts.lit_message(kel::message::chosenHeading));
    QCOMPARE(nameOf(found, QStringLiteral("cd3")),
             texts.lit_message(kel::message::disadvantagesFrame) + QStringLiteral(" 3: ") + texts.lit_message(kel::message::costHeading));
}

void TestAccessibleNames::warningNamedByItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("one line") << QStringLiteral("Too many points.") << QStringLiteral("Too many points.");
    QTest::newRow("a sentence and a reason")
        << QStringLiteral("The sheet could not be written.\n/tmp/x.pdf: name too long")
        << QStringLiteral("The sheet could not be written.");
}

// The warning box has a blank title; it is announced by its warning.
void TestAccessibleNames::warningNamedByItsText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    ProgramFolder folder(langIniOf(2));
    Program program(folder.path());
    program.demarre();
    QVERIFY(program.creat());
    BoxAnswerer boxes;
    kel::warn(program.creat(), text);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString());
    QCOMPARE(boxes.seen[0].accessibleName, name);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
}

void TestAccessibleNames::programOnlyBoxesAnnouncedReadOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("takesKeys");
    for (const char *name : {"vc1", "vc5", "vc9", "pointsdispo"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    for (const char *name : {"qual1", "cq1", "def5", "cd5"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
}

// A box the player cannot type into is announced as one that can only be
// read; the boxes the player fills are announced as editable.
void TestAccessibleNames::programOnlyBoxesAnnouncedReadOnly()
{
    QFETCH(QString, box);
    QFETCH(bool, takesKeys);
    ProgramFolder folder(langIniOf(1));
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.creat();
    QVERIFY(creat);
    creat->findChild<QRadioButton *>(QStringLiteral("opt15"))->click();
    auto *edit = creat->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    QList<QAccessibleInterface *> nodes = tree(creat);
    QAccessibleInterface *iface = nullptr;
    for (QAccessibleInterface *node : nodes)
        if (node->object() == edit)
            iface = node;
    QVERIFY(iface);
    QCOMPARE(bool(iface->state().readOnly), !takesKeys);
    QCOMPARE(bool(iface->state().editable), takesKeys);
    QCOMPARE(iface->text(QAccessible::Value), edit->text());
    // Its text can be read as in any text box.
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(edit->text().size()));
    if (!takesKeys) {
        QVERIFY(!edit->text().isEmpty());
        QCOMPARE(text->text(0, text->characterCount()), edit->text());
        QVERIFY(text->characterRect(0).isValid());
        QCOMPARE(text->offsetAtPoint(text->characterRect(0).center()), 0);
    }
}

// Modifiers and final values are labels: their name carries the number.
void TestAccessibleNames::valuesSpokenWithTheirLabels()
{
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    auto accessibleName = [creat](const char *name) {
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(creat->findChild<QWidget *>(QLatin1String(name)));
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
    };
    QCOMPARE(accessibleName("mod1"), QStringLiteral("Courage: Modificateur"));
    QCOMPARE(accessibleName("vf1"), QStringLiteral("Courage: Valeur finale"));

    creat->modcreat().clique_option(5);   // Sahrani: Courage +1
    creat->modcreat().clique_option(15);  // Explorateur: Courage 11
    QCOMPARE(accessibleName("mod1"), QStringLiteral("Courage: Modificateur +1"));
    QCOMPARE(accessibleName("vf1"), QStringLiteral("Courage: Valeur finale 12"));
    QCOMPARE(accessibleName("vf9"), QStringLiteral("Niveau social: Valeur finale 7"));

    program.choisit_langue(3);
    QCOMPARE(accessibleName("vf1"), program.catalogue().lit_message(kel::message::firstAttributeName) + QStringLiteral(": ")
                                        + program.catalogue().lit_message(kel::message::finalHeading)
                                        + QStringLiteral(" 12"));

    creat->modcreat().annule_race();
    QCOMPARE(accessibleName("mod1"),
             program.catalogue().lit_message(kel::message::firstAttributeName) + QStringLiteral(": ")
                 + program.catalogue().lit_message(kel::message::modifierHeading));
}

void TestAccessibleNames::optionSaidOnce_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");  // empty for a profession
    const char *languages[] = {"French", "English", "German"};
    for (int langue = 1; langue <= 3; ++langue)
        for (const OptionRow &r : optionRows)
            QTest::addRow("%s opt%d", languages[langue - 1], r.option)
                << langue << QStringLiteral("opt%1").arg(r.option) << QString::fromLatin1(r.label)
                << QString::fromLatin1(r.heading);
}

// A culture or profession is one thing to a screen reader: the option, named
// by the label beside it. The label is tied to the option as its caption, so
// it is not said again as a text of its own, and a culture is described by
// its group heading.
void TestAccessibleNames::optionSaidOnce()
{
    QFETCH(int, langue);
    QFETCH(QString, option);
    QFETCH(QString, label);
    QFETCH(QString, heading);
    // Started in another language, so that the choice must renew it all.
    StartedProgram started(langIniOf(langue % 3 + 1));
    Program &program = started.program;
    program.choisit_langue(langue);
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    QCOMPARE(markedLanguage(creat), langue);

    const QList<QAccessibleInterface *> nodes = tree(creat);
    QAccessibleInterface *opt = nodeOf(nodes, option);
    QAccessibleInterface *caption = nodeOf(nodes, label);
    QVERIFY2(opt, "the option is not in the tree");
    QVERIFY2(caption, "its label is not in the tree");
    QCOMPARE(opt->role(), QAccessible::RadioButton);

    const QString name = shown(creat, label.toLatin1().constData());
    QVERIFY(!name.isEmpty());
    QCOMPARE(opt->text(QAccessible::Name), name);
    QCOMPARE(opt->text(QAccessible::Description),
             heading.isEmpty() ? QString() : shown(creat, heading.toLatin1().constData()));
    // Labelled by its caption (and, as the toolkit adds, by its frame).
    QVERIFY2(related(opt, QAccessible::Label).contains(label),
             qPrintable(related(opt, QAccessible::Label).join(u',')));
    QCOMPARE(related(caption, QAccessible::Labelled), QStringList{option});

    // Nothing else in the window carries the name as a thing of its own:
    // besides the option, only its caption, which labels it.
    QStringList carriers;
    for (QAccessibleInterface *node : nodes) {
        if (node->text(QAccessible::Name) != name)
            continue;
        const QString what = node->object() ? node->object()->objectName() : QString();
        if (what == option || related(node, QAccessible::Labelled) == QStringList{option})
            continue;
        carriers << what;
    }
    QCOMPARE(carriers, QStringList());
}

// The splash picture is named after what it shows, the game's name from the
// catalogue, as the splash title is, and follows the language.
void TestAccessibleNames::splashPictureNamed()
{
    ProgramFolder folder;
    {
        QFile mess(folder.file("mess.txt"));
        QVERIFY(mess.open(QIODevice::ReadWrite));
        QByteArray bytes = mess.readAll();
        const QByteArray entry = "1\r\nKelvandor\r\nKelvandor\r\nKelvandor\r\n";
        QVERIFY(bytes.startsWith(entry));
        bytes.replace(0, entry.size(), "1\r\nKelvandor\r\nKelvandor (en)\r\nKelvandor (de)\r\n");
        QVERIFY(mess.resize(0));
        QCOMPARE(mess.write(bytes), bytes.size());
    }
    Program program(folder.path());
    program.demarre();
    Start *start = program.start();
    QVERIFY(start);
    auto pictureName = [start] {
        QAccessibleInterface *picture = nodeOf(tree(start), QStringLiteral("image1"));
        if (!picture)
            return QStringLiteral("<image1 is not in the tree>");
        if (picture->role() != QAccessible::Graphic)
            return QStringLiteral("<image1 is no picture>");
        return picture->text(QAccessible::Name);
    };
    QCOMPARE(pictureName(), QStringLiteral("Kelvandor"));
    QCOMPARE(start->windowTitle(), QStringLiteral("Kelvandor v 0.2"));
    program.choisit_langue(3);
    QCOMPARE(pictureName(), QStringLiteral("Kelvandor (de)"));
    program.choisit_langue(2);
    QCOMPARE(pictureName(), QStringLiteral("Kelvandor (en)"));
}

// Tying a label to its option must not make an "&" of a catalogue caption a
// keyboard mnemonic: the caption shows as written and no Alt key chooses.
void TestAccessibleNames::ampersandCaptionAsWritten()
{
    ProgramFolder folder;
    {
        QFile mess(folder.file("mess.txt"));
        QVERIFY(mess.open(QIODevice::ReadWrite));
        QByteArray bytes = mess.readAll();
        QCOMPARE(bytes.count("\r\nNain de l'Enclume\r\n"), 1);
        bytes.replace("\r\nNain de l'Enclume\r\n", "\r\nNain de l'&Enclume\r\n");
        QVERIFY(mess.resize(0));
        QCOMPARE(mess.write(bytes), bytes.size());
    }
    Program program(folder.path());
    program.demarre();
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    QVERIFY(QTest::qWaitForWindowActive(program.start()));
    QTest::keyClick(program.start()->windowHandle(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitForWindowActive(creat));
    auto *label = creat->findChild<QLabel *>(QStringLiteral("Label11"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Nain de l'&Enclume"));

    // Drawn as a label of its own with the same text would be.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.resize(label->size());
    QCOMPARE(label->grab().toImage().convertToFormat(QImage::Format_RGB32),
             plain.grab().toImage().convertToFormat(QImage::Format_RGB32));

    QTest::keyClick(creat->windowHandle(), Qt::Key_E, Qt::AltModifier);
    // A mnemonic clicks its button with a short animation: give it the time.
    QTest::qWait(300);
    QVERIFY(!creat->findChild<QAbstractButton *>(QStringLiteral("opt8"))->isChecked());
    QVERIFY(creat->findChild<QAbstractButton *>(QStringLiteral("opt1"))->isChecked());
    // The option keeps the caption as its name all the same.
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 creat->findChild<QWidget *>(QStringLiteral("opt8")))
                 ->text(QAccessible::Name),
             QStringLiteral("Nain de l'&Enclume"));
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
