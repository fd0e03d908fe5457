// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/creat.h"

#include "windows/main/accessiblenames.h"
#include "rules/character.h"
#include "windows/main/creatcaptions.h"
#include "windows/main/creatlayout.h"
#include "windows/edit/editmenu.h"
#include "windows/edit/steprecorder.h"
#include "windows/main/stepnames.h"
#include "windows/main/creattexts.h"
#include "texts/langue.h"
#include "texts/message_numbers.h"
#include "windows/sheetout/fichemenu.h"
#include "windows/main/leavecheck.h"
#include "windows/main/playeraids.h"
#include "windows/shared/menukeys.h"
#include "rules/modcreat.h"
#include "rules/sheet.h"
#include "rules/sheetdocument.h"
#include "windows/shared/fileitems.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

using kel::Sheet;
using Field = kel::Sheet::Field;

struct Creat::Private {
    Private(Creat &window, kel::Character &character)
        : ui(creatlayout::build(window)), character(character),
          sheet(character.sheet()), modcreat(character.modcreat())
    {
    }

    // The control that shows a field of the sheet.
    QWidget *control(Field f, int row) const;

    void mirrorText(Field f, int row, const QString &text);
    void mirrorOption(int option, bool selected);
    void mirrorEnabled(int option, bool enabled);
    void mirrorAll();
    void optionClicked(int option);
    void fixTabStop(QButtonGroup *group);

    bool checkCost(QLineEdit *box);

    creatlayout::Controls ui;
    kel::Character &character;
    Sheet &sheet;
    kel::Modcreat &modcreat;
    CostLeaveCheck *leaveCheck = nullptr;
    // Every action of the player below goes through it, as a step of the
    // history when the rule accepts it.
    StepRecorder *steps = nullptr;
    EditMenu *editMenu = nullptr;
    PlayerAids *aids = nullptr;
    // The keys of every menu, from the first texts on.
    menukeys::Keeper *menuKeys = nullptr;
    FicheMenu *ficheMenu = nullptr;
    std::function<bool()> mayClose;
    // Holds the client while the window does not fit its screen.
    QScrollArea *scroller = nullptr;
    // The texts in effect, for the identity's captions on the sheet.
    std::function<QString(int message)> message;
    bool shownBefore = false;
};

QWidget *Creat::Private::control(Field f, int row) const { return creatlayout::control(ui, f, row); }

void Creat::Private::mirrorText(Field f, int row, const QString &text)
{
    QWidget *w = control(f, row);
    if (auto *box = qobject_cast<QLineEdit *>(w)) {
        // setText puts the cursor at the end and drops the undo history: only
        // do it when the model holds something the box does not show yet.
        if (box->text() != text)
            box->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text() != text) {
            label->setText(text);
            if (f == Field::Mod || f == Field::Vf)
                accessiblenames::applyValues(ui, row);
        }
    }
}

void Creat::Private::mirrorOption(int option, bool selected)
{
    if (option < 1 || option >= creatlayout::optionSlots || !ui.opt[option])
        return;
    QRadioButton *b = ui.opt[option];
    if (b->isChecked() == selected)
        return;
    if (selected) {
        b->setChecked(true);
    } else {
        // An exclusive group never lets its checked button go by itself.
        QButtonGroup *group = b->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive)
            group->setExclusive(false);
        b->setChecked(false);
        if (exclusive)
            group->setExclusive(true);
    }
    fixTabStop(b->group());
}

// An option is open or closed together with the label that names it.
void Creat::Private::mirrorEnabled(int option, bool enabled)
{
    if (option < 1 || option >= creatlayout::optionSlots || !ui.opt[option])
        return;
    if (QLabel *label = ui.optionLabel[option])
        label->setEnabled(enabled);
    ui.opt[option]->setEnabled(enabled);
    fixTabStop(ui.opt[option]->group());
}

void Creat::Private::mirrorAll()
{
    for (Field f : {Field::Vc, Field::Mod, Field::Vf, Field::Qual, Field::Cq, Field::Def,
                    Field::Cd, Field::PointsDispo})
        for (int row = 1; row <= Sheet::rows(f); ++row)
            mirrorText(f, row, sheet.text(f, row));
    for (int n = 1; n < creatlayout::optionSlots; ++n) {
        if (Sheet::isOption(n)) {
            mirrorOption(n, sheet.isSelected(n));
            mirrorEnabled(n, sheet.isOptionEnabled(n));
        }
    }
    fixTabStop(ui.cultures);
    fixTabStop(ui.professions);
}

// The toolkit has checked the clicked option, and unchecked the one checked
// before it, by the time the rule runs; the model then shows at once every
// option the rule changes. Only a click the rule ignored leaves the
// toolkit's two changes standing, and only those two are brought back.
void Creat::Private::optionClicked(int option)
{
    steps->perform(kel::History::Action::option(option),
                   [this, option] { return modcreat.clique_option(option); });
    if (sheet.isSelected(option))
        return;
    mirrorOption(option, false);
    const int chosen = option <= Sheet::lastCulture ? sheet.culture() : sheet.profession();
    if (chosen != 0)
        mirrorOption(chosen, true);
}

// An option group is one stop of the Tab key: its selected option, or its
// first selectable one while none is selected. The others still take the
// focus by click and by the arrow keys.
void Creat::Private::fixTabStop(QButtonGroup *group)
{
    if (!group)
        return;
    QAbstractButton *stop = group->checkedButton();
    const auto buttons = group->buttons();
    if (!stop || !stop->isEnabled()) {
        stop = nullptr;
        for (QAbstractButton *b : buttons)
            if (b->isEnabled() && (!stop || group->id(b) < group->id(stop)))
                stop = b;
    }
    for (QAbstractButton *b : buttons)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Creat::Private::checkCost(QLineEdit *box)
{
    for (int k = 1; k <= Sheet::rows(Field::Cq); ++k)
        if (ui.cq[k] == box)
            return steps->leaveCost(box, [this, k] { return modcreat.verifie_avantage(k); })
                .isRefused();
    for (int k = 1; k <= Sheet::rows(Field::Cd); ++k)
        if (ui.cd[k] == box)
            return steps->leaveCost(box, [this, k] { return modcreat.verifie_desavantage(k); })
                .isRefused();
    return false;
}

Creat::Creat(kel::Character &character, QWidget *parent)
    : QMainWindow(parent), d(std::make_unique<Private>(*this, character))
{
    setObjectName(QStringLiteral("creat"));
    setWindowTitle(QString::fromUtf8("Création du personnage"));

    Private *p = d.get();
    Sheet *sheet = &p->sheet;

    // Every write of the model shows at once, so a sheet seen under a modal
    // warning is already the sheet the rule has written.
    connect(sheet, &Sheet::textChanged, this,
            [p](Field f, int row, const QString &text) { p->mirrorText(f, row, text); });
    connect(sheet, &Sheet::optionSelectionChanged, this,
            [p](int option, bool selected) { p->mirrorOption(option, selected); });
    connect(sheet, &Sheet::optionEnabledChanged, this,
            [p](int option, bool enabled) { p->mirrorEnabled(option, enabled); });
    connect(sheet, &Sheet::restored, this, [p] { p->mirrorAll(); });

    // What the player types into the name and cost boxes goes to the model.
    auto typed = [sheet](Field f, int row, QLineEdit *box) {
        connect(box, &QLineEdit::textChanged, box, [sheet, f, row](const QString &text) {
            if (sheet->text(f, row) != text)
                sheet->write(f, row, text);
        });
    };
    for (int j = 1; j <= Sheet::rows(Field::Qual); ++j) {
        typed(Field::Qual, j, p->ui.qual[j]);
        typed(Field::Cq, j, p->ui.cq[j]);
    }
    for (int k = 1; k <= Sheet::rows(Field::Def); ++k) {
        typed(Field::Def, k, p->ui.def[k]);
        typed(Field::Cd, k, p->ui.cd[k]);
    }

    auto clicked = [p](int option) { p->optionClicked(option); };
    connect(p->ui.cultures, &QButtonGroup::idClicked, this, clicked);
    connect(p->ui.professions, &QButtonGroup::idClicked, this, clicked);
    for (QButtonGroup *group : {p->ui.cultures, p->ui.professions})
        connect(group, &QButtonGroup::buttonToggled, this,
                [p, group](QAbstractButton *, bool) { p->fixTabStop(group); });

    for (int i = 1; i <= kel::attributeCount; ++i) {
        connect(p->ui.m[i], &QPushButton::clicked, this, [p, i] {
            p->steps->perform(kel::History::Action::lower(i),
                              [p, i] { return p->modcreat.diminue_attribut(i); });
        });
        connect(p->ui.p[i], &QPushButton::clicked, this, [p, i] {
            p->steps->perform(kel::History::Action::raise(i),
                              [p, i] { return p->modcreat.augmente_attribut(i); });
        });
    }

    QList<QLineEdit *> costBoxes;
    for (int j = 1; j <= Sheet::rows(Field::Cq); ++j)
        costBoxes << p->ui.cq[j];
    for (int k = 1; k <= Sheet::rows(Field::Cd); ++k)
        costBoxes << p->ui.cd[k];
    p->leaveCheck = new CostLeaveCheck(this, p->ui.client, costBoxes,
                                       [p](QLineEdit *box) { return p->checkCost(box); });
    QList<StepRecorder::Box> typedBoxes;
    for (Field f : {Field::Qual, Field::Cq, Field::Def, Field::Cd})
        for (int row = 1; row <= Sheet::rows(f); ++row)
            typedBoxes.append({qobject_cast<QLineEdit *>(p->control(f, row)), f, row});
    p->steps = new StepRecorder(*this, p->ui.client, character, typedBoxes,
                                [p] { return p->leaveCheck->checkFocusedBox(); });

    // What the player asks of the program. The language items' group has
    // moved the check mark by the time an item is triggered.
    for (int langue = kel::premiereLangue; langue <= kel::derniereLangue; ++langue)
        connect(p->ui.language[std::size_t(langue)], &QAction::triggered, this,
                [this, langue] { emit languageChosen(langue); });
    connect(p->ui.menuabout, &QAction::triggered, this, &Creat::aboutRequested);

    p->ficheMenu = new FicheMenu(
        *this, [this] { return sheetDocument(); }, *p->ui.menuimprimer, *p->ui.menuapercu,
        *p->ui.menupdf, *p->ui.menucopier);
    // The sheet goes out only once the cost being typed is checked, as
    // leaving its box would check it: a refused cost never reaches paper.
    p->ficheMenu->setPrecheck([p] { return !p->leaveCheck->checkFocusedBox(); });
    p->editMenu = new EditMenu(*this, p->ui.menulangue->menuAction(), *p->steps,
                               [p](const kel::History::Action &what) {
                                   return stepnames::name(p->ui, what);
                               });

    p->aids = new PlayerAids(*this, p->ui, p->modcreat);
    p->mirrorAll();
    followCaptions();
    // The points of a new sheet.
    p->modcreat.charge();

    resize(sizeHint());
    p->ui.opt[1]->setFocus(Qt::OtherFocusReason);
}

Creat::~Creat()
{
    // Take the focus watches down before the controls they watch, so that
    // nothing they do while being destroyed runs a check of a cost or ends
    // a visit to a box.
    delete d->leaveCheck;
    delete d->editMenu;
    delete d->steps;
    delete centralWidget();
}

kel::Character &Creat::character() { return d->character; }

kel::Modcreat &Creat::modcreat() { return d->modcreat; }

kel::History &Creat::history() { return d->steps->history(); }

kel::Outcome Creat::perform(const kel::History::Action &what,
                            const std::function<kel::Outcome()> &rule)
{
    return d->steps->perform(what, rule);
}

kel::Sheet &Creat::sheet() { return d->sheet; }

QWidget *Creat::control(Field f, int row) const
{
    return d->control(f, row);
}

QRadioButton *Creat::option(int n) const
{
    return Sheet::isOption(n) ? d->ui.opt[std::size_t(n)] : nullptr;
}

void Creat::takeTexts(const std::function<QString(int message)> &message)
{
    d->ficheMenu->setMessage(message);
    d->message = message;
    for (const creattexts::Row &row : creattexts::table(d->ui))
        creattexts::put(row.control, message(row.message));
    // The edit menu's title, before the bar's titles get their marks; its
    // items follow the captions just put on.
    d->editMenu->setMessage(message);
    // Accessible names are taken from these captions, then the menu bar's
    // titles get the mark of their key letter.
    followCaptions();
    d->aids->takeTexts(message);
    if (!d->menuKeys)
        d->menuKeys = new menukeys::Keeper(*menuBar());
    else
        d->menuKeys->renew();
}

void Creat::markLanguage(int langue)
{
    // The exclusive group takes the mark off the two other items.
    if (kel::estLangue(langue))
        d->ui.language[std::size_t(langue)]->setChecked(true);
}

kel::SheetDocument Creat::sheetDocument() const
{
    kel::SheetDocument document = kel::composeSheet(d->sheet, CreatCaptions(d->ui));
    // The identity's captions are those of its dialog, looked up now.
    const auto text = [this](int n) { return d->message ? d->message(n) : QString(); };
    const kel::Character::Identity &identity = d->character.identity();
    kel::addIdentity(document, {identity.characterName, identity.playerName, identity.notes,
                                text(kel::message::playerName), text(kel::message::notes)});
    // How the language writes a label before its value and numbers pages.
    if (d->message)
        kel::addTypography(document, text(kel::message::labelledValue),
                           text(kel::message::pageNumber));
    return document;
}

FicheMenu &Creat::ficheMenu() { return *d->ficheMenu; }

FileItems Creat::fileItems() const
{
    const creatlayout::Controls &ui = d->ui;
    FileItems items{ui.menunouveau, ui.menuouvrir,  ui.menuenregistrer, ui.menuenregistrersous,
                    ui.menurouvrir, ui.menuidentite, ui.menurecents,     {}};
    for (Field f : {Field::Vc, Field::Qual, Field::Cq, Field::Def, Field::Cd, Field::PointsDispo})
        for (int row = 1; row <= Sheet::rows(f); ++row)
            items.boxes.push_back(control(f, row));
    return items;
}

bool Creat::checkCostInFocus() { return d->leaveCheck->checkFocusedBox(); }

void Creat::setCloseGuard(std::function<bool()> mayClose)
{
    d->mayClose = std::move(mayClose);
}

void Creat::followCaptions()
{
    accessiblenames::apply(d->ui);
    // The edit items name their steps with the captions and names just set.
    d->editMenu->renew();
}

void Creat::fitScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame the window system adds is known once the window is on the
    // screen; before, room is kept for a title bar and a thin border.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int border = 4;
        frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
                         border);
    }
    const QSize room = area.size().shrunkBy(frame);
    const int bar = menuBar()->sizeHint().height();
    const QSize designed(creatlayout::clientWidth, creatlayout::clientHeight + bar);
    const bool fits = designed.width() <= room.width() && designed.height() <= room.height();
    if (fits == !d->scroller)
        return;
    if (fits) {
        QWidget *client = d->scroller->takeWidget();
        setCentralWidget(client);  // deletes the scroller
        d->scroller = nullptr;
        client->show();
        resize(designed);
        return;
    }
    d->scroller = new QScrollArea(this);
    d->scroller->setObjectName(QStringLiteral("defilement"));
    d->scroller->setFrameShape(QFrame::NoFrame);
    QWidget *client = takeCentralWidget();
    d->scroller->setWidget(client);
    client->resize(creatlayout::clientWidth, creatlayout::clientHeight);
    client->show();
    setCentralWidget(d->scroller);
    // The whole window within the free area, its title bar at the top.
    const QSize size = designed.boundedTo(room);
    setGeometry(QRect(area.topLeft() + QPoint(frame.left(), frame.top())
                          + QPoint((room.width() - size.width()) / 2, 0),
                      size));
}

void Creat::showEvent(QShowEvent *event)
{
    if (!d->shownBefore) {
        d->shownBefore = true;
        // Another screen, or one that changes, may have room or not.
        if (QWindow *window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, [this](QScreen *screen) {
                if (screen)
                    connect(screen, &QScreen::availableGeometryChanged, this, &Creat::fitScreen,
                            Qt::UniqueConnection);
                fitScreen();
            });
            if (QScreen *screen = window->screen())
                connect(screen, &QScreen::availableGeometryChanged, this, &Creat::fitScreen,
                        Qt::UniqueConnection);
        }
        d->ui.opt[1]->setFocus(Qt::OtherFocusReason);
    }
    QMainWindow::showEvent(event);
}

void Creat::closeEvent(QCloseEvent *event)
{
    if (d->mayClose && !d->mayClose()) {
        event->ignore();
        return;
    }
    emit closing();
    event->accept();
}
