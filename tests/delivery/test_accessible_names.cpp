// What a screen reader finds in the main window: every control that can be
// used has a name, in the language chosen, made of what the window shows.

#include "../test_flow_fixture.h"

#include "modcreat.h"
#include "sheet.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMap>

using namespace flowtest;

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

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamed_data();
    void everyControlNamed();
    void valuesSpokenWithTheirLabels();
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
    Folder folder(QByteArray::number(langue % 3 + 1) + "\r\n");
    Program program(folder.path());
    program.demarre();
    program.choisit_langue(langue);
    Creat *creat = program.existingCreat();
    QVERIFY(creat);
    QCOMPARE(markedLanguage(creat), langue);
    QCOMPARE(folder.langIni(), QByteArray::number(langue) + "\r\n");

    const QList<Found> found = interactive(creat);
    // 22 options, 9 rows of a box and two buttons, 11 slots of two boxes,
    // the points box, the three menu bar items, the three sheet items and
    // the three language items: all reached by the walk.
    QCOMPARE(found.size(), 22 + 27 + 22 + 1 + 3 + 3 + 3);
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
             texts.lit_message(43) + QStringLiteral(": ") + texts.lit_message(38));
    QCOMPARE(nameOf(found, QStringLiteral("cd3")),
             texts.lit_message(7) + QStringLiteral(" 3: ") + texts.lit_message(9));
}

// Modifiers and final values are labels: their name carries the number.
void TestAccessibleNames::valuesSpokenWithTheirLabels()
{
    Folder folder;
    Program program(folder.path());
    program.demarre();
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
    QCOMPARE(accessibleName("vf1"), program.catalogue().lit_message(41) + QStringLiteral(": ")
                                        + program.catalogue().lit_message(40)
                                        + QStringLiteral(" 12"));

    creat->modcreat().annule_race();
    QCOMPARE(accessibleName("mod1"),
             program.catalogue().lit_message(41) + QStringLiteral(": ")
                 + program.catalogue().lit_message(39));
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
