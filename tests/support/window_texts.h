// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of window texts as the tests read it: which catalogue message
// each caption of the main window takes, by the control's object name, in
// the order in which the texts are applied. Message 1 (the splash title) is
// applied apart, before this table. The window holds the same table on its
// typed members (windows/main/creattexts.h); test_text_table checks through
// the window that the two agree.

#include <span>

namespace kel::test {

struct WindowText {
    int message;          // catalogue number
    const char *control;  // objectName of the control in the main window
};

// Messages 2 … 50, then 56 … 59 (the sheet menu) and 61 … 67 (its file
// and identity items), in their order of application; message 9 stands
// twice, advantages first.
inline std::span<const WindowText> textTable()
{
    static constexpr WindowText table[] = {
        {2, "menulangue"},
        {3, "Frame3"},   {4, "Frame4"},   {5, "Frame5"},   {6, "Frame6"},   {7, "Frame7"},
        {8, "creation2"},
        {9, "Label68"},  {9, "Label69"},
        {10, "Label1"},  {11, "Label2"},  {12, "Label3"},  {13, "Label4"},  {14, "Label5"},
        {15, "Label10"}, {16, "Label9"},  {17, "Label8"},  {18, "Label13"}, {19, "Label7"},
        {20, "Label12"}, {21, "Label6"},  {22, "Label11"},
        {23, "Label14"}, {24, "Label15"}, {25, "Label16"}, {26, "Label17"}, {27, "Label18"},
        {28, "Label19"}, {29, "Label20"}, {30, "Label21"}, {31, "Label22"}, {32, "Label23"},
        {33, "Label24"}, {34, "Label25"}, {35, "Label26"}, {36, "Label27"},
        {37, "Label38"}, {38, "Label39"}, {39, "Label49"}, {40, "Label48"},
        {41, "Label28"}, {42, "Label29"}, {43, "Label30"}, {44, "Label31"}, {45, "Label32"},
        {46, "Label33"}, {47, "Label34"}, {48, "Label35"}, {49, "Label36"},
        {50, "menuabout"},
        {56, "menufiche"}, {57, "menuimprimer"}, {58, "menupdf"}, {59, "menucopier"},
        {61, "menunouveau"}, {62, "menuouvrir"}, {63, "menurecents"}, {64, "menuenregistrer"},
        {65, "menuenregistrersous"}, {66, "menurouvrir"}, {67, "menuidentite"},
        {120, "menuapercu"},
    };
    return table;
}

} // namespace kel::test
