// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's own files lie, and whose the default language file is.

#include <QDir>
#include <QString>

namespace kel {

struct ProgramFiles {
    enum class DefaultLanguage {
        // Beside the program (a build, an unpacked archive, an install into a
        // folder of one's own): it is whoever runs the program's, and a
        // choice rewrites it where it can.
        Beside,
        // A system install: the default is the administrator's, and no
        // choice from the menu ever rewrites it, not even one made by root;
        // every choice goes to the user's own file.
        Administrators,
    };

    QString messPath;  // the catalogue
    QString langPath;  // the default language file, for every user
    DefaultLanguage defaultLanguage = DefaultLanguage::Beside;

    // mess.txt and lang.ini in `folder`, the default beside the program.
    static ProgramFiles beside(const QString &folder)
    {
        const QDir dir(folder);
        return {dir.filePath(QStringLiteral("mess.txt")), dir.filePath(QStringLiteral("lang.ini")),
                DefaultLanguage::Beside};
    }
};

} // namespace kel
