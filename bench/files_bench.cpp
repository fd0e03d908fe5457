// SPDX-License-Identifier: GPL-3.0-or-later
#include "files_bench.h"

#include "rules/characterfile.h"
#include "platform/replace_file.h"
#include "windows/files/characterio.h"
#include "child.h"
#include "full_character.h"
#include "peak_memory.h"
#include "recording_warner.h"
#include "stats.h"
#include "timing.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace kelbench {

namespace {

// Times saving, opening and refusing character files, each beside a floor that does the bare file
// or JSON work on the same bytes. The measuring function fills a character, writes the hostile
// files into a temporary directory, then loops so that an opening reads what the save of the same
// round wrote. Peak memory is taken afterwards by running the program again with --refuse-child,
// whose printed peak-rss-kib line is read back from its output. Unexpected results gather in one
// flag that becomes a warning on the first figure, so the figures are still returned.
QString messageNumber(int n) { return QString::number(n); }

// The floor of a save: the same bytes through the same file replacement.
bool writePlain(const QString &path, const QByteArray &bytes)
{
    return !kel::replaceWith(kel::resolveWriteTarget(path).file, bytes);
}

// The floor of an opening: the file read and parsed as JSON, nothing checked.
bool readPlain(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !QJsonDocument::fromJson(file.readAll()).isNull();
}

// A hostile file: just under 1 MiB, well-formed JSON, most of them opening
// as a file of the right format, each built to cost the reader in its own way.
struct Hostile {
    QString shape;
    QByteArray bytes;
};

// `item` repeated with commas between `before` and `after`, to just under
// the largest file.
QByteArray repeated(const QByteArray &before, const QByteArray &item, const QByteArray &after)
{
    QByteArray out = before;
    const qsizetype room = kel::largestCharacterFile - after.size() - item.size() - 1;
    for (bool first = true; out.size() < room; first = false)
        out += (first ? QByteArray() : QByteArrayLiteral(",")) + item;
    return out + after;
}

std::vector<Hostile> hostileFiles()
{
    const QByteArray head = "{\"format\": \"kelvandor-character\", \"version\": 1, ";
    QByteArray notes = kel::writeRecord(kel::recordOf(kel::newCharacter()));
    const qsizetype room = kel::largestCharacterFile - notes.size();
    notes.replace("\"notes\": \"\"", "\"notes\": \"" + QByteArray(room, 'a') + "\"");
    QByteArray keys = head.chopped(2);
    for (int i = 0; keys.size() < kel::largestCharacterFile - 24; ++i)
        keys += ", \"k" + QByteArray::number(i) + "\": 1";
    keys += "}";
    const qsizetype half = kel::largestCharacterFile / 2;
    return {
        {QStringLiteral("notes too long for their box (one long string)"), notes},
        {QStringLiteral("60,000 keys at its root"), keys},
        {QStringLiteral("many small objects"), repeated(head + "\"notes\": [", "{\"a\":0}", "]}")},
        {QStringLiteral("objects of duplicate keys"),
         repeated(head + "\"notes\": [", "{\"a\":1,\"a\":2}", "]}")},
        {QStringLiteral("deep arrays"), QByteArray(half, '[') + QByteArray(half - 1, ']')},
        {QStringLiteral("many numbers"), repeated(head + "\"values\": [", "1", "]}")},
        {QStringLiteral("many short strings"), repeated(head + "\"notes\": [", "\"\"", "]}")},
    };
}

// The largest file that opens: every name of a slot and of the identity
// at the longest its box holds, of two-byte characters, just under 1 MiB.
QByteArray largestOpening()
{
    kel::CharacterRecord record = kel::recordOf(kel::newCharacter());
    const QString longest(kel::longestText, QChar(u'\u00e9'));
    for (QString &name : record.qual)
        name = longest;
    for (QString &name : record.def)
        name = longest;
    record.identity = {longest, longest, longest};
    return kel::writeRecord(record);
}

} // namespace

int fileChild(const QString &path, bool opens)
{
    if (!path.isEmpty()) {
        const auto opened = characterio::open(path, messageNumber);
        if (std::holds_alternative<QString>(opened) == opens)
            return 1;
    }
    std::printf("peak-rss-kib %ld\n", peakResidentKiB());
    return 0;
}

std::vector<Figure> measureCharacterFiles(const QString &program, int runs)
{
    kel::test::RecordingWarner warner;
    kel::Character character(warner);
    character.modcreat().charge();
    kel::test::fillFullCharacter(character.modcreat(), character.sheet());
    character.setIdentity({QStringLiteral("Ysolde"), QStringLiteral("Camille"),
                           QStringLiteral("Née au nord.\nCherche son frère.")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("personnage.kelvandor"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.kelvandor"));
    const std::vector<Hostile> hostile = hostileFiles();
    QStringList hostilePaths;
    for (const Hostile &h : hostile) {
        hostilePaths << dir.filePath(QStringLiteral("hostile%1.kelvandor").arg(hostilePaths.size()));
        if (!writePlain(hostilePaths.last(), h.bytes))
            return {};
    }

    const QString largestPath = dir.filePath(QStringLiteral("largest.kelvandor"));
    const QByteArray largest = largestOpening();
    if (largest.size() > kel::largestCharacterFile || !writePlain(largestPath, largest))
        return {};

    std::vector<double> save, saveFloor, open, openFloor, openLargest, openLargestFloor;
    std::vector<std::vector<double>> refuse(hostile.size()), refuseFloor(hostile.size());
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        const QByteArray bytes = kel::writeRecord(kel::recordOf(character.snapshot()));
        ok = !characterio::write(path, bytes, messageNumber) && ok;
        save.push_back(msSince(start));

        start = Clock::now();
        ok = writePlain(floorPath, bytes) && ok;
        saveFloor.push_back(msSince(start));

        start = Clock::now();
        const auto opened = characterio::open(path, messageNumber);
        open.push_back(msSince(start));
        const auto *back = std::get_if<kel::Character::Snapshot>(&opened);
        ok = back && *back == character.snapshot() && ok;

        start = Clock::now();
        ok = readPlain(floorPath) && ok;
        openFloor.push_back(msSince(start));

        start = Clock::now();
        ok = std::holds_alternative<kel::Character::Snapshot>(
                 characterio::open(largestPath, messageNumber)) && ok;
        openLargest.push_back(msSince(start));
        start = Clock::now();
        ok = readPlain(largestPath) && ok;
        openLargestFloor.push_back(msSince(start));

        for (std::size_t h = 0; h < hostile.size(); ++h) {
            start = Clock::now();
            ok = std::holds_alternative<QString>(
                     characterio::open(hostilePaths[qsizetype(h)], messageNumber)) && ok;
            refuse[h].push_back(msSince(start));

            start = Clock::now();
            readPlain(hostilePaths[qsizetype(h)]);  // the JSON classes refuse some themselves
            refuseFloor[h].push_back(msSince(start));
        }
    }

    // Every shape's time and memory, and the worst of each.
    std::size_t slowest = 0, heaviest = 0;
    std::vector<double> memory(hostile.size()), memoryFloor(hostile.size());
    QString table;
    for (std::size_t h = 0; h < hostile.size(); ++h) {
        std::vector<double> peak, floor;
        for (int i = 0; i < 3; ++i) {
            const ChildRun refused =
                runChild(program, {QStringLiteral("--refuse-child"), hostilePaths[qsizetype(h)]});
            const ChildRun bare = runChild(program, {QStringLiteral("--refuse-child"), QString()});
            ok = refused.ok && bare.ok && ok;
            peak.push_back(double(valueAfter(refused.output, "peak-rss-kib")) / 1024.0);
            floor.push_back(double(valueAfter(bare.output, "peak-rss-kib")) / 1024.0);
        }
        memory[h] = median(peak);
        memoryFloor[h] = median(floor);
        if (median(refuse[h]) > median(refuse[slowest]))
            slowest = h;
        if (memory[h] - memoryFloor[h] > memory[heaviest] - memoryFloor[heaviest])
            heaviest = h;
        table += QStringLiteral("\n    %1: %2 ms (JSON alone %3 ms), +%4 MiB")
                     .arg(hostile[h].shape)
                     .arg(median(refuse[h]), 0, 'f', 2)
                     .arg(median(refuseFloor[h]), 0, 'f', 2)
                     .arg(memory[h] - memoryFloor[h], 0, 'f', 1);
    }

    std::vector<double> largestPeak, largestBare;
    for (int i = 0; i < 3; ++i) {
        const ChildRun opened = runChild(program, {QStringLiteral("--open-child"), largestPath});
        const ChildRun bare = runChild(program, {QStringLiteral("--refuse-child"), QString()});
        ok = opened.ok && bare.ok && ok;
        largestPeak.push_back(double(valueAfter(opened.output, "peak-rss-kib")) / 1024.0);
        largestBare.push_back(double(valueAfter(bare.output, "peak-rss-kib")) / 1024.0);
    }

    std::vector<Figure> figures;
    figures.push_back(limitFigure(QStringLiteral("8a save a full character"), median(save),
                                  median(saveFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("8b open a full character"), median(open),
                                  median(openFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("8c refuse a 1 MiB hostile file"),
                                  median(refuse[slowest]), median(refuseFloor[slowest]),
                                  QStringLiteral("ms"), 50));
    figures.back().note = QStringLiteral("the slowest of %1 shapes, here %2; baseline: reading and "
                                         "parsing it as JSON, nothing checked; each shape:")
                              .arg(hostile.size())
                              .arg(hostile[slowest].shape)
        + table;
    figures.push_back(excessFigure(QStringLiteral("8d peak memory refusing one"), memory[heaviest],
                                   memoryFloor[heaviest], QStringLiteral("MiB"), 8));
    figures.back().note = QStringLiteral("the heaviest, here ") + hostile[heaviest].shape
        + QStringLiteral(", in a process of its own; baseline: the same process opening nothing");
    figures.push_back(limitFigure(QStringLiteral("8e open the largest file that opens"),
                                  median(openLargest), median(openLargestFloor),
                                  QStringLiteral("ms"), 50));
    figures.back().note = QStringLiteral("%1 bytes, every name at its longest; baseline: reading "
                                         "and parsing it as JSON")
                              .arg(largest.size());
    figures.push_back(excessFigure(QStringLiteral("8f peak memory opening it"), median(largestPeak),
                                   median(largestBare), QStringLiteral("MiB"), 8));
    figures.back().note = QStringLiteral("in a process of its own; baseline: the same process "
                                         "opening nothing");
    if (!ok)
        figures.front().note += QStringLiteral("WARNING: a save, an opening or a refusal "
                                               "went otherwise than expected");
    return figures;
}

} // namespace kelbench
