// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_match.h"

#include "bare_window.h"
#include "texts/catalogue.h"
#include "windows/main/buildcreat.h"
#include "windows/main/creat.h"

#include <memory>

namespace kelbench {

namespace {

// Each arg() call fills the lowest-numbered place marker left, so the calls must keep the order of
// the words: the third value becomes the option buttons.
QString describe(const WidgetCounts &c)
{
    return QStringLiteral("%1 group boxes, %2 labels, %3 option buttons, %4 line edits, "
                          "%5 push buttons, %6 menus, %7 actions")
        .arg(c.groupBoxes).arg(c.labels).arg(c.radioButtons).arg(c.lineEdits)
        .arg(c.pushButtons).arg(c.menus).arg(c.actions);
}

} // namespace

// Counts are compared before sizes, so a size difference is reported only once the counts agree;
// an empty result therefore vouches for both.
QString compareWithRealWindow(const QString &folder)
{
    const kel::Catalogue catalogue(folder);
    const BuiltCreat built = buildCreat(catalogue);
    const Creat &real = *built.creat;
    // Owned here, so the bare window is deleted on every return, whether or not a difference is
    // found.
    std::unique_ptr<QMainWindow> bare(buildBareWindow());
    const WidgetCounts r = countWidgets(real), b = countWidgets(*bare);
    if (r != b)
        return QStringLiteral("creat has %1; the bare window has %2").arg(describe(r), describe(b));
    // Both are sized before they are shown, and a larger window paints more.
    if (real.size() != bare->size())
        return QStringLiteral("creat is %1 × %2 pixels; the bare window is %3 × %4")
            .arg(real.width()).arg(real.height()).arg(bare->width()).arg(bare->height());
    // A null QString, which isEmpty() also reports as empty: no difference.
    return {};
}

} // namespace kelbench
