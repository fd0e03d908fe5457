// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Identité du personnage…": the character's name, the player's
// name and free notes, which the main window has no room for. It only edits
// its copy; the caller takes the texts when the player accepts them.

#include "rules/character.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

class IdentityDialog : public QDialog {
    Q_OBJECT
public:
    // `message` gives the texts of catalogue message n in the language in effect.
    IdentityDialog(QWidget &window, const kel::Character::Identity &identity,
                   const std::function<QString(int n)> &message);

    kel::Character::Identity identity() const;

private:
    QLineEdit *m_characterName;
    QLineEdit *m_playerName;
    QPlainTextEdit *m_notes;
};
