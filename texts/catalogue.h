// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// charge_message: the message catalogue mess.txt and the language file
// lang.ini. Both lie in the program's folder (tests pass another); a user
// may also have a language file of their own, which then takes the place of
// the one beside the program. Nothing is cached: every lookup opens, reads
// and closes the catalogue and the language file in effect.

#include "texts/failure_reason.h"
#include "texts/program_files.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QIODevice;

namespace kel {

class RegularFile;
struct LanguageItem;

// What kept one language file from being written: its kind, and the file or
// folder that stood in the way (a link already followed to its target).
struct LanguageObstacle {
    enum Kind {
        ReadOnlyFile,
        ReadOnlyFolder,
        FolderInPlace,     // a folder where the file should be
        NotRegularFile,    // a pipe, a device, a link that leads nowhere
        MissingFolder,     // the folder of the file beside the program
        FolderNotCreated,  // the folder of the user's own file
        ForeignLink,       // a link on the way, or its target, belongs to another user
        WriteFailed,       // anything else, such as a full disk
    };
    Kind kind;
    QString path;
    // Why the system refused, for FolderNotCreated and WriteFailed.
    FailureKind cause = FailureKind::Other;

    friend bool operator==(const LanguageObstacle &, const LanguageObstacle &) = default;
};

// A catalogue larger than this is not read: every lookup reads the file
// from its start, and the shipped one is a few kilobytes.
inline constexpr qint64 kMaxCatalogueBytes = 16 * 1024 * 1024;

class Catalogue {
public:
    // `folder` holds mess.txt and the language file beside the program. The
    // user's own language file is kelvandor/lang.ini in the user's
    // configuration folder ($XDG_CONFIG_HOME, else ~/.config), wherever the
    // environment puts that when the catalogue is made; whether the file is
    // there is asked again by every lookup.
    explicit Catalogue(QString folder);
    // The catalogue and the default language file where `files` puts them;
    // the user's own language file as above.
    explicit Catalogue(const ProgramFiles &files);

    QString messPath() const { return m_messPath; }
    // The default language file for every user: beside the program, or the
    // administrator's in a system install.
    QString langPath() const { return m_langPath; }
    // The user's own language file, there or not.
    QString userLangPath() const { return m_userLangPath; }
    // The language file that the lookups read now: the user's own when
    // anything is found at its path (even something that cannot be read),
    // else the one beside the program.
    QString langPathInEffect() const;

    // Text of message n in the language of the language file in effect;
    // "Message N°n" for an empty text line, "Mess N°n" on every failure,
    // a catalogue over kMaxCatalogueBytes included.
    // Never fails. Both files are opened here and closed again before
    // returning, on every path; a file that is not a regular one (a pipe, a
    // device) is never opened and counts as unreadable. A link is followed.
    QString lit_message(qint16 n) const;

    // The first item of the language file in effect (up to the first comma
    // or the end of the first line, blanks around it dropped), decoded as
    // Windows-1252; nullopt when the file cannot be read or holds no
    // character. Only its first 256 bytes are kept: it is only ever compared
    // with "1", "2" and "3".
    std::optional<QString> premier_element_langue() const;

    // Saves a language choice as the digit and CR LF, never leaving a
    // truncated file behind: the file is written beside its target and
    // renamed over it only once complete. The language file in effect is
    // rewritten; where that is the file beside the program and it cannot be
    // replaced, the user's own file is created instead (with its folder), and
    // the program's folder is left as it was. A default that is the
    // administrator's (ProgramFiles::DefaultLanguage::Administrators) is
    // never rewritten: the choice goes to the user's own file. A link is followed to the file
    // it leads to, which is rewritten in its own folder; the link stays.
    // Returns nothing on success, otherwise what stood in the way of each
    // file tried, in the order tried. A file or a folder whose owner write
    // bit is off is refused, even where the user's rights would override it,
    // and so is a link that is not the user's own or that leads to a file
    // of another user (see replace_file.h).
    QList<LanguageObstacle> ecrit_langue(int langue) const;

    // The first item of the language file in effect as a language number,
    // read now; nullopt on every failure.
    std::optional<int> numero_langue_en_vigueur() const;

private:
    // Opens the language file in effect for reading.
    bool ouvre_langue(RegularFile &file) const;
    // The first item of the language file in effect, read now.
    std::optional<LanguageItem> element_langue_en_vigueur() const;

    ProgramFiles::DefaultLanguage m_defaultLanguage;
    // The paths are made once: every lookup opens the files again, but
    // where they lie does not change.
    QString m_messPath;
    QString m_langPath;
    QString m_userLangPath;
};

// The lookup itself over an open catalogue, shared by the file path and by
// tests and fuzz targets that read from memory. `langue` is asked for the
// language number only once the marker has been found (nullopt: failure).
//
// A line is the marker of n when it reads as a decimal number equal to n:
// blanks (space, tab), at most one sign "+" or "-" directly followed by
// ASCII digits, blanks; leading zeros do not count and a digit string of any
// length compares exactly. A line ends with LF, one CR before it dropped.
// The catalogue is read in blocks of 16 KiB, no further than one block past
// the text sought, and looked at one line at a time; only the text line is
// kept, and a text longer than 64 KiB counts
// as a failure (it can only be a damaged file). The device is not closed.
QString lit_message_dans(QIODevice &catalogue,
                         const std::function<std::optional<int>()> &langue, qint16 n);

// The first item of a language file's content read as a language number:
// a decimal number as for the markers, saturated to the int range; an empty
// item (an empty first line, blanks, a leading comma) counts as 0; nullopt
// for content without any character or an item that is not a number. A
// UTF-8 byte-order mark at the very start is skipped.
std::optional<int> numero_langue(const QByteArray &content);

// Error text shown when the language choice could not be saved, with what
// stood in the way, all in the language in effect (1 French, 2 English,
// 3 German; anything else French). Without obstacles, only the sentence
// that the choice was not saved. `raison`, when given, names the cause of a
// folder not created or a file not written (see failure_reason.h), after it
// in brackets.
QString texte_erreur_langue(int langueEnVigueur, const QList<LanguageObstacle> &obstacles,
                            const std::function<QString(FailureKind)> &raison = {});

} // namespace kel
