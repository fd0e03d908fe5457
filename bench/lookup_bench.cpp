// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup_bench.h"
#include "timing.h"

#include "big_catalogue.h"
#include "texts/catalogue.h"
#include "child.h"
#include "peak_memory.h"
#include "raw_reads.h"
#include "stats.h"
#include "window_texts.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace kelbench {

namespace {

// What charge_textes looks up: message 1 for the splash title, then the
// table in its order.
std::vector<int> textMessages()
{
    // Message 1 comes on top of the table, so the count shown in the figure's name is the table's
    // size plus one.
    std::vector<int> numbers{1};
    for (const kel::test::WindowText &t : kel::test::textTable())
        numbers.push_back(t.message);
    return numbers;
}

// Keeps the compiler from dropping work whose result is otherwise unused.
volatile long long g_sink = 0;

} // namespace

std::vector<Figure> measureTextLookups(const QString &folder, int runs)
{
    const std::vector<int> numbers = textMessages();
    // Constructed once, outside the timed loops, while rawLookup opens its files again at each
    // call.
    const kel::Catalogue catalogue(folder);

    // Both must find every text, or the comparison means nothing.
    int missing = 0;
    for (int n : numbers) {
        const QString text = catalogue.lit_message(qint16(n));
        // A lookup that gives back just the number in one of these two forms, such as "Mess N°7"
        // for message 7, counts as not found. A message missed by both readers is still counted
        // once.
        const bool fallback = text == QStringLiteral("Mess N°%1").arg(n)
                              || text == QStringLiteral("Message N°%1").arg(n);
        if (fallback || rawLookup(folder, n).isEmpty())
            ++missing;
    }

    std::vector<double> lookups, raw;
    for (int r = 0; r < runs + 1; ++r) {  // the first pair only warms up
        Clock::time_point t = Clock::now();
        for (int n : numbers)
            g_sink = g_sink + catalogue.lit_message(qint16(n)).size();
        const double lookupMs = msSince(t);

        t = Clock::now();
        for (int n : numbers)
            g_sink = g_sink + rawLookup(folder, n).size();
        const double rawMs = msSince(t);
        // Round 0 is timed like the others but dropped, so runs = 5 makes six rounds and keeps
        // five samples on each side.
        if (r > 0) {
            lookups.push_back(lookupMs);
            raw.push_back(rawMs);
        }
    }
    Figure f = ratioFigure(
        QStringLiteral("2a  %1 lookups of a text application").arg(numbers.size()),
        median(lookups), median(raw), QStringLiteral("ms"), 1.5);
    f.note = QStringLiteral("baseline: the same %1 times opening mess.txt and lang.ini with QFile "
                            "and reading lines up to the same markers and texts, no decoding")
                 .arg(numbers.size());
    // Missing texts don't stop the measurement; they only mark its note, so the note has to be
    // read along with the ratio.
    if (missing)
        f.note += QStringLiteral("; WARNING: %1 texts not found").arg(missing);
    return {f};
}

std::vector<Figure> measureLargeCatalogue(const QString &self, const QString &shippedFolder,
                                          int runs)
{
    const int sought = largeSought;
    QTemporaryDir dir;
    const BigCatalogue big = writeLargeCatalogue(dir.path());
    // The catalogue reads from the temporary directory, and so do the children started further
    // down, so dir must live until the end of the function.
    const kel::Catalogue catalogue(dir.path());

    const QString found = catalogue.lit_message(qint16(sought));
    // The expected text comes from the writer of the catalogue as Latin-1 bytes. The comparison is
    // made once, before the timing, and a mismatch ends up as a warning on figure 3a.
    const bool right = found == QString::fromLatin1(big.soughtFrench);

    std::vector<double> lookups, lines, blocks;
    for (int r = 0; r < runs + 1; ++r) {  // the first round only warms up
        Clock::time_point t = Clock::now();
        g_sink = g_sink + catalogue.lit_message(qint16(sought)).size();
        const double lookupMs = msSince(t);

        t = Clock::now();
        // The three ways of reading are timed one after the other within a round, so a change in
        // the machine's load tends to touch them all. The returned counts go into g_sink to keep
        // the reads from being dropped.
        g_sink = g_sink + lineRead(big.messPath);
        const double lineMs = msSince(t);

        t = Clock::now();
        g_sink = g_sink + blockRead(big.messPath);
        const double blockMs = msSince(t);
        if (r > 0) {
            lookups.push_back(lookupMs);
            lines.push_back(lineMs);
            blocks.push_back(blockMs);
        }
    }

    std::vector<Figure> figures;
    Figure time = ratioFigure(QStringLiteral("3a  lookup, last of 100,000 entries"),
                              median(lookups), median(lines), QStringLiteral("ms"), 2.0);
    // The size is given in MiB with one decimal: 5,242,880 bytes would print as 5.0.
    time.note = QStringLiteral("%1 MiB catalogue; baseline: one pass of QFile::readLine over the "
                               "whole file into a fixed buffer")
                    .arg(big.bytes / 1048576.0, 0, 'f', 1);
    if (!right)
        time.note += QStringLiteral("; WARNING: the lookup returned \"%1\"").arg(found.left(60));
    figures.push_back(time);
    figures.push_back(plainFigure(QStringLiteral("3b  same lookup against a raw read()"),
                                  median(lookups), median(blocks), QStringLiteral("ms")));
    figures.back().note = QStringLiteral("information only: 64 KiB POSIX read() blocks, the bare "
                                         "cost of getting the bytes");

    // Each lookup in a process of its own, so each has its own peak.
    std::vector<double> bigRss, smallRss;
    QString error;
    // Seven pairs of children, whatever runs says. The first failure ends the loop, and the pairs
    // measured before it still make up the medians.
    for (int r = 0; r < 7; ++r) {
        const ChildRun b = runChild(self, {QStringLiteral("--lookup-child"), dir.path(),
                                           QString::number(sought)});
        const ChildRun s = runChild(self, {QStringLiteral("--lookup-child"), shippedFolder,
                                           QString::number(sought)});
        const long long bigPeak = valueAfter(b.output, "peak-rss-kib");
        const long long smallPeak = valueAfter(s.output, "peak-rss-kib");
        // Both children are checked before either value is stored, so the two lists keep the same
        // length. A peak of -1 means that the line was absent or that the child could not read its
        // own peak.
        if (!b.ok || !s.ok || bigPeak < 0 || smallPeak < 0) {
            // The child on the large catalogue is named first if both failed; the last text is for
            // children that ended well but gave no usable peak.
            error = !b.ok ? b.error : !s.ok ? s.error : QStringLiteral("no peak printed");
            break;
        }
        bigRss.push_back(bigPeak / 1024.0);
        smallRss.push_back(smallPeak / 1024.0);
    }
    Figure memory = excessFigure(QStringLiteral("3c  peak memory, lookup in 100,000 entries"),
                                 median(bigRss), median(smallRss), QStringLiteral("MiB"), 1.0);
    memory.note = QStringLiteral("baseline: the same lookup (message %1) in the shipped catalogue, "
                                 "each in a child process of its own, which prints its VmHWM")
                      .arg(sought);
    if (!error.isEmpty())
        memory.note += QStringLiteral("; WARNING: child failed: %1").arg(error);
    figures.push_back(memory);
    return figures;
}

int lookupChild(const QString &folder, int n)
{
    const QString text = kel::Catalogue(folder).lit_message(qint16(n));
    std::printf("text %s\n", text.toUtf8().constData());
    // Read after the lookup so that it covers it. The kernel's high-water mark does not fall when
    // memory is released, so it doesn't matter that the catalogue is already destroyed here. The
    // parent takes this line and ignores the text line.
    std::printf("peak-rss-kib %ld\n", peakResidentKiB());
    return 0;
}

} // namespace kelbench
