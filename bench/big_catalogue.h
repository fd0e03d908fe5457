// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large catalogue for the scaling figure: many entries before the one
// sought, each with three text lines of ordinary length, in Windows-1252 with
// CR LF like the shipped one.

#include <QByteArray>
#include <QString>

namespace kelbench {

struct BigCatalogue {
    QString messPath;
    int sought = 0;            // the message number of the last entry
    QByteArray soughtFrench;   // its French text as the lookup must return it
    long long bytes = 0;
};

// Writes mess.txt with `entries` entries (the last one is `sought`, whose
// marker appears nowhere before) and lang.ini holding "1" into `folder`.
BigCatalogue writeBigCatalogue(const QString &folder, int entries, int sought);

// The one the benchmark measures: 100,000 entries, message 51 last.
inline constexpr int largeEntries = 100000;
inline constexpr int largeSought = 51;
inline BigCatalogue writeLargeCatalogue(const QString &folder)
{
    return writeBigCatalogue(folder, largeEntries, largeSought);
}

} // namespace kelbench
