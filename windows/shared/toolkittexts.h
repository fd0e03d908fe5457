// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's own texts (the text boxes' context menu, the buttons of its
// standard boxes) in the language of the catalogue texts: Qt's translations
// as the system installs them, for French and German. English is the
// toolkit's own language; it stays for any other language and wherever the
// translation is not installed.

#include <QObject>
#include <QString>

class QTranslator;

class ToolkitTexts : public QObject {
    Q_OBJECT
public:
    // `folder` holds the toolkit's translations; by default the folder
    // where Qt's own are installed.
    explicit ToolkitTexts(QObject *parent, QString folder = {});

    // Puts the toolkit's texts in language 1 (French), 2 (English) or 3
    // (German); any other number means English. A language already in place
    // is left as it is, so that renewing costs nothing.
    void follow(int langue);

private:
    QString m_folder;
    QString m_code;  // of the language in place; empty for English
    QTranslator *m_translator = nullptr;
};
