// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the program draws with, where the system has none of them
// (Windows): their files lie in fonts/ beside the program and are given to
// the toolkit before the main window, the page or the about window first
// asks for a family, so that every platform draws the same letters in the
// same boxes. On Linux the system's fonts serve (the package depends on
// them) and nothing is loaded: a start there pays nothing for this.

#include <QFont>
#include <QString>
#include <QStringList>

namespace shippedfonts {

// Gives the toolkit every TrueType file in `folder`; the families they
// bring, each once. A file that is no font is passed over.
QStringList load(const QString &folder);

// Where the build ships fonts, loads those beside the program, once in a
// run; elsewhere does nothing.
#ifdef KEL_SHIPPED_FONTS
void ensureLoaded();
#else
inline void ensureLoaded() {}
#endif

// `font`, drawn with the shipped files as the Linux desktop draws them by
// default (hinted vertically only), so that a text is as high and as wide
// as on Linux and fits the same box; elsewhere as it is.
inline QFont asShipped(QFont font)
{
#ifdef KEL_SHIPPED_FONTS
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

} // namespace shippedfonts
