// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/menukeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace menukeys {

namespace {

// Marks an item made from a name: its text is never given a letter.
constexpr char namedItem[] = "menukeys_named";

// Upper case, so that 'é' and 'É' count as the same key wherever keys are compared.
QString keyOf(QChar c) { return QString(c).toUpper(); }

bool isKey(QChar c) { return c.isLetterOrNumber(); }

// The key of a text as shown, as the toolkit takes it, or a null char.
QChar markedKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1];
        // Steps over the second '&' of a pair: in "R&&D &x" the key is 'x', where reading that '&'
        // as a mark would give 'D'.
        ++i;
    }
    return {};
}

// The unaccented letter of an accented one ('É' gives 'E'), or a null char.
QChar plainLetter(QChar c)
{
    const QString parts = c.decomposition();
    // A character that does not decompose gives none. The ASCII limit also matters to
    // setPlainKeys(), which turns the letter's code straight into a Qt::Key.
    if (parts.isEmpty() || !parts[0].isLetter() || parts[0].unicode() > 0x7f)
        return {};
    return parts[0];
}

} // namespace

QString shown(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows it, so "&&" leaves one '&'. An '&' at the very end
        // has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QString withKey(const QString &shownText, qsizetype at)
{
    QString out;
    out.reserve(shownText.size() + 2);
    for (qsizetype i = 0; i < shownText.size(); ++i) {
        // `at` counts characters of the shown text, before any doubling: "A&B" with 2 gives
        // "A&&&B", which shown() turns back into "A&B".
        if (i == at)
            out += u'&';
        out += shownText[i] == u'&' ? QStringLiteral("&&") : QString(shownText[i]);
    }
    return out;
}

// Works in three passes over all the texts: first letters, word starts, then any letter. For
// "Enregistrer" and "Enregistrer sous", the first takes E; the second finds E used and gets the
// 's' at position 12 in the next pass.
QList<qsizetype> choose(const QStringList &texts, const QString &taken)
{
    QList<qsizetype> keys(texts.size(), -1);
    QString used = taken;
    const auto take = [&](qsizetype item, qsizetype at) {
        keys[item] = at;
        used += keyOf(texts[item][at]);
    };
    const auto isFree = [&](QChar c) { return isKey(c) && !used.contains(keyOf(c)); };
    // First letters first, for every text, so that a later text's other
    // words never take an earlier one's first letter.
    for (qsizetype t = 0; t < texts.size(); ++t) {
        const QString &text = texts[t];
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isKey(text[i])) {
                if (isFree(text[i]))
                    take(t, i);
                // Stops at the first letter or digit even when it is used; such a text waits for
                // the passes below.
                break;
            }
        }
    }
    const auto wordStart = [](const QString &text, qsizetype i) {
        return i == 0 || !isKey(text[i - 1]);
    };
    // Every text tries its word starts before any text falls back on an inner letter, which might
    // be the word start another one needs.
    for (bool startsOnly : {true, false}) {
        for (qsizetype t = 0; t < texts.size(); ++t) {
            if (keys[t] >= 0)
                continue;
            const QString &text = texts[t];
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (isFree(text[i]) && (!startsOnly || wordStart(text, i))) {
                    take(t, i);
                    break;
                }
            }
        }
    }
    return keys;
}

QString numbered(int number, const QString &name)
{
    // Doubles each '&' of the name without marking a key: number 2 with "A&B" gives "&2 A&&B",
    // number 12 just "A&&B".
    const QString plain = withKey(name, -1);
    if (number < 1 || number > 9)
        return plain;
    return u'&' + QString::number(number) + u' ' + plain;
}

void setNumbered(QAction &item, int number, const QString &name)
{
    // Set before the text, because changing the text notifies a Keeper at once, and its mark()
    // must already find the item flagged.
    item.setProperty(namedItem, true);
    item.setText(numbered(number, name));
}

void mark(QMenu &menu)
{
    QList<QAction *> items;
    QStringList texts;
    QString taken;
    for (QAction *a : menu.actions()) {
        if (a->isSeparator())
            continue;
        if (a->property(namedItem).toBool()) {
            // These keys are gathered from the whole menu before choose() runs, so an item placed
            // above a numbered one cannot take its digit either.
            if (const QChar key = markedKey(a->text()); !key.isNull())
                taken += keyOf(key);
            continue;
        }
        items << a;
        // Taking off the mark of an earlier run lets the menu be marked again and again; otherwise
        // withKey() would double the old '&' and show it.
        texts << shown(a->text());
    }
    const QList<qsizetype> keys = choose(texts, taken);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString text = withKey(texts[i], keys[i]);
        if (QMenu *sub = items[i]->menu())
            sub->setTitle(text);
        else
            items[i]->setText(text);
    }
}

void mark(const QList<QWidget *> &controls)
{
    QStringList texts;
    for (QWidget *w : controls) {
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << shown(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << shown(button->text());
        else
            texts << QString();
    }
    const QList<qsizetype> keys = choose(texts);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QString text = withKey(texts[i], keys[i]);
        if (auto *label = qobject_cast<QLabel *>(controls[i]))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(controls[i]))
            button->setText(text);
    }
}

Keeper::Keeper(QMenuBar &bar) : QObject(&bar), m_bar(bar)
{
    setObjectName(QStringLiteral("menukeys"));
    bar.installEventFilter(this);
    renew();
}

void Keeper::renew()
{
    markBar();
    for (QAction *entry : m_bar.actions())
        if (QMenu *menu = entry->menu())
            watch(menu);
}

void Keeper::watch(QMenu *menu)
{
    // Installing a filter twice keeps one: a menu seen again is only marked.
    menu->installEventFilter(this);
    // Setting a text sends ActionChanged straight back to eventFilter(), which ignores it while
    // the flag is up; without it, one marking would start another halfway through.
    if (!m_marking) {
        m_marking = true;
        markMenu(*menu);
        m_marking = false;
    }
    // Runs with the flag lowered again: were it still up, the submenus would get the filter but no
    // keys.
    for (QAction *a : menu->actions())
        if (QMenu *sub = a->menu())
            watch(sub);
}

bool Keeper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Changes made by the marking itself are passed over. The result is false on every path, so
    // the bar or menu still handles the event.
    if (m_marking
        || (type != QEvent::ActionAdded && type != QEvent::ActionChanged
            && type != QEvent::ActionRemoved))
        return false;
    if (watched == &m_bar) {
        // A menu's title is the text of its action on the bar.
        renew();
    } else if (auto *menu = qobject_cast<QMenu *>(watched)) {
        // The whole of watch() and not just the marking, since an added item may bring a submenu
        // that has no filter yet.
        watch(menu);
    }
    return false;
}

void Keeper::markMenu(QMenu &menu)
{
    mark(menu);
}

void Keeper::setPlainKeys(const QList<std::pair<QAction *, QChar>> &wanted)
{
    // Compares entries and letters in order. A key whose action has been deleted elsewhere counts
    // as a change, so the set is then built anew.
    bool same = wanted.size() == m_plainKeys.size();
    for (qsizetype i = 0; same && i < wanted.size(); ++i)
        same = m_plainKeys[i].key && m_plainKeys[i].entry == wanted[i].first
               && m_plainKeys[i].letter == wanted[i].second;
    if (same)
        return;
    // Deleting an action also takes its shortcut off the window; for one already gone the pointer
    // is null and nothing happens.
    for (const PlainKey &old : std::as_const(m_plainKeys))
        delete old.key.data();
    m_plainKeys.clear();
    QWidget *window = m_bar.window();
    for (const auto &[entry, letter] : wanted) {
        auto *key = new QAction(window);
        key->setObjectName(QStringLiteral("plainkey_")
                           + (entry->menu() ? entry->menu()->objectName() : entry->objectName()));
        // markBar() passes an upper-case ASCII letter, whose code equals its Qt::Key value: 'E' is
        // 0x45, as Qt::Key_E is.
        key->setShortcut(QKeySequence(Qt::ALT | Qt::Key(letter.unicode())));
        key->setShortcutContext(Qt::WindowShortcut);
        // The title's action may be deleted while this key still exists; the guarded pointer then
        // turns null and the key does nothing.
        QPointer<QAction> target = entry;
        // The key belongs to the window and could outlive the bar; with the bar as context, the
        // connection ends when the bar does.
        connect(key, &QAction::triggered, &m_bar, [this, target] {
            if (!target)
                return;
            if (target->menu())
                m_bar.setActiveAction(target);
            else
                target->trigger();
        });
        // A shortcut works only once its action is on a widget; having the window as parent is not
        // enough.
        window->addAction(key);
        m_plainKeys.append({key, entry, letter});
    }
}

void Keeper::markBar()
{
    // The earlier value is put back at the end, not simply false, so that a call made during a
    // marking would leave the flag up.
    const bool wasMarking = m_marking;
    m_marking = true;
    QList<QAction *> entries;
    QStringList texts;
    for (QAction *entry : m_bar.actions()) {
        if (entry->isSeparator())
            continue;
        entries << entry;
        texts << shown(entry->text());
    }
    const QList<qsizetype> keys = choose(texts);
    QString barKeys;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries[i]->setText(withKey(texts[i], keys[i]));
        // All the titles' keys are collected before any plain letter is given out, so a later
        // title's own key also blocks it. "Édition" gets Alt+E beside "Fichier", but not beside a
        // title whose key is E.
        if (keys[i] >= 0)
            barKeys += keyOf(texts[i][keys[i]]);
    }

    // The plain letter of an accented key, where no title holds it.
    QList<std::pair<QAction *, QChar>> wanted;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (keys[i] < 0)
            continue;
        const QChar plain = plainLetter(texts[i][keys[i]]);
        if (plain.isNull() || barKeys.contains(keyOf(plain)))
            continue;
        // Claims the letter at once: of two titles with the keys É and Ê, only the first also gets
        // Alt+E.
        barKeys += keyOf(plain);
        wanted.append({entries[i], plain.toUpper()});
    }
    // Called even with an empty list, which removes the extra keys left from the titles of another
    // language.
    setPlainKeys(wanted);
    m_marking = wasMarking;
}

} // namespace menukeys
