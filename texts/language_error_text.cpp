// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the box that says a language choice could not be saved.
// Built in rather than taken from the catalogue: the error may well come
// with a folder in which nothing can be relied upon. Every word of it is in
// the language in effect, the reasons too.

#include "texts/catalogue.h"

#include <QDir>

namespace kel {

namespace {

static_assert(LanguageObstacle::WriteFailed == 7, "one reason for each kind of obstacle");

struct Wording {
    const char16_t *sentence;
    const char16_t *reasonLabel;
    const char16_t *reasonsLabel;  // before two reasons
    const char16_t *conjunction;  // between two reasons
    bool capitalAfterLabel;       // German starts the sentence after a colon in capitals
    // One per LanguageObstacle::Kind, in its order; %1 is the path.
    const char16_t *reasons[8];
};

const Wording french = {
    u"Le choix de la langue n'a pas pu \u00EAtre enregistr\u00E9.",
    u"Raison : ",
    u"Raisons : ",
    u" et ",
    false,
    {
        u"le fichier %1 est en lecture seule",
        u"le dossier %1 est en lecture seule",
        u"%1 est un dossier et non un fichier",
        u"%1 n'est pas un fichier ordinaire",
        u"le dossier %1 n'existe pas",
        u"le dossier %1 ne peut pas \u00EAtre cr\u00E9\u00E9",
        u"le lien %1 ou le fichier auquel il m\u00E8ne appartient \u00E0 un autre utilisateur",
        u"le fichier %1 n'a pas pu \u00EAtre \u00E9crit",
    },
};

const Wording english = {
    u"The language choice could not be saved.",
    u"Reason: ",
    u"Reasons: ",
    u", and ",
    false,
    {
        u"the file %1 is read-only",
        u"the folder %1 is read-only",
        u"%1 is a folder, not a file",
        u"%1 is not a regular file",
        u"the folder %1 does not exist",
        u"the folder %1 cannot be created",
        u"the link %1 or the file it leads to belongs to another user",
        u"the file %1 could not be written",
    },
};

const Wording german = {
    u"Die Sprachwahl konnte nicht gespeichert werden.",
    u"Grund: ",
    u"Gr\u00FCnde: ",
    u" und ",
    true,
    {
        u"die Datei %1 ist schreibgesch\u00FCtzt",
        u"der Ordner %1 ist schreibgesch\u00FCtzt",
        u"%1 ist ein Ordner und keine Datei",
        u"%1 ist keine gew\u00F6hnliche Datei",
        u"der Ordner %1 existiert nicht",
        u"der Ordner %1 kann nicht angelegt werden",
        u"die Verkn\u00FCpfung %1 oder die Datei, auf die sie zeigt, geh\u00F6rt einem anderen Benutzer",
        u"die Datei %1 konnte nicht geschrieben werden",
    },
};

const Wording &wordingFor(int langue)
{
    switch (langue) {
    case 2:
        return english;
    case 3:
        return german;
    default:
        return french;
    }
}

} // namespace

QString texte_erreur_langue(int langueEnVigueur, const QList<LanguageObstacle> &obstacles,
                            const std::function<QString(FailureKind)> &raison)
{
    const Wording &w = wordingFor(langueEnVigueur);
    const QString sentence = QString::fromUtf16(w.sentence);
    if (obstacles.isEmpty())
        return sentence;
    QString reasons;
    for (const LanguageObstacle &o : obstacles) {
        if (!reasons.isEmpty())
            reasons += QString::fromUtf16(w.conjunction);
        reasons += QString::fromUtf16(w.reasons[o.kind]).arg(QDir::toNativeSeparators(o.path));
        // What the system said, from the catalogue in the same language.
        if (raison
            && (o.kind == LanguageObstacle::FolderNotCreated
                || o.kind == LanguageObstacle::WriteFailed))
            reasons += QStringLiteral(" (") + raison(o.cause) + u')';
    }
    if (w.capitalAfterLabel)
        reasons[0] = reasons[0].toUpper();
    const char16_t *label = obstacles.size() > 1 ? w.reasonsLabel : w.reasonLabel;
    return sentence + QLatin1Char('\n') + QString::fromUtf16(label) + reasons
           + QLatin1Char('.');
}

} // namespace kel
