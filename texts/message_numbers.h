// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the catalogue's messages, each named by what it says: the
// one place a number of mess.txt is written. Every lookup names its text
// here, so that a number is never typed twice and a text moved in the
// catalogue moves in one line.

#include <QtGlobal>

#include <array>

namespace kel::message {

// --- the splash and the main window's captions ---
inline constexpr qint16 splashTitle = 1;  // "Kelvandor", followed by the version
inline constexpr qint16 languageMenu = 2;
inline constexpr qint16 culturesFrame = 3;
inline constexpr qint16 professionsFrame = 4;
inline constexpr qint16 attributesFrame = 5;
inline constexpr qint16 advantagesFrame = 6;
inline constexpr qint16 disadvantagesFrame = 7;
inline constexpr qint16 pointsAvailable = 8;  // "Generation points available:"
inline constexpr qint16 costHeading = 9;      // heads both cost columns
// The cultures: a heading above its options, then the options.
inline constexpr qint16 ostrevaisHeading = 10;
inline constexpr qint16 caldrie = 11;
inline constexpr qint16 velorianEmpire = 12;
inline constexpr qint16 frimarche = 13;
inline constexpr qint16 qasiriteHeading = 14;
inline constexpr qint16 zerhabad = 15;
inline constexpr qint16 sahrani = 16;
inline constexpr qint16 hrossvikoisHeading = 17;
inline constexpr qint16 hrossvik = 18;
inline constexpr qint16 elfHeading = 19;
inline constexpr qint16 plainsElf = 20;
inline constexpr qint16 dwarfHeading = 21;
inline constexpr qint16 anvilDwarf = 22;
// The professions' names: option 14 takes the first, 27 the last.
inline constexpr qint16 firstProfessionName = 23;
inline constexpr qint16 lastProfessionName = 36;
constexpr qint16 professionName(int option) { return qint16(firstProfessionName + option - 14); }
inline constexpr qint16 rangeHeading = 37;  // "Allowed range"
inline constexpr qint16 chosenHeading = 38;
inline constexpr qint16 modifierHeading = 39;
inline constexpr qint16 finalHeading = 40;
// The attributes' names: row 1 takes the first, row 9 the last.
inline constexpr qint16 firstAttributeName = 41;
inline constexpr qint16 lastAttributeName = 49;
constexpr qint16 attributeName(int row) { return qint16(firstAttributeName + row - 1); }
inline constexpr qint16 aboutMenu = 50;

// --- the warnings of the rules ---
inline constexpr qint16 notEnoughPoints = 51;
inline constexpr qint16 advantagesOverLimit = 52;
inline constexpr qint16 disadvantagesOverLimit = 53;
inline constexpr qint16 valueOutOfRange = 54;
inline constexpr qint16 acrobatValues = 55;  // Dexterity or Agility kept at 13

// --- the "Fiche" menu ---
inline constexpr qint16 sheetMenu = 56;
inline constexpr qint16 printItem = 57;
inline constexpr qint16 pdfItem = 58;
inline constexpr qint16 copyItem = 59;
inline constexpr qint16 sheetNotWritten = 60;  // heads every failure to write a file
inline constexpr qint16 newItem = 61;
inline constexpr qint16 openItem = 62;
inline constexpr qint16 recentItem = 63;
inline constexpr qint16 saveItem = 64;  // also the question's button that saves
inline constexpr qint16 saveAsItem = 65;
inline constexpr qint16 reopenItem = 66;
inline constexpr qint16 identityItem = 67;  // also the identity dialog's title
// The identity dialog, whose names and notes also head the sheet.
inline constexpr qint16 characterName = 68;
inline constexpr qint16 playerName = 69;
inline constexpr qint16 notes = 70;
// Opening and the question before changes are lost.
inline constexpr qint16 fileNotOpened = 71;
inline constexpr qint16 saveChangesQuestion = 72;
inline constexpr qint16 dontSave = 73;
inline constexpr qint16 cancel = 74;
inline constexpr qint16 fileFilter = 75;  // "Kelvandor sheets"

// --- why a character file is refused or cannot be read ---
inline constexpr qint16 fileTooLarge = 76;
inline constexpr qint16 notUtf8 = 77;
inline constexpr qint16 notJson = 78;
inline constexpr qint16 notCharacterFile = 79;
inline constexpr qint16 newerVersion = 80;
inline constexpr qint16 badEntry = 81;          // followed by the entry
inline constexpr qint16 controlCharacter = 82;  // followed by the entry
inline constexpr qint16 textTooLong = 83;       // followed by the entry
inline constexpr qint16 unknownOption = 84;
inline constexpr qint16 closedProfession = 85;
inline constexpr qint16 unreachableSheet = 86;
inline constexpr qint16 missingFile = 87;
inline constexpr qint16 unreadableFile = 88;
inline constexpr qint16 missingFolder = 89;

// --- the command line's help ---
inline constexpr qint16 programDescription = 90;
inline constexpr qint16 fileArgument = 91;

// --- the "Édition" menu ---
inline constexpr qint16 editMenu = 101;
inline constexpr qint16 undoItem = 102;
inline constexpr qint16 redoItem = 103;
inline constexpr qint16 undoStep = 104;  // "Undo: %1", the step named
inline constexpr qint16 redoStep = 105;  // "Redo: %1"

// --- why a file could not be written or the print module loaded, in the
// order of FailureKind ---
inline constexpr qint16 noSpace = 106;
inline constexpr qint16 noPermission = 107;
inline constexpr qint16 notRegularFile = 108;
inline constexpr qint16 nameTooLong = 109;
inline constexpr qint16 moduleMissing = 110;
inline constexpr qint16 moduleForeign = 111;
inline constexpr qint16 otherFailure = 112;

inline constexpr qint16 sheetFileName = 113;  // "character.pdf", offered by the export

// --- the sheet on paper ---
inline constexpr qint16 previewItem = 120;
inline constexpr qint16 labelledValue = 121;  // "%1: %2", a label before its value
inline constexpr qint16 pageNumber = 122;     // "Page %1 of %2", atop each following page

// --- the command line's file and its refusal of a second one ---
inline constexpr qint16 fileArgumentName = 125;  // "file", in the help's usage line
inline constexpr qint16 oneFileOnly = 126;       // "%1" files given, then their names

// --- the main window's tooltips, whose lines are each a labelledValue ---
inline constexpr qint16 professionBounds = 127;  // "As %1: from %2 to %3"
inline constexpr qint16 noProfessionBounds = 128;
inline constexpr qint16 startingPoints = 129;    // the account's first line

// --- the lines of the help options, where the toolkit's translation has none ---
inline constexpr qint16 helpLine = 130;
inline constexpr qint16 helpAllLine = 131;

// Every number above, in order: the catalogue must hold each with its
// three texts.
inline constexpr std::array all = [] {
    std::array<qint16, (fileArgument - splashTitle + 1) + (sheetFileName - editMenu + 1)
                           + (pageNumber - previewItem + 1) + (helpAllLine - fileArgumentName + 1)>
        numbers{};
    std::size_t i = 0;
    for (qint16 n = splashTitle; n <= fileArgument; ++n)
        numbers[i++] = n;
    for (qint16 n = editMenu; n <= sheetFileName; ++n)
        numbers[i++] = n;
    for (qint16 n = previewItem; n <= pageNumber; ++n)
        numbers[i++] = n;
    for (qint16 n = fileArgumentName; n <= helpAllLine; ++n)
        numbers[i++] = n;
    return numbers;
}();

} // namespace kel::message
