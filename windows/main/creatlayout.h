// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window creat, placed at fixed pixel positions in a
// client area of 703 × 521. There is no layout manager on purpose: resizing
// the window must move nothing, and shrinking it simply cuts off what no
// longer fits.

#include "rules/sheet.h"
#include "rules/tables.h"
#include "texts/langue.h"

#include <QString>

#include <array>

class QAction;
class QActionGroup;
class QButtonGroup;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace creatlayout {

inline constexpr int clientWidth = 703;
inline constexpr int clientHeight = 521;

// The most characters a text box holds: far more than any name or cost a
// player writes, and few enough that the box stays quick to draw (it lays out
// its whole text at every paint, as each blink of the caret asks). What a
// paste or a key would add past it is dropped, as the toolkit drops it.
inline constexpr int longestText = 32767;

// Option numbers: cultures 1 … 8, professions 14 … 27 (the controls' suffixes).
inline constexpr int optionSlots = kel::Sheet::lastProfession + 1;
// Rows count from 1; index 0 of every row array is unused.
inline constexpr int attributeSlots = kel::attributeCount + 1;
inline constexpr int advantageSlots = kel::advantageCount + 1;
inline constexpr int disadvantageSlots = kel::disadvantageCount + 1;

struct Controls {
    QWidget *client = nullptr;

    std::array<QRadioButton *, optionSlots> opt{};  // index = option number
    QButtonGroup *cultures = nullptr;               // ids 1 … 8
    QButtonGroup *professions = nullptr;            // ids 14 … 27

    // Attribute rows 1 … 9 (index 0 unused).
    std::array<QLineEdit *, attributeSlots> vc{};
    std::array<QPushButton *, attributeSlots> m{}, p{};
    std::array<QLabel *, attributeSlots> mod{}, vf{};

    // Advantages 1 … 6 and disadvantages 1 … 5 (index 0 unused).
    std::array<QLineEdit *, advantageSlots> qual{}, cq{};
    std::array<QLineEdit *, disadvantageSlots> def{}, cd{};

    QLineEdit *pointsdispo = nullptr;

    // The captions that name the controls above for assistive technology
    // (the options and boxes have no caption of their own) and head them on
    // the printed sheet.
    QGroupBox *culturesFrame = nullptr, *professionsFrame = nullptr;  // Frame3, Frame4
    QGroupBox *attributesFrame = nullptr;                             // Frame5
    std::array<QLabel *, optionSlots> optionLabel{};  // the label beside each option
    // The bold group heading above each culture option (Label1 "Ostrevais"
    // above opt1 … opt3, …); none for the professions.
    std::array<QLabel *, optionSlots> optionHeading{};
    std::array<QLabel *, attributeSlots> rowName{};               // Label28 … Label36
    QLabel *rangeHeading = nullptr;                                   // Label38
    QLabel *vcHeading = nullptr, *modHeading = nullptr, *vfHeading = nullptr;
    QGroupBox *advantages = nullptr, *disadvantages = nullptr;  // Frame6, Frame7
    QLabel *cqHeading = nullptr, *cdHeading = nullptr;          // Label68, Label69
    QLabel *creation2 = nullptr;

    QMenu *menufiche = nullptr;
    // The character's files and identity, answered by windows/files.
    QAction *menunouveau = nullptr, *menuouvrir = nullptr, *menuenregistrer = nullptr,
            *menuenregistrersous = nullptr, *menurouvrir = nullptr, *menuidentite = nullptr;
    QMenu *menurecents = nullptr;
    QAction *menuimprimer = nullptr, *menuapercu = nullptr, *menupdf = nullptr,
            *menucopier = nullptr;

    QMenu *menulangue = nullptr;
    QActionGroup *langues = nullptr;
    // menufrancais, menuenglish, menudeutsh; index = language 1 … 3.
    std::array<QAction *, kel::derniereLangue + 1> language{};
    QAction *menuabout = nullptr;
};

// The dialog font of the window. The boxes were sized for a narrow 8 pt
// sans serif, 11 pixels high at 96 dpi. Liberation Sans Narrow at the same
// pixel height keeps every caption, in all three languages, inside its box
// ("(8 - 14)" in 33 pixels, two-line headings in 25); the regular width of
// that family does not. The size is in pixels so that the text does not grow
// with the screen's dpi while the boxes, placed in pixels, stay as they are.
// DejaVu Sans Condensed stands in where the Liberation fonts are missing; it
// is a little wider, so the narrowest boxes may then clip.
QFont dialogFont();

// The control that shows a field of the sheet in `row`: a box or a label;
// null for a row the field does not have. The one table of which control
// shows which field.
QWidget *control(const Controls &ui, kel::Sheet::Field f, int row);

// Builds every control with its design-time text and state, as Qt children of
// the window, and sets the focus order.
Controls build(QMainWindow &window);

} // namespace creatlayout
