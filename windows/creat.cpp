#include "creat.h"

#include "accessiblenames.h"
#include "catalogue.h"
#include "creatcaptions.h"
#include "creatlayout.h"
#include "fichemenu.h"
#include "leavecheck.h"
#include "menukeys.h"
#include "modcreat.h"
#include "sheet.h"
#include "warningbox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using kel::Sheet;
using Field = kel::Sheet::Field;

struct Creat::Private {
    Private(Creat &window, const kel::Catalogue &catalogue)
        : ui(creatlayout::build(window)), warner(catalogue, &window), modcreat(sheet, warner)
    {
    }

    // The control that shows a field of the sheet.
    QWidget *control(Field f, int row) const;

    void mirrorText(Field f, int row, const QString &text);
    void mirrorOption(int option, bool selected);
    void mirrorEnabled(const QString &name, bool enabled);
    void mirrorAll();
    void fixTabStop(QButtonGroup *group);

    bool checkCost(QLineEdit *box);

    creatlayout::Controls ui;
    Sheet sheet;
    WarningBox warner;
    kel::Modcreat modcreat;
    Creat *self = nullptr;
    CostLeaveCheck *leaveCheck = nullptr;
    MenuKeys *menuKeys = nullptr;
    FicheMenu *ficheMenu = nullptr;
    bool shownBefore = false;
};

QWidget *Creat::Private::control(Field f, int row) const
{
    if (row < 1 || row > Sheet::rows(f))
        return nullptr;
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

void Creat::Private::mirrorEnabled(const QString &name, bool enabled)
{
    if (QWidget *w = self->findChild<QWidget *>(name)) {
        w->setEnabled(enabled);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            fixTabStop(b->group());
    }
}

void Creat::Private::mirrorAll()
{
    for (Field f : {Field::Vc, Field::Mod, Field::Vf, Field::Qual, Field::Cq, Field::Def,
                    Field::Cd, Field::PointsDispo})
        for (int row = 1; row <= Sheet::rows(f); ++row)
            mirrorText(f, row, sheet.text(f, row));
    for (int n = Sheet::firstCulture; n <= Sheet::lastCulture; ++n)
        mirrorOption(n, sheet.isSelected(n));
    for (int n = Sheet::firstProfession; n <= Sheet::lastProfession; ++n)
        mirrorOption(n, sheet.isSelected(n));
    for (const char *name : Sheet::restrictedControls())
        mirrorEnabled(QString::fromLatin1(name), sheet.isEnabled(QString::fromLatin1(name)));
    fixTabStop(ui.cultures);
    fixTabStop(ui.professions);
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
    const int before = warner.shown();
    for (int k = 1; k <= Sheet::rows(Field::Cq); ++k)
        if (ui.cq[k] == box)
            modcreat.verifie_avantage(k);
    for (int k = 1; k <= Sheet::rows(Field::Cd); ++k)
        if (ui.cd[k] == box)
            modcreat.verifie_desavantage(k);
    return warner.shown() != before;
}

Creat::Creat(const kel::Catalogue &catalogue, QWidget *parent)
    : QMainWindow(parent), d(std::make_unique<Private>(*this, catalogue))
{
    d->self = this;
    setObjectName(QStringLiteral("creat"));
    setWindowTitle(QString::fromUtf8("Création du personnage"));

    Private *p = d.get();
    Sheet *sheet = &p->sheet;

    // Every write of the model shows at once, so a sheet seen under a modal
    // warning is already the sheet the rule has written.
    connect(sheet, &Sheet::textWritten, this,
            [p](Field f, int row, const QString &text) { p->mirrorText(f, row, text); });
    connect(sheet, &Sheet::optionChanged, this,
            [p](int option, bool selected) { p->mirrorOption(option, selected); });
    connect(sheet, &Sheet::enabledChanged, this,
            [p](const QString &name, bool enabled) { p->mirrorEnabled(name, enabled); });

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

    // A click selects the option in the toolkit first; the rule then decides,
    // and the buttons are brought back to what the model holds.
    auto clicked = [p](int option) {
        p->modcreat.clique_option(option);
        for (int n = Sheet::firstCulture; n <= Sheet::lastCulture; ++n)
            p->mirrorOption(n, p->sheet.isSelected(n));
        for (int n = Sheet::firstProfession; n <= Sheet::lastProfession; ++n)
            p->mirrorOption(n, p->sheet.isSelected(n));
        p->fixTabStop(p->ui.cultures);
        p->fixTabStop(p->ui.professions);
    };
    connect(p->ui.cultures, &QButtonGroup::idClicked, this, clicked);
    connect(p->ui.professions, &QButtonGroup::idClicked, this, clicked);
    for (QButtonGroup *group : {p->ui.cultures, p->ui.professions})
        connect(group, &QButtonGroup::buttonToggled, this,
                [p, group](QAbstractButton *, bool) { p->fixTabStop(group); });

    for (int i = 1; i <= 9; ++i) {
        connect(p->ui.m[i], &QPushButton::clicked, this,
                [p, i] { p->modcreat.diminue_attribut(i); });
        connect(p->ui.p[i], &QPushButton::clicked, this,
                [p, i] { p->modcreat.augmente_attribut(i); });
    }

    QList<QLineEdit *> costBoxes;
    for (int j = 1; j <= Sheet::rows(Field::Cq); ++j)
        costBoxes << p->ui.cq[j];
    for (int k = 1; k <= Sheet::rows(Field::Cd); ++k)
        costBoxes << p->ui.cd[k];
    p->leaveCheck = new CostLeaveCheck(this, p->ui.client, costBoxes,
                                       [p](QLineEdit *box) { return p->checkCost(box); });

    p->ficheMenu = new FicheMenu(
        *this, [&catalogue](int n) { return catalogue.lit_message(qint16(n)); },
        [this] { return fiche(); }, *p->ui.menuimprimer, *p->ui.menupdf, *p->ui.menucopier);
    p->menuKeys = new MenuKeys(*this, {p->ui.menufiche->menuAction(),
                                       p->ui.menulangue->menuAction(), p->ui.menuabout});

    p->mirrorAll();
    followCaptions();
    // The window's Load.
    p->modcreat.charge();

    resize(sizeHint());
    p->ui.opt[1]->setFocus(Qt::OtherFocusReason);
}

Creat::~Creat()
{
    // The model goes before the window's children would: take the controls
    // and the focus watch down first, so that nothing they do while being
    // destroyed reaches a model that is already gone.
    delete d->leaveCheck;
    delete centralWidget();
}

kel::Modcreat &Creat::modcreat() { return d->modcreat; }

kel::Sheet &Creat::sheet() { return d->sheet; }

kel::SheetDocument Creat::fiche() const
{
    return kel::compose_fiche(d->sheet, CreatCaptions(d->ui));
}

FicheMenu &Creat::ficheMenu() { return *d->ficheMenu; }

void Creat::followCaptions()
{
    accessiblenames::apply(d->ui);
    d->menuKeys->renew();
}

void Creat::showEvent(QShowEvent *event)
{
    if (!d->shownBefore) {
        d->shownBefore = true;
        d->ui.opt[1]->setFocus(Qt::OtherFocusReason);
    }
    QMainWindow::showEvent(event);
}

void Creat::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
}
