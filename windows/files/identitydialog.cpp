// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/identitydialog.h"

#include "rules/characterfile.h"
#include "texts/message_numbers.h"
#include "windows/shared/filedialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IdentityDialog::IdentityDialog(QWidget &window, const kel::Character::Identity &identity,
                               const std::function<QString(int n)> &message)
    : QDialog(&window)
{
    setObjectName(QStringLiteral("identite"));
    setWindowTitle(filedialogs::titleOf(message(kel::message::identityItem)));

    m_characterName = new QLineEdit(identity.characterName, this);
    m_characterName->setObjectName(QStringLiteral("nompersonnage"));
    m_characterName->setMaxLength(kel::longestText);
    m_playerName = new QLineEdit(identity.playerName, this);
    m_playerName->setObjectName(QStringLiteral("nomjoueur"));
    m_playerName->setMaxLength(kel::longestText);
    m_notes = new QPlainTextEdit(identity.notes, this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setTabChangesFocus(true);

    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formeidentite"));
    const auto row = [&](int n, QWidget *field, const char *name) {
        auto *label = new QLabel(message(n), this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field);
        field->setAccessibleName(message(n));
        form->addRow(label, field);
    };
    row(kel::message::characterName, m_characterName, "libellenompersonnage");
    row(kel::message::playerName, m_playerName, "libellenomjoueur");
    row(kel::message::notes, m_notes, "libellenotes");

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("boutonsidentite"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("identiteok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("identiteannuler"));
    buttons->button(QDialogButtonBox::Cancel)->setText(message(kel::message::cancel));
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
    return {m_characterName->text(), m_playerName->text(), m_notes->toPlainText().left(kel::longestText)};
}
