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
    // empty text line, "Mess N°n" on every failure. Never fails.
    QString lit_message(qint16 n) const;

    // The first item of lang.ini (up to the first comma or the end of the
    // first line, blanks around it dropped); nullopt when the file cannot be
    // read or holds no character.
    std::optional<QString> premier_element_langue() const;

    // Creates or replaces lang.ini with the digit and CR LF, never leaving a
    // truncated file behind. Returns nullopt on success, otherwise the reason
    // of the failure (for the error box).
    std::optional<QString> ecrit_langue(int langue) const;

private:
    QString m_folder;
};

// The lookup itself over an open catalogue, shared by the file path and by
// tests and fuzz targets that read from memory. `langue` is asked for the
// language number only once the marker has been found (nullopt: failure).
QString lit_message_dans(QIODevice &catalogue,
                         const std::function<std::optional<int>()> &langue, qint16 n);

// The first item of a language file's content read as a language number;
// nullopt when it is not a number. An empty first line counts as 0.
std::optional<int> numero_langue(const QByteArray &content);

// Error text shown when the language choice could not be saved, in the
// language in effect (1 French, 2 English, 3 German; anything else French).
QString texte_erreur_langue(int langueEnVigueur, const QString &raison);

} // namespace kel
