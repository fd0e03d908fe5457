// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/keptmenu.h"

#include "rules/characterfile.h"
#include "platform/regular_file.h"
#include "texts/message_numbers.h"
#include "windows/files/keptsheets.h"
#include "windows/files/listedmenu.h"
#include "windows/shared/menukeys.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace {

// A kept sheet's file, when it is a regular file a character file can be.
QByteArray readKept(const QString &path)
{
    kel::RegularFile file;
    if (file.openRegular(path) != kel::FileOpening::Opened)
        return {};
    // Asks for one byte more than the limit, so that a file of exactly that size passes while a
    // larger one shows itself by the extra byte, without being read whole. Too large and not
    // openable both give an empty result.
    const QByteArray bytes = file.read(kel::largestCharacterFile + 1);
    return bytes.size() > kel::largestCharacterFile ? QByteArray() : bytes;
}

} // namespace

// Nothing is listed yet: the folder is asked for and read at each opening of the menu, so sheets
// kept meanwhile appear. The menu's items belong to `window`, which must outlive this object.
KeptMenu::KeptMenu(QMenu &menu, QWidget &window, std::function<QString()> folder, Message message,
                   OptionName optionName, Open open)
    : QObject(&window), m_menu(&menu), m_window(window), m_folder(std::move(folder)),
      m_message(std::move(message)), m_optionName(std::move(optionName)), m_open(std::move(open))
{
    setObjectName(QStringLiteral("keptmenu"));
    connect(&menu, &QMenu::aboutToShow, this, &KeptMenu::fill);
}

// Takes the first that serves: the character's name, else the names of its culture and profession,
// as in "A, B", or just "A" when the profession is 0. `fallback` is used only when the bytes do
// not read as a record.
QString KeptMenu::nameOf(const QByteArray &bytes, const OptionName &optionName,
                         const QString &fallback)
{
    const auto read = kel::readRecord(bytes);
    const kel::CharacterRecord *fiche = std::get_if<kel::CharacterRecord>(&read);
    if (!fiche)
        return fallback;
    const QString name = fiche->identity.characterName.simplified();
    if (!name.isEmpty())
        return name;
    QString choice = optionName(fiche->culture);
    if (fiche->profession != 0)
        choice += QStringLiteral(", ") + optionName(fiche->profession);
    return choice;
}

void KeptMenu::fill()
{
    if (!m_menu)
        return;
    // Cleared first, or each opening would add the whole list again below the old one.
    listedmenu::dropItems(*m_menu);
    const QList<KeptSheets::Entry> entries = KeptSheets::list(m_folder());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Copied for the lambda, since `entries` is gone by the time the item is clicked.
        const QString path = entries[i].path;
        const QString name = nameOf(readKept(path), m_optionName, QFileInfo(path).fileName());
        // The time at the right, where a menu shows an item's keys.
        const QString time = entries[i].time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        auto *a = new QAction(&m_window);
        // Numbered for its key; the name is shown as typed, '&' included.
        menukeys::setNumbered(*a, int(i + 1), name + QLatin1Char('\t') + time);
        a->setObjectName(QStringLiteral("menugardee%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { m_open(path); });
        m_menu->addAction(a);
    }
    // A greyed line tells the player that there is nothing to open, where the menu would otherwise
    // be empty.
    if (entries.isEmpty()) {
        auto *none = new QAction(m_message(kel::message::noKeptSheet), &m_window);
        none->setObjectName(QStringLiteral("menugardeesvide"));
        none->setEnabled(false);
        m_menu->addAction(none);
    }
}
