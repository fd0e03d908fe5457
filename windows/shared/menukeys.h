// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the menus and dialogs: every menu title and item, every label
// of a dialog's fields and every button of a question has a letter the
// player presses (with Alt on the menu bar and in a dialog, alone in an
// open menu), through the toolkit's own mnemonics, which underline it. The
// catalogue's texts are written without marks; the letter is chosen here
// when a text is put on, so that no two keys of one menu or dialog are the
// same in any language, and the texts shown (and read by a screen reader)
// are the catalogue's.
//
// Texts handed to the toolkit follow its own convention: a lone '&' marks
// the next character as the key and is not shown, "&&" shows one '&'.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace menukeys {

// A text as the toolkit shows it, without its key's mark.
QString shown(const QString &text);

// A shown text in the toolkit's convention: every '&' of its own doubled,
// and the key at position `at` marked (none for -1).
QString withKey(const QString &shownText, qsizetype at);

// Chooses the keys of `texts` (as shown), one menu's or dialog's, in their
// order: for each, the position of its key, or -1 when it has no letter
// left. Each first takes its first letter or digit; where an earlier text
// took that, the first letter of one of its other words, then any of its
// letters or digits. Case does not count; nor may a text take a key in
// `taken` (upper case), which others hold.
QList<qsizetype> choose(const QStringList &texts, const QString &taken = {});

// Item `number` (from 1) of a list made from names, such as the recent
// files: numbered "&1 " … "&9 " for its key, the name alone after nine; an
// '&' of the name shows as itself. A name is no catalogue text, so none of
// its letters is ever a key.
QString numbered(int number, const QString &name);
// Puts numbered(number, name) on `item`; the keys of its menu keep that
// text as it is and never give one of its digits to another item.
void setNumbered(QAction &item, int number, const QString &name);

// Gives every item of `menu` (not those of its submenus) a key, from the
// text it shows now; the items from names keep their numbers.
void mark(QMenu &menu);

// Gives a key to each of `controls`, in their order: a label (whose key
// then gives its buddy the focus) or a button.
void mark(const QList<QWidget *> &controls);

// Keeps every menu of a menu bar with its keys from now on: the bar's
// titles (Alt and the key opens the menu) and every item of every menu and
// submenu on it, those added later included, whenever an item is added or
// its text changes. A title whose key is an accented letter also opens
// with Alt and its plain letter, where no other title holds that letter
// ("Édition": Alt+É and Alt+E), for the keyboards without the accented key.
class Keeper : public QObject {
public:
    // Owned by `bar`; the extra keys are actions of the bar's window.
    explicit Keeper(QMenuBar &bar);

    // Marks the bar and every menu on it again, after their texts were put
    // on.
    void renew();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QMenu *menu);
    void markBar();
    void markMenu(QMenu &menu);
    // The extra keys of the titles whose key is accented, made anew only
    // when they change.
    void setPlainKeys(const QList<std::pair<QAction *, QChar>> &wanted);

    struct PlainKey {
        QPointer<QAction> key;
        QAction *entry;
        QChar letter;
    };
    QMenuBar &m_bar;
    QList<PlainKey> m_plainKeys;
    bool m_marking = false;
};

} // namespace menukeys
