// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/identitydialog.h"

#include "rules/characterfile.h"
#include "windows/shared/filedialogs.h"
#include "windows/shared/menukeys.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int titre = 67, nomPersonnage = 68, nomJoueur = 69, texteNotes = 70, annuler = 74;

} // namespace

IdentityDialog::IdentityDialog(QWidget &window, const kel::Character::Identity &identity,
                               const std::function<QString(int n)> &message)
    : QDialog(&window)
{
    setObjectName(QStringLiteral("identite"));
    setWindowTitle(filedialogs::titleOf(menukeys::withKey(message(titre), -1)));

    m_nom = new QLineEdit(identity.nom_personnage, this);
    m_nom->setObjectName(QStringLiteral("nompersonnage"));
    m_nom->setMaxLength(kel::plusLongTexte);
    m_joueur = new QLineEdit(identity.nom_joueur, this);
    m_joueur->setObjectName(QStringLiteral("nomjoueur"));
    m_joueur->setMaxLength(kel::plusLongTexte);
    m_notes = new QPlainTextEdit(identity.notes, this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setTabChangesFocus(true);

    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formeidentite"));
    QList<QWidget *> keyed;
    const auto row = [&](int n, QWidget *field, const char *name) {
        auto *label = new QLabel(menukeys::withKey(message(n), -1), this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        keyed << label;
        label->setBuddy(field);
        field->setAccessibleName(message(n));
        form->addRow(label, field);
    };
    row(nomPersonnage, m_nom, "libellenompersonnage");
    row(nomJoueur, m_joueur, "libellenomjoueur");
    row(texteNotes, m_notes, "libellenotes");

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("boutonsidentite"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("identiteok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("identiteannuler"));
    buttons->button(QDialogButtonBox::Cancel)->setText(menukeys::withKey(message(annuler), -1));
    // Alt and a letter reaches each field (through its label) and button.
    keyed << buttons->button(QDialogButtonBox::Ok) << buttons->button(QDialogButtonBox::Cancel);
    menukeys::mark(keyed);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("dispositionidentite"));
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 300);
}

kel::Character::Identity IdentityDialog::identity() const
{
    // The notes hold as much as a box of the file may.
    return {m_nom->text(), m_joueur->text(), m_notes->toPlainText().left(kel::plusLongTexte)};
}
