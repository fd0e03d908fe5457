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

// Two hostile files of just under 1 MiB, well-formed JSON of the right
// format: one that only the last check refuses, its notes too long for a
// box; one whose root holds some 60,000 keys of its own, the most the
// parser has to build.
std::vector<QByteArray> hostileFiles()
{
    QByteArray notes = kel::writeRecord(kel::recordOf(kel::newCharacter()));
    const qsizetype room = kel::largestCharacterFile - notes.size();
    notes.replace("\"notes\": \"\"", "\"notes\": \"" + QByteArray(room, 'a') + "\"");
    QByteArray keys = "{\"format\": \"kelvandor-character\", \"version\": 1";
    for (int i = 0; keys.size() < kel::largestCharacterFile - 24; ++i)
        keys += ", \"k" + QByteArray::number(i) + "\": 1";
    keys += "}";
    return {notes, keys};
}

} // namespace

int refuseChild(const QString &path)
{
    if (!path.isEmpty()) {
        const auto opened = characterio::open(path, messageNumber);
        if (!std::holds_alternative<QString>(opened))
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
    QStringList hostilePaths;
    for (const QByteArray &hostile : hostileFiles()) {
        hostilePaths << dir.filePath(QStringLiteral("hostile%1.kelvandor").arg(hostilePaths.size()));
        if (!writePlain(hostilePaths.last(), hostile))
            return {};
    }

    std::vector<double> save, saveFloor, open, openFloor;
    std::vector<std::vector<double>> refuse(hostilePaths.size()), refuseFloor(hostilePaths.size());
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

        for (qsizetype h = 0; h < hostilePaths.size(); ++h) {
            start = Clock::now();
            ok = std::holds_alternative<QString>(
                     characterio::open(hostilePaths[h], messageNumber)) && ok;
            refuse[std::size_t(h)].push_back(msSince(start));

            start = Clock::now();
            ok = readPlain(hostilePaths[h]) && ok;
            refuseFloor[std::size_t(h)].push_back(msSince(start));
        }
    }

    // The worse of the two hostile files, for the time and for the memory.
    std::size_t slowest = 0;
    for (std::size_t h = 1; h < refuse.size(); ++h)
        if (median(refuse[h]) > median(refuse[slowest]))
            slowest = h;
    double memory = 0, memoryFloor = 0;
    qsizetype heaviest = 0;
    for (qsizetype h = 0; h < hostilePaths.size(); ++h) {
        std::vector<double> peak, floor;
        for (int i = 0; i < 3; ++i) {
            const ChildRun refused =
                runChild(program, {QStringLiteral("--refuse-child"), hostilePaths[h]});
            const ChildRun bare = runChild(program, {QStringLiteral("--refuse-child"), QString()});
            ok = refused.ok && bare.ok && ok;
            peak.push_back(double(valueAfter(refused.output, "peak-rss-kib")) / 1024.0);
            floor.push_back(double(valueAfter(bare.output, "peak-rss-kib")) / 1024.0);
        }
        if (h == 0 || median(peak) - median(floor) > memory - memoryFloor) {
            memory = median(peak);
            memoryFloor = median(floor);
            heaviest = h;
        }
    }
    const auto kind = [](qsizetype h) {
        return h == 0 ? QStringLiteral("notes too long for their box")
                      : QStringLiteral("60,000 keys of its own");
    };

    std::vector<Figure> figures;
    figures.push_back(limitFigure(QStringLiteral("8a save a full character"), median(save),
                                  median(saveFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("8b open a full character"), median(open),
                                  median(openFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("8c refuse a 1 MiB hostile file"),
                                  median(refuse[slowest]), median(refuseFloor[slowest]),
                                  QStringLiteral("ms"), 50));
    figures.back().note = QStringLiteral("the slower of two files, here the one with ")
        + kind(qsizetype(slowest)) + QStringLiteral("; baseline: reading and parsing it as JSON");
    figures.push_back(excessFigure(QStringLiteral("8d peak memory refusing one"), memory,
                                   memoryFloor, QStringLiteral("MiB"), 8));
    figures.back().note = QStringLiteral("the heavier of the two, here the one with ")
        + kind(heaviest)
        + QStringLiteral(", in a process of its own; baseline: the same process opening nothing");
    if (!ok)
        figures.front().note += QStringLiteral("WARNING: a save, an opening or a refusal "
                                               "went otherwise than expected");
    return figures;
}

} // namespace kelbench
