#pragma once
// charge_message: the message catalogue mess.txt and the language file
// lang.ini, both in one folder (the program's own; tests pass another).
// Nothing is cached: every lookup opens, reads and closes both files.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QIODevice;

namespace kel {

class Catalogue {
public:
    explicit Catalogue(QString folder);

    QString folder() const { return m_folder; }
    QString messPath() const;
    QString langPath() const;

    // Text of message n in the language of lang.ini; "Message N°n" for an
    // empty text line, "Mess N°n" on every failure. Never fails. Both files
    // are opened here and closed again before returning, on every path; a
    // file that is not a regular one (a pipe, a device) is never opened and
    // counts as unreadable.
    QString lit_message(qint16 n) const;

    // The first item of lang.ini (up to the first comma or the end of the
    // first line, blanks around it dropped), decoded as Windows-1252; nullopt
    // when the file cannot be read or holds no character. Only its first 256
    // bytes are kept: it is only ever compared with "1", "2" and "3".
    std::optional<QString> premier_element_langue() const;

    // Creates or replaces lang.ini with the digit and CR LF, never leaving a
    // truncated file behind. Returns nullopt on success, otherwise the reason
    // of the failure, in English like the system's own error texts (for
    // texte_erreur_langue). A lang.ini or a folder whose owner write bit is
    // off is refused, even where the user's rights would override it.
    std::optional<QString> ecrit_langue(int langue) const;

private:
    QString m_folder;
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

// Error text shown when the language choice could not be saved, in the
// language in effect (1 French, 2 English, 3 German; anything else French).
QString texte_erreur_langue(int langueEnVigueur, const QString &raison);

} // namespace kel
