// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/creatlayout.h"
#include "windows/main/programonlyaccessible.h"

#include "windows/main/etchedframe.h"
#include "windows/shared/shippedfonts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <qdrawutil.h>

namespace creatlayout {

namespace {

// The client area asks for its design size but may be shrunk to nothing.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    // The main window takes its preferred size from its central widget, so this hint is what makes
    // it open with the whole 703 × 521 area visible. The children sit at fixed positions without a
    // layout, so Qt could not work the size out from them.
    QSize sizeHint() const override { return {clientWidth, clientHeight}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A rectangle in pixels, measured from the top left corner of the parent widget and not of the
// window. Frame3 at (8, 16) inside Frame1 at (8, 8) therefore stands at (16, 24) in the client
// area, and moving a frame moves all it holds.
struct Place {
    int x, y, w, h;
};

// The box belongs to `parent`. Its children are placed from its outer corner, caption included, so
// their y must leave room for the caption line: the first row in Frame3 starts at 24.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption,
                 Place at)
{
    auto *box = new EtchedFrame(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at.x, at.y, at.w, at.h);
    return box;
}

// The label keeps the size given in `at` whatever its text. A longer caption does not push its
// neighbours away; it is cut at the edge of the label.
QLabel *label(QWidget *parent, const QString &name, const QString &text, Place at,
              Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Catalogue texts are shown as they stand, never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(align);
    l->setGeometry(at.x, at.y, at.w, at.h);
    return l;
}

// The modifier and final-value labels look like read-only boxes: a sunken
// border on the window's own background.
QLabel *valueLabel(QWidget *parent, const QString &name, Place at)
{
    QLabel *l = label(parent, name, QString(), at, Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setBackgroundRole(QPalette::Window);
    // The background role only selects a colour; without the automatic fill the label would not
    // paint it.
    l->setAutoFillBackground(true);
    return l;
}

// The length set here is the general bound. A caller that needs a shorter box lowers it
// afterwards, as buildAttributes() does for the chosen values.
QLineEdit *textBox(QWidget *parent, const QString &name, Place at, Qt::Alignment align)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(align);
    // Set even where it is the toolkit's default: without a bound, a paste of
    // millions of characters froze the window in layouts of its text.
    e->setMaxLength(longestText);
    e->setGeometry(at.x, at.y, at.w, at.h);
    return e;
}

// Boxes that only the program writes (chosen values, points available): the
// player can give them the focus and select or copy their text, but no key,
// paste, cut, drop or undo can change them.
void makeProgramOnly(QLineEdit *e)
{
    // Read-only stops the editing done by the player, while setText() still works, so the program
    // can go on writing the value.
    e->setReadOnly(true);
    e->setAcceptDrops(false);
    kel::announceProgramOnly(e);
}

// An option of the culture or profession group. The toolkit's arrow keys
// choose the option they reach only when they leave the chosen one; once a
// refusal (or the start) leaves a group with none chosen, they would only move
// the focus ring and Space would be needed. These choose as they move in every
// state of the group, as a click on the option reached does.
class GroupOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // The toolkit handles the key first and moves the focus; this method then looks at where the
    // focus went and clicks that option if the toolkit did not. With no culture chosen and the
    // focus on opt1, Down moves the focus to opt2 and the click then chooses it.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        const bool arrow =
            key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
        // Leaving the chosen option, the toolkit clicks the next one itself.
        const bool toolkitChooses = isChecked();
        // This call may move both the focus and the check mark. The checked state therefore has to
        // be read before it: afterwards this option would already be unchecked, and the option
        // reached would be taken for one still to be clicked.
        QRadioButton::keyPressEvent(event);
        if (!arrow || toolkitChooses || !group())
            return;
        // A guarded pointer, because click() below runs the connected handlers before it returns;
        // should one of them delete the button, the pointer becomes null instead of dangling.
        QPointer<QAbstractButton> reached = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        // Nothing is left to choose when the focus did not move, when it went to a widget outside
        // this group, or when the option reached is already the chosen one.
        if (!reached || reached == this || reached->group() != group() || reached->isChecked())
            return;
        // click() rather than setChecked(), since only a click emits clicked(), just as the mouse
        // does. Its handlers may disable or hide the option or move the focus, which is why the
        // state is tested again before the focus is given back.
        reached->click();
        // A refusal's box had the focus; the player goes on from the option.
        if (reached && reached->isEnabled() && reached->isVisible() && !reached->hasFocus())
            reached->setFocus(key == Qt::Key_Up || key == Qt::Key_Left ? Qt::BacktabFocusReason
                                                                       : Qt::TabFocusReason);
    }
};

// The button has no text of its own; its caption is a separate label. It joins no group here: the
// caller adds it to one, and until then keyPressEvent() leaves the arrow keys to the toolkit
// alone.
QRadioButton *option(QWidget *parent, int n, Place at)
{
    auto *b = new GroupOption(parent);
    b->setObjectName(QStringLiteral("opt%1").arg(n));
    b->setGeometry(at.x, at.y, at.w, at.h);
    return b;
}

QPushButton *stepButton(QWidget *parent, const QString &name, const QString &text, Place at)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(at.x, at.y, at.w, at.h);
    return b;
}

// `y` is relative to Frame3. It both places the heading and decides which culture rows belong to
// it.
struct CultureHeading {
    const char *label;
    int y;
    const char *text;
};
// Keep these sorted by rising y: buildCultures() takes the last entry that lies above a row as its
// heading, which is the nearest one only in this order.
constexpr CultureHeading cultureHeadings[] = {
    {"Label1", 24, "Ostrevais"}, {"Label5", 96, "Qasirite"}, {"Label8", 152, "Hrossvikois"},
    {"Label7", 192, "Elfe"},     {"Label6", 232, "Nain"},
};

// One culture: its option number, the object name of its label, the y shared by label and button,
// and the text it starts with. The numbers in the label names follow no order, so they are written
// out instead of computed.
struct OptionRow {
    int option;
    const char *label;
    int y;
    const char *text;
};
constexpr OptionRow cultureRows[] = {
    {1, "Label2", 40, "Caldrie"},    {2, "Label3", 56, "Empire Velorien"},
    {3, "Label4", 72, "Frimarche"},  {4, "Label10", 112, "Zerhabad"},
    {5, "Label9", 128, "Sahrani"},   {6, "Label13", 168, "Hrossvik"},
    {7, "Label12", 208, "Elfe des prairies"}, {8, "Label11", 248, "Nain de l'Enclume"},
};

// Indexed by option number minus firstProfession, so the order is fixed by the option numbers:
// entry 0 is option 14 and entry 12, Ménestrel, is option 26. The array takes its length from the
// list, so the compiler does not notice a missing entry.
constexpr const char *professionTexts[] = {
    "Cambrioleur", "Explorateur", "Chasseur", "Magicien",  "Mercenaire", "Messager", "Saltimbanque",
    "Medecin",     "Pirate",      "Rôdeur",   "Eclaireur", "Guerrier",   "Ménestrel", "Garde",
};

struct Heading {
    const char *label;
    Place at;
    const char *text;
};
// The headings 25 pixels high have room for two wrapped lines. buildAttributes() recognises each
// entry by its object name, so a renamed label would leave its pointer in Controls null.
constexpr Heading attributeHeadings[] = {
    {"Label38", {80, 16, 73, 25}, "Intervalle autorisé"},
    {"Label39", {160, 16, 65, 25}, "Valeur choisie"},
    {"Label49", {232, 16, 65, 17}, "Modificateur"},
    {"Label48", {296, 16, 65, 25}, "Valeur finale"},
};

// Entry i - 1 names attribute row i. The last one, row 9, is the row that shows a different range.
constexpr const char *attributeNames[] = {
    "Courage", "Intelligence", "Intuition", "Charisme",     "Dextérité",
    "Agilité", "Constitution", "Force",     "Niveau social",
};

// The range labels are numbered from the bottom up, and row 9 out of turn.
constexpr int rangeLabels[] = {47, 46, 45, 44, 43, 42, 41, 40, 37};

// The literals hold accented letters in UTF-8, which a Latin-1 conversion would turn into two
// wrong characters each.
QString u(const char *utf8) { return QString::fromUtf8(utf8); }

void buildCultures(QWidget *frame3, Controls &c)
{
    // A copy of the window's font with only the weight changed. It is set on the headings
    // themselves, which would otherwise inherit the regular weight.
    QFont bold = dialogFont();
    bold.setBold(true);
    std::array<QLabel *, std::size(cultureHeadings)> headings{};
    for (std::size_t i = 0; i < std::size(cultureHeadings); ++i) {
        const CultureHeading &h = cultureHeadings[i];
        headings[i] = label(frame3, u(h.label), u(h.text), {8, h.y, 97, 17},
                            Qt::AlignLeft | Qt::AlignVCenter);
        headings[i]->setFont(bold);
    }
    // Each later heading above the row overwrites the earlier one. For Zerhabad at y 112,
    // Ostrevais (24) is stored first, then Qasirite (96) replaces it; Hrossvikois (152) lies below
    // and is passed over.
    for (const auto &r : cultureRows) {
        // The heading of a culture is the nearest one above its row.
        for (std::size_t i = 0; i < std::size(cultureHeadings); ++i)
            if (cultureHeadings[i].y < r.y)
                c.optionHeading[r.option] = headings[i];
        c.optionLabel[r.option] =
            label(frame3, u(r.label), u(r.text), {16, r.y, 97, 17}, Qt::AlignCenter);
        c.opt[r.option] = option(frame3, r.option, {120, r.y, 17, 17});
        // The option number serves as the id in the group, so an id reported by the group indexes
        // `opt` and `optionLabel` directly.
        c.cultures->addButton(c.opt[r.option], r.option);
    }
}

// Rows are 16 pixels apart: option 14 stands at y 32 and option 27 at 32 + 16 × 13 = 240, still
// inside the frame's height of 273. The `optionHeading` entries of these options stay null, so
// code that reads them must allow for that.
void buildProfessions(QWidget *frame4, Controls &c)
{
    for (int n = kel::Sheet::firstProfession; n <= kel::Sheet::lastProfession; ++n) {
        const int k = n - kel::Sheet::firstProfession;
        const int y = 32 + 16 * k;
        QLabel *l = label(frame4, QStringLiteral("Label%1").arg(n), u(professionTexts[k]),
                          {16, y, 77, 17}, Qt::AlignCenter);
        c.optionLabel[n] = l;
        c.opt[n] = option(frame4, n, {120, y, 17, 17});
        // Which professions are open comes from the sheet, which closes
        // Ménestrel and Garde to every culture but the prairie elves.
        c.professions->addButton(c.opt[n], n);
    }
}

void buildAttributes(QWidget *frame5, Controls &c)
{
    for (const auto &h : attributeHeadings) {
        QLabel *l =
            label(frame5, u(h.label), u(h.text), h.at, Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        if (l->objectName() == QLatin1String("Label38"))
            c.rangeHeading = l;
        else if (l->objectName() == QLatin1String("Label39"))
            c.vcHeading = l;
        else if (l->objectName() == QLatin1String("Label49"))
            c.modHeading = l;
        else if (l->objectName() == QLatin1String("Label48"))
            c.vfHeading = l;
    }
    // Rows are 24 pixels apart, from y 48 for row 1 to 48 + 24 × 8 = 240 for row 9. The number in
    // the object names vc, m, p, mod and vf is the row.
    for (int i = 1; i <= kel::attributeCount; ++i) {
        const int y = 48 + 24 * (i - 1);
        c.rowName[i] = label(frame5, QStringLiteral("Label%1").arg(27 + i),
                             u(attributeNames[i - 1]), {8, y, 83, 17}, Qt::AlignCenter);
        // This label is not kept in Controls; its object name is the way to find it, Label47 for
        // row 1 and Label37 for row 9. The text only informs: nothing here holds the value to the
        // range.
        label(frame5, QStringLiteral("Label%1").arg(rangeLabels[i - 1]),
              i == kel::attributeCount ? QStringLiteral("(1 - 12)") : QStringLiteral("(8 - 14)"), {104, y, 33, 17},
              Qt::AlignLeft | Qt::AlignVCenter);
        c.vc[i] = textBox(frame5, QStringLiteral("vc%1").arg(i), {168, y - 1, 33, 19},
                          Qt::AlignCenter);
        // Replaces the general bound from textBox(). It also holds for setText(), so a longer
        // value written by the program would be cut to two characters.
        c.vc[i]->setMaxLength(2);
        makeProgramOnly(c.vc[i]);
        c.m[i] = stepButton(frame5, QStringLiteral("m%1").arg(i), QStringLiteral("-"),
                            {204, y, 17, 17});
        // The minus button covers x 204 to 220 and this one starts at 220, so the two share one
        // pixel column and look like a pair.
        c.p[i] = stepButton(frame5, QStringLiteral("p%1").arg(i), QStringLiteral("+"),
                            {220, y, 17, 17});
        c.mod[i] = valueLabel(frame5, QStringLiteral("mod%1").arg(i), {248, y, 33, 20});
        c.vf[i] = valueLabel(frame5, QStringLiteral("vf%1").arg(i), {312, y, 33, 20});
    }
}

// One frame of name and cost boxes: the advantages or the disadvantages.
template <std::size_t N>
QLabel *buildSlots(QWidget *frameN, const char *heading, const char *nameBox,
                   const char *costBox, std::array<QLineEdit *, N> &names,
                   std::array<QLineEdit *, N> &costs)
{
    QLabel *costHeading =
        label(frameN, u(heading), u("Coût"), {280, 16, 33, 17}, Qt::AlignCenter);
    // N counts the unused index 0, so the loop fills 1 to N - 1. For the six advantages N is 7 and
    // the last row stands at 40 + 24 × 5 = 160; for the five disadvantages it stands at 136. Both
    // fit their frames.
    for (std::size_t j = 1; j < N; ++j) {
        const int y = 40 + 24 * int(j - 1);
        names[j] = textBox(frameN, u(nameBox) + QString::number(j), {8, y, 249, 19},
                           Qt::AlignLeft | Qt::AlignVCenter);
        costs[j] = textBox(frameN, u(costBox) + QString::number(j), {280, y, 33, 19},
                           Qt::AlignCenter);
    }
    return costHeading;
}

// Menus and actions are children of the window. Adding an action to a menu does not pass on its
// ownership, so the parent given at creation is what deletes it.
void buildMenus(QMainWindow &window, Controls &c)
{
    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("menubar"));

    // The sheet menu comes first: it is about the character, the others
    // about the program.
    c.menufiche = new QMenu(QStringLiteral("Fiche"), &window);
    c.menufiche->setObjectName(QStringLiteral("menufiche"));
    bar->addMenu(c.menufiche);
    // Creates an item and appends it to the menu at once, so the order of the calls below is the
    // order shown. An empty key sequence gives the item no shortcut.
    auto sheetItem = [&](const char *name, const char *text, const QKeySequence &key) {
        auto *a = new QAction(u(text), &window);
        a->setObjectName(u(name));
        a->setShortcut(key);
        c.menufiche->addAction(a);
        return a;
    };
    // The character's files come first: what the sheet is, then what is made of it.
    c.menunouveau = sheetItem("menunouveau", "Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N));
    c.menuouvrir = sheetItem("menuouvrir", "Ouvrir…", QKeySequence(Qt::CTRL | Qt::Key_O));
    c.menurecents = new QMenu(QString::fromUtf8("Ouvrir un fichier récent"), &window);
    c.menurecents->setObjectName(QStringLiteral("menurecents"));
    // addMenu() returns the action that stands for the submenu in its parent menu. It gets a name
    // of its own, distinct from that of the submenu.
    c.menufiche->addMenu(c.menurecents)->setObjectName(QStringLiteral("menurecentsitem"));
    c.menuenregistrer =
        sheetItem("menuenregistrer", "Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S));
    c.menuenregistrersous = sheetItem("menuenregistrersous", "Enregistrer sous…",
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    c.menurouvrir = sheetItem("menurouvrir", "Rouvrir la dernière fiche", QKeySequence());
    c.menuidentite = sheetItem("menuidentite", "Identité du personnage…", QKeySequence());
    c.menufiche->addSeparator()->setObjectName(QStringLiteral("separateurfichiers"));
    c.menuimprimer = sheetItem("menuimprimer", "Imprimer…", QKeySequence(Qt::CTRL | Qt::Key_P));
    c.menuapercu = sheetItem("menuapercu", "Aperçu avant impression…", QKeySequence());
    c.menupdf = sheetItem("menupdf", "Exporter en PDF…", QKeySequence());
    // Not Ctrl+C, which copies the selection of the box that has the focus.
    c.menucopier = sheetItem("menucopier", "Copier la fiche",
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

    c.menulangue = new QMenu(QStringLiteral("Langue"), &window);
    c.menulangue->setObjectName(QStringLiteral("menulangue"));
    bar->addMenu(c.menulangue);

    c.langues = new QActionGroup(&window);
    c.langues->setObjectName(QStringLiteral("langues"));
    // With an exclusive group, checking one language takes the mark off the previous one, and
    // choosing the marked item again leaves it marked.
    c.langues->setExclusive(true);
    auto item = [&](const char *name, const char *text) {
        auto *a = new QAction(u(text), &window);
        a->setObjectName(u(name));
        a->setCheckable(true);
        c.langues->addAction(a);
        c.menulangue->addAction(a);
        return a;
    };
    // Filed under the language number, not the position in the menu; index 0 stays null.
    c.language[kel::Francais] = item("menufrancais", "Français");
    c.language[kel::Anglais] = item("menuenglish", "English");
    c.language[kel::Allemand] = item("menudeutsh", "Deutsh");
    // setChecked() emits toggled() but not triggered(), so setting the mark does not count as a
    // choice by the player.
    c.language[kel::Francais]->setChecked(true);

    c.menuabout = new QAction(QStringLiteral("A propos"), &window);
    c.menuabout->setObjectName(QStringLiteral("menuabout"));
    // Added to the bar as an action without a menu, so choosing it triggers it straight away.
    bar->addAction(c.menuabout);
}

// Reads the finished Controls, so it must run after the controls named here exist. Each attribute
// row is walked across before the next one: vc1, m1, p1, then vc2.
void setFocusOrder(Controls &c)
{
    QList<QWidget *> chain;
    for (int n = kel::Sheet::firstCulture; n <= kel::Sheet::lastCulture; ++n)
        chain << c.opt[n];
    for (int n = kel::Sheet::firstProfession; n <= kel::Sheet::lastProfession; ++n)
        chain << c.opt[n];
    for (int i = 1; i <= kel::attributeCount; ++i)
        chain << c.vc[i] << c.m[i] << c.p[i];
    for (int j = 1; j <= kel::advantageCount; ++j)
        chain << c.qual[j] << c.cq[j];
    for (int k = 1; k <= kel::disadvantageCount; ++k)
        chain << c.def[k] << c.cd[k];
    chain << c.pointsdispo;
    // setTabOrder() links just two widgets, so the chain is built from overlapping pairs, first to
    // second, second to third, each continuing the one before.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

QFont dialogFont()
{
    // The shipped fonts have to be registered before a font is looked up by family, or the lookup
    // could miss them and fall through to the next name.
    shippedfonts::ensureLoaded();
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return shippedfonts::asShipped(f);
}

QWidget *control(const Controls &ui, kel::Sheet::Field f, int row)
{
    using Field = kel::Sheet::Field;
    // Checked before any array is indexed: it keeps out row 0, the unused slot, and rows past the
    // end of the field.
    if (row < 1 || row > kel::Sheet::rows(f))
        return nullptr;
    // There is no default branch, so a compiler can warn when a new field is added to the
    // enumeration without a control here.
    switch (f) {
    case Field::Vc: return ui.vc[row];
    case Field::Mod: return ui.mod[row];
    case Field::Vf: return ui.vf[row];
    case Field::Qual: return ui.qual[row];
    case Field::Cq: return ui.cq[row];
    case Field::Def: return ui.def[row];
    case Field::Cd: return ui.cd[row];
    case Field::PointsDispo: return ui.pointsdispo;
    }
    return nullptr;
}

// Creates the frames from the outside in, since each needs its parent, and fills them as it goes.
// The returned struct only holds pointers: the window owns the widgets, so a copy of it is cheap
// but must not be used once the window is gone.
Controls build(QMainWindow &window)
{
    Controls c;
    // Set on the window so that the controls inherit it; those that set a font of their own, the
    // bold culture headings, keep theirs.
    window.setFont(dialogFont());

    c.client = new ClientArea(&window);
    c.client->setObjectName(QStringLiteral("client"));
    window.setCentralWidget(c.client);

    // The two groups are exclusive independently of each other, so a culture and a profession can
    // be chosen at the same time.
    c.cultures = new QButtonGroup(&window);
    c.cultures->setObjectName(QStringLiteral("cultures"));
    c.professions = new QButtonGroup(&window);
    c.professions->setObjectName(QStringLiteral("professions"));

    QGroupBox *frame1 = frame(c.client, "Frame1", QString(), {8, 8, 689, 505});
    c.culturesFrame = frame(frame1, "Frame3", u("Race et Culture"), {8, 16, 145, 273});
    buildCultures(c.culturesFrame, c);
    c.professionsFrame = frame(frame1, "Frame4", u("Profession"), {160, 16, 145, 273});
    buildProfessions(c.professionsFrame, c);
    c.attributesFrame = frame(frame1, "Frame5", u("Attributs"), {312, 16, 369, 273});
    buildAttributes(c.attributesFrame, c);
    c.advantages = frame(frame1, "Frame6", u("Avantages"), {8, 296, 329, 201});
    c.cqHeading = buildSlots(c.advantages, "Label68", "qual", "cq", c.qual, c.cq);
    c.disadvantages = frame(frame1, "Frame7", u("Désavantages"), {352, 296, 329, 161});
    c.cdHeading = buildSlots(c.disadvantages, "Label69", "def", "cd", c.def, c.cd);

    QGroupBox *frame2 = frame(frame1, "Frame2", QString(), {352, 456, 329, 41});
    c.creation2 = label(frame2, u("creation2"), u("Points de génération disponibles :"),
                        {32, 16, 193, 17}, Qt::AlignCenter);
    c.pointsdispo = textBox(frame2, u("pointsdispo"), {232, 13, 33, 19}, Qt::AlignCenter);
    makeProgramOnly(c.pointsdispo);

    // Nothing outside can be connected to the groups yet, so this sets the starting state without
    // running a rule. The profession group starts with no option chosen.
    c.opt[1]->setChecked(true);

    buildMenus(window, c);
    setFocusOrder(c);
    return c;
}

} // namespace creatlayout
