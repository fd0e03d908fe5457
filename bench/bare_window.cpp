// SPDX-License-Identifier: GPL-3.0-or-later
#include "bare_window.h"

#include "windows/main/etchedframe.h"

#include <QAction>
#include <QFont>
#include <QActionGroup>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <qdrawutil.h>

namespace kelbench {

namespace {

// Walks the object tree depth first and adds to the one tally passed down by reference. The
// starting object itself is not tallied, only what lies below it. Each cast yields a bool that
// adds 0 or 1, and it accepts derived classes, so an EtchedFrame counts as a group box.
void count(const QObject &object, WidgetCounts &c)
{
    for (const QObject *child : object.children()) {
        c.groupBoxes += qobject_cast<const QGroupBox *>(child) != nullptr;
        c.labels += qobject_cast<const QLabel *>(child) != nullptr;
        c.radioButtons += qobject_cast<const QRadioButton *>(child) != nullptr;
        c.lineEdits += qobject_cast<const QLineEdit *>(child) != nullptr;
        c.pushButtons += qobject_cast<const QPushButton *>(child) != nullptr;
        // Menus and actions by name only: Qt keeps unnamed ones of its own
        // (the menu bar's overflow menu, each menu's action), created at its
        // leisure.
        if (!child->objectName().isEmpty()) {
            c.menus += qobject_cast<const QMenu *>(child) != nullptr;
            // An action that opens a submenu is left out, because that submenu is already counted
            // as a menu: "menurecentsitem" adds nothing here, while the named separator
            // "separateurfichiers" opens no menu and does count.
            if (auto *a = qobject_cast<const QAction *>(child); a && !a->menu())
                ++c.actions;
        }
        // The descent covers objects that match no kind too, since a plain container such as the
        // client area holds the frames.
        count(*child, c);
    }
}

} // namespace

// Starts from zeroed counters and relies on parentage alone, so the window need not have been
// shown. Menus and actions are found because they too are objects below the window.
WidgetCounts countWidgets(const QWidget &window)
{
    WidgetCounts c;
    count(window, c);
    return c;
}

namespace {

// The client area asks for the design size, as the real window's does, so
// both windows paint the same area.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    // The children are placed by hand with no layout, so the widget has no size of its own to
    // report. The outer frame ends at 8 + 689 = 697 across and 8 + 505 = 513 down, which leaves 6
    // and 8 pixels of margin. The window's own size hint is worked out from this one.
    QSize sizeHint() const override { return {703, 521}; }
};

// The geometry is relative to the parent, which also owns the label. Callers that number their
// labels pass an empty name and set the real one on the result.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

QLabel *valueBox(QWidget *parent, const QString &name, QRect geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label otherwise lets its parent's background show through; with this it fills its own
    // rectangle as well, which is part of the painting being measured.
    l->setAutoFillBackground(true);
    return l;
}

// The default of 32767 is QLineEdit's own limit, so a caller that gives no length leaves the field
// as Qt makes it.
QLineEdit *lineEdit(QWidget *parent, const QString &name, QRect geometry,
                    Qt::Alignment align, int maxLength = 32767)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    e->setAlignment(align);
    e->setMaxLength(maxLength);
    return e;
}

// The button carries no text: its caption is a separate label on the same row. Radio buttons with
// the same parent exclude one another, so the cultures and the professions, each in their own
// frame, keep separate choices.
QRadioButton *option(QWidget *parent, int number, int y)
{
    auto *o = new QRadioButton(parent);
    o->setObjectName(QStringLiteral("opt%1").arg(number));
    o->setGeometry(120, y, 17, 17);
    return o;
}

// Its frames are painted by the same code as creat's (EtchedFrame).

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *f = new EtchedFrame(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(geometry);
    return f;
}

// Headings sit at x = 8 and the rows they group are indented to 16. Option numbers run from 1 to 8
// here; the professions take theirs from 14.
void buildCultures(QGroupBox *f, BareOptions *options)
{
    struct Heading { const char *name; int y; const char *text; };
    for (const Heading &h : {Heading{"Label1", 24, "Ostrevais"}, Heading{"Label5", 96, "Qasirite"},
                             Heading{"Label8", 152, "Hrossvikois"}, Heading{"Label7", 192, "Elfe"},
                             Heading{"Label6", 232, "Nain"}}) {
        QLabel *l = label(f, h.name, QString::fromUtf8(h.text), {8, h.y, 97, 17},
                          Qt::AlignLeft | Qt::AlignTop);
        // Changing a copy of the label's current font keeps the family and pixel size inherited
        // from the window, so that only the weight differs.
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    struct Row { int opt; const char *name; int y; const char *text; };
    for (const Row &r : {Row{1, "Label2", 40, "Caldrie"}, Row{2, "Label3", 56, "Empire Velorien"},
                         Row{3, "Label4", 72, "Frimarche"}, Row{4, "Label10", 112, "Zerhabad"},
                         Row{5, "Label9", 128, "Sahrani"}, Row{6, "Label13", 168, "Hrossvik"},
                         Row{7, "Label12", 208, "Elfe des prairies"},
                         Row{8, "Label11", 248, "Nain de l'Enclume"}}) {
        label(f, r.name, QString::fromUtf8(r.text), {16, r.y, 97, 17});
        QRadioButton *o = option(f, r.opt, r.y);
        // The option number is the index itself, with no shift. Slots 0 and 9 to 13 are written by
        // neither builder, so a caller that reads the whole array must initialise it first.
        if (options)
            (*options)[std::size_t(r.opt)] = o;
        // One culture starts out chosen, Caldrie; the professions start with none.
        if (r.opt == 1)
            o->setChecked(true);
    }
}

void buildProfessions(QGroupBox *f, BareOptions *options)
{
    static const char *const names[] = {
        "Cambrioleur", "Explorateur", "Chasseur", "Magicien", "Mercenaire",
        "Messager", "Saltimbanque", "Medecin", "Pirate", "Rôdeur",
        "Eclaireur", "Guerrier", "Ménestrel", "Garde"};
    // One index drives the row, the label and the option: k = 0 gives y = 32, Label14 and opt14; k
    // = 13 gives y = 240, Label27 and opt27, the last slot of BareOptions. The bound must match
    // the length of the names above.
    for (int k = 0; k < 14; ++k) {
        const int y = 32 + 16 * k;
        QLabel *l = label(f, "", QString::fromUtf8(names[k]), {16, y, 77, 17});
        l->setObjectName(QStringLiteral("Label%1").arg(14 + k));
        QRadioButton *o = option(f, 14 + k, y);
        if (options)
            (*options)[std::size_t(14 + k)] = o;
        // The last two rows, Ménestrel and Garde (options 26 and 27), are greyed, label and button
        // alike.
        if (k >= 12) {
            l->setEnabled(false);
            o->setEnabled(false);
        }
    }
}

void buildAttributes(QGroupBox *f)
{
    label(f, "Label38", QStringLiteral("Intervalle autorisé"), {80, 16, 73, 25})->setWordWrap(true);
    label(f, "Label39", QStringLiteral("Valeur choisie"), {160, 16, 65, 25})->setWordWrap(true);
    label(f, "Label49", QStringLiteral("Modificateur"), {232, 16, 65, 17});
    label(f, "Label48", QStringLiteral("Valeur finale"), {296, 16, 65, 25})->setWordWrap(true);
    static const char *const names[] = {"Courage", "Intelligence", "Intuition", "Charisme",
                                        "Dextérité", "Agilité", "Constitution", "Force",
                                        "Niveau social"};
    // Rows are 24 pixels apart, from y = 48 to 240. The index starts at 1 because it also ends the
    // object names (vc1, m1, p1, mod1, vf1), hence the i - 1 for the position and the text.
    for (int i = 1; i <= 9; ++i) {
        const int y = 48 + 24 * (i - 1);
        label(f, "", QString::fromUtf8(names[i - 1]), {8, y, 83, 17})
            ->setObjectName(QStringLiteral("Label%1").arg(27 + i));
        // The range labels are numbered downwards: row 1 is Label47 and row 8 is Label40. Row 9
        // breaks the series with Label37, because 48 - 9 would give Label39, already the name of a
        // column heading. It also has its own range text.
        label(f, "", i == 9 ? QStringLiteral("(1 - 12)") : QStringLiteral("(8 - 14)"),
              {104, y, 33, 17}, Qt::AlignLeft | Qt::AlignTop)
            ->setObjectName(QStringLiteral("Label%1").arg(i == 9 ? 37 : 48 - i));
        // Two characters are enough for the largest bound shown, 14. The field is 19 high and
        // starts one pixel above the row, so that it is centred on the 17-pixel buttons beside it.
        lineEdit(f, QStringLiteral("vc%1").arg(i), {168, y - 1, 33, 19}, Qt::AlignCenter, 2);
        auto *minus = new QPushButton(QStringLiteral("-"), f);
        minus->setObjectName(QStringLiteral("m%1").arg(i));
        minus->setGeometry(204, y, 17, 17);
        auto *plus = new QPushButton(QStringLiteral("+"), f);
        plus->setObjectName(QStringLiteral("p%1").arg(i));
        plus->setGeometry(220, y, 17, 17);
        valueBox(f, QStringLiteral("mod%1").arg(i), {248, y, 33, 20});
        valueBox(f, QStringLiteral("vf%1").arg(i), {312, y, 33, 20});
    }
}

// Both cost frames come from here and differ in their name stems and number of rows: "qual" and
// "cq" with 6 rows give qual1 to qual6 and cq1 to cq6. The last of six rows ends at 160 + 19 =
// 179, inside the frame's height of 201.
void buildCosts(QGroupBox *f, const char *heading, const char *nameStem, const char *costStem,
                int rows)
{
    label(f, heading, QStringLiteral("Coût"), {280, 16, 33, 17});
    for (int j = 1; j <= rows; ++j) {
        const int y = 40 + 24 * (j - 1);
        lineEdit(f, QLatin1String(nameStem) + QString::number(j), {8, y, 249, 19},
                 Qt::AlignLeft | Qt::AlignVCenter);
        lineEdit(f, QLatin1String(costStem) + QString::number(j), {280, y, 33, 19},
                 Qt::AlignCenter);
    }
}

void buildMenus(QMainWindow *w)
{
    w->menuBar()->setObjectName(QStringLiteral("menubar"));
    // A menu of plain items with their keys, on the bar.
    struct Item { const char *name; const char *text; QKeySequence key; };
    // Menus and actions are parented to the window, which therefore deletes them; adding an action
    // to a menu does not transfer it. An empty key sequence means no shortcut, and the enabled
    // flag applies to the whole list of items.
    auto menuOf = [w](const char *name, const char *title, std::initializer_list<Item> items,
                      bool enabled) {
        auto *menu = new QMenu(QString::fromUtf8(title), w);
        menu->setObjectName(QLatin1String(name));
        w->menuBar()->addMenu(menu);
        for (const Item &i : items) {
            auto *a = new QAction(QString::fromUtf8(i.text), w);
            a->setObjectName(QLatin1String(i.name));
            a->setShortcut(i.key);
            a->setEnabled(enabled);
            menu->addAction(a);
        }
    };
    // The sheet menu with its items and their keys; what they do (files,
    // print, export, copy) is no part of a start-up.
    menuOf("menufiche", "Fiche",
           {Item{"menunouveau", "Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},
            Item{"menuouvrir", "Ouvrir…", QKeySequence(Qt::CTRL | Qt::Key_O)},
            Item{"menuenregistrer", "Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S)},
            Item{"menuenregistrersous", "Enregistrer sous…",
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            Item{"menurouvrir", "Rouvrir la dernière fiche", QKeySequence()},
            Item{"menuidentite", "Identité du personnage…", QKeySequence()},
            Item{"menuimprimer", "Imprimer…", QKeySequence(Qt::CTRL | Qt::Key_P)},
            Item{"menuapercu", "Aperçu avant impression…", QKeySequence()},
            Item{"menupdf", "Exporter en PDF…", QKeySequence()},
            Item{"menucopier", "Copier la fiche", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
           true);
    // The recent files' submenu and the separator before the print items,
    // as the main window has them.
    QMenu *fiche = w->findChild<QMenu *>(QStringLiteral("menufiche"));
    // The submenu goes in after the ten items, followed by the separator. Both calls return an
    // action that is named at once, as the count ignores unnamed ones.
    auto *recents = new QMenu(QString::fromUtf8("Ouvrir un fichier récent"), w);
    recents->setObjectName(QStringLiteral("menurecents"));
    fiche->addMenu(recents)->setObjectName(QStringLiteral("menurecentsitem"));
    fiche->addSeparator()->setObjectName(QStringLiteral("separateurfichiers"));
    // The edit menu with its two items, greyed as on a new sheet, and their
    // keys; the history behind them is no part of a start-up.
    menuOf("menuedition", "Édition",
           {Item{"menuannuler", "Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            Item{"menuretablir", "Rétablir", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
           false);
    auto *langue = new QMenu(QStringLiteral("Langue"), w);
    langue->setObjectName(QStringLiteral("menulangue"));
    w->menuBar()->addMenu(langue);
    auto *group = new QActionGroup(w);
    // Each string serves as both object name and visible text. The group is exclusive by default,
    // so at most one language is ticked.
    for (const char *item : {"menufrancais", "menuenglish", "menudeutsh"}) {
        auto *a = new QAction(QLatin1String(item), w);
        a->setObjectName(QLatin1String(item));
        langue->addAction(a);
        a->setCheckable(true);
        group->addAction(a);
    }
    // This has to follow the loop: setChecked has no effect on an action that is not yet
    // checkable.
    langue->actions().constFirst()->setChecked(true);
    auto *about = new QAction(QStringLiteral("A propos"), w);
    about->setObjectName(QStringLiteral("menuabout"));
    // An action placed straight on the bar, with no menu under it, so it counts among the actions.
    w->menuBar()->addAction(about);
}

} // namespace

// Menus and font come first, then the frames from the outside in, and the size last, once the menu
// bar and client area that determine it exist. The window is returned hidden and without a parent.
QMainWindow *buildBareWindow(BareOptions *options)
{
    auto *w = new QMainWindow;
    w->setObjectName(QStringLiteral("creat"));
    w->setWindowTitle(QStringLiteral("Création du personnage"));
    buildMenus(w);

    // The same dialog font as the real window: finding and loading a font is
    // part of every start-up, not something the program adds.
    QFont font;
    // Families are tried in this order, and the style hint guides the fallback when neither is
    // installed. A size in pixels suits the fixed pixel geometry, whatever the screen's resolution
    // in dots per inch.
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Set before the frames are built, so that the bold headings copy this font and not the
    // application's default.
    w->setFont(font);

    auto *central = new ClientArea(w);
    central->setObjectName(QStringLiteral("client"));
    w->setCentralWidget(central);

    QGroupBox *frame1 = frame(central, "Frame1", QString(), {8, 8, 689, 505});
    buildCultures(frame(frame1, "Frame3", QStringLiteral("Race et Culture"), {8, 16, 145, 273}),
                  options);
    buildProfessions(frame(frame1, "Frame4", QStringLiteral("Profession"), {160, 16, 145, 273}),
                     options);
    buildAttributes(frame(frame1, "Frame5", QStringLiteral("Attributs"), {312, 16, 369, 273}));
    buildCosts(frame(frame1, "Frame6", QStringLiteral("Avantages"), {8, 296, 329, 201}),
               "Label68", "qual", "cq", 6);
    buildCosts(frame(frame1, "Frame7", QStringLiteral("Désavantages"), {352, 296, 329, 161}),
               "Label69", "def", "cd", 5);
    // Placed inside Frame1 like the other frames, it ends at 456 + 41 = 497, level with the bottom
    // of Frame6 at 296 + 201.
    QGroupBox *frame2 = frame(frame1, "Frame2", QString(), {352, 456, 329, 41});
    label(frame2, "creation2", QStringLiteral("Points de génération disponibles :"),
          {32, 16, 193, 17});
    lineEdit(frame2, QStringLiteral("pointsdispo"), {232, 13, 33, 19}, Qt::AlignCenter)
        ->setText(QStringLiteral("110"));
    // Sized to what it asks for, as creat sizes itself: left to show(), the
    // size would be bounded by two thirds of the screen, and on a small
    // screen (the offscreen one is 800 × 600) the floor would paint less.
    w->resize(w->sizeHint());
    return w;
}

} // namespace kelbench
