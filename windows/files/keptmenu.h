// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The submenu "Fiches gardées" (menugardees): every kept sheet, newest
// first, each by the character's name, else its culture and profession, and
// the time it was kept. The folder is read each time the submenu opens,
// never before: a start-up reads nothing of it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

class KeptMenu : public QObject {
    Q_OBJECT
public:
    // The text of catalogue message n in the language in effect.
    using Message = std::function<QString(int n)>;
    // The caption the window shows beside option n.
    using OptionName = std::function<QString(int option)>;
    // Opens the kept sheet at `path`.
    using Open = std::function<void(const QString &path)>;

    // Fills `menu` of `window`, which owns its items, from the kept sheets
    // in `folder()`, looked up when the submenu opens.
    KeptMenu(QMenu &menu, QWidget &window, std::function<QString()> folder, Message message,
             OptionName optionName, Open open);

    // How a kept sheet's file is named in the submenu, without its time;
    // `fallback` for one that cannot be read as a character file.
    static QString nameOf(const QByteArray &bytes, const OptionName &optionName,
                          const QString &fallback);

private:
    void fill();

    QPointer<QMenu> m_menu;
    QWidget &m_window;
    std::function<QString()> m_folder;
    Message m_message;
    OptionName m_optionName;
    Open m_open;
};
