// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character sheet as a document to take to the table: what the printed
// page, the PDF and the text on the clipboard show, in that order, with the
// main window's own captions as headings. It is built from the sheet as it
// stands and only reads it; every output renders this one structure, so that
// none can show what another does not.

#include <QList>
#include <QStringList>
#include <QString>
#include <array>

namespace kel {

class Sheet;

// Where the headings come from: the captions the main window shows, in the
// language in effect. The sheet speaks of fields by kind and row; which
// control carries which caption is the window's business.
class SheetCaptions {
public:
    enum class Heading {
        Culture,           // the culture frame
        Profession,        // the profession frame
        Attributes,        // the attribute frame
        Chosen,            // its column headings
        Modifier,
        Final,
        Advantages,        // the advantage frame and its cost heading
        AdvantageCost,
        Disadvantages,     // the disadvantage frame and its cost heading
        DisadvantageCost,
        Points,            // the label beside the points available
    };

    virtual ~SheetCaptions() = default;
    // The program's name, which heads the document.
    virtual QString title() const = 0;
    virtual QString heading(Heading heading) const = 0;
    // The name of attribute row 1 … 9.
    virtual QString attributeName(int row) const = 0;
    // The label beside culture option 1 … 8 or profession option 14 … 27.
    virtual QString optionLabel(int option) const = 0;
};

struct SheetDocument {
    // Shown for an option group with nothing selected and for a list
    // without any entry.
    static QString none() { return QStringLiteral("\u2014"); }

    struct Choice {
        QString caption;  // the frame's caption: "Race et Culture"
        QString value;    // the selected option's label, or none()
    };
    struct Attribute {
        QString name, chosen, modifier, finalValue;
    };
    struct Entry {
        QString name, cost;
    };
    struct List {
        QString caption;      // "Avantages"
        QString costHeading;  // "Coût"
        QList<Entry> entries; // the filled slots, in their order
    };

    QString title;
    Choice culture, profession;
    // The attributes frame's caption and its column headings.
    QString attributesCaption, chosenHeading, modifierHeading, finalHeading;
    std::array<Attribute, 9> attributes;
    List advantages, disadvantages;
    QString pointsCaption;  // "Points de génération disponibles :"
    QString points;

    // Who the character is, shown only when the player wrote it: the
    // player's name under the title, the notes, line by line, at the end.
    QString playerCaption, player;
    QString notesCaption;
    QStringList notes;  // an empty line stands for a blank line of the notes

    // The language's own way of putting a label before its value and of
    // numbering pages (see addTypography).
    QString labelPattern = QStringLiteral("%1: %2");
    QString pagePattern = QStringLiteral("%1 / %2");

    // "Courage : 13", in the language's typography.
    QString labelled(const QString &label, const QString &value) const;
    // Page `page` of `pages`: "Page 2 sur 3".
    QString pageNumber(int page, int pages) const;
};

// The document of the sheet as it is now. Texts are taken as the fields hold
// them, with any run of blanks or line breaks shown as one space and none at
// either end, so that one field stays on one line. A slot of the advantages
// or disadvantages is listed when its name or its cost then shows anything.
// Only reads the sheet: runs no rule and writes nothing.
SheetDocument composeSheet(const Sheet &sheet, const SheetCaptions &captions);

// Adds who the character is: its name, when it has one, heads the document
// in place of the program's; the player's name and the notes, each under its
// caption. Blanks are shown as composeSheet shows them; the notes keep
// their lines and the blank lines between them, which are left empty, but
// none before the first line or after the last.
struct SheetIdentity {
    QString characterName, playerName, notes;
    QString captionPlayer, captionNotes;
};
void addIdentity(SheetDocument &document, const SheetIdentity &identity);

// Sets the language's patterns: `label` with %1 for the label and %2 for its
// value ("%1 : %2" in French), `page` with %1 for the page and %2 for the
// number of pages. A pattern that would drop what it is given (one from a
// damaged catalogue, without its %1 or %2) leaves the plain one in place.
void addTypography(SheetDocument &document, const QString &label, const QString &page);

} // namespace kel
