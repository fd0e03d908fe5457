// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/identitydialog.h"

#include "rules/characterfile.h"
#include "texts/message_numbers.h"
#include "windows/shared/filedialogs.h"
#include "windows/shared/menukeys.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The fields are filled from `identity` and never write back to it. Both buttons only close the
// dialog, so the caller runs it, looks at the result and then reads identity() while the dialog
// still exists.
IdentityDialog::IdentityDialog(QWidget &window, const kel::Character::Identity &identity,
                               const std::function<QString(int n)> &message)
    : QDialog(&window)
{
    setObjectName(QStringLiteral("identite"));
    setWindowTitle(filedialogs::titleOf(menukeys::withKey(message(kel::message::identityItem), -1)));

    m_characterName = new QLineEdit(identity.characterName, this);
    m_characterName->setObjectName(QStringLiteral("nompersonnage"));
    // Limits typing and also cuts a longer name already in the field, so both names stay within
    // what a character file's text may hold.
    m_characterName->setMaxLength(kel::longestText);
    m_playerName = new QLineEdit(identity.playerName, this);
    m_playerName->setObjectName(QStringLiteral("nomjoueur"));
    m_playerName->setMaxLength(kel::longestText);
    m_notes = new QPlainTextEdit(identity.notes, this);
    m_notes->setObjectName(QStringLiteral("notes"));
    // Tab moves on to the next field instead of typing a tab, so the keyboard can leave the notes.
    m_notes->setTabChangesFocus(true);

    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formeidentite"));
    QList<QWidget *> keyed;
    // The label's key moves the focus to its buddy, the field, since a field shows no key of its
    // own. The accessible name takes the plain catalogue text, without the key handling given to
    // the label.
    const auto row = [&](int n, QWidget *field, const char *name) {
        auto *label = new QLabel(menukeys::withKey(message(n), -1), this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        keyed << label;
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
    // Only this button takes its text from the catalogue; Ok keeps the toolkit's.
    buttons->button(QDialogButtonBox::Cancel)->setText(menukeys::withKey(message(kel::message::cancel), -1));
    // Alt and a letter reaches each field (through its label) and button.
    keyed << buttons->button(QDialogButtonBox::Ok) << buttons->button(QDialogButtonBox::Cancel);
    // Labels and buttons go in together, after the last text is set, because they share the keys
    // of one window.
    menukeys::mark(keyed);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("dispositionidentite"));
    // The form was made without a parent; adding it here hands it to the dialog's layout, which
    // then owns it.
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 300);
}

// The notes' editor has no length limit of its own, so the cut happens here: notes 5 units over
// the limit lose their last 5. The names need none, as their fields already hold them to it.
kel::Character::Identity IdentityDialog::identity() const
{
    // The notes hold as much as a box of the file may.
    return {m_characterName->text(), m_playerName->text(), m_notes->toPlainText().left(kel::longestText)};
}
