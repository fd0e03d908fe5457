// SPDX-License-Identifier: GPL-3.0-or-later
#include "files_bench.h"

#include "rules/characterfile.h"
#include "windows/files/characterio.h"
#include "child.h"
#include "full_character.h"
#include "peak_memory.h"
#include "recording_warner.h"
#include "stats.h"
#include "timing.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace kelbench {

namespace {

QString messageNumber(int n) { return QString::number(n); }

// The floor of a save: the same bytes through the same kind of save file.
bool writePlain(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && file.commit();
}

// The floor of an opening: the file read and parsed as JSON, nothing checked.
bool readPlain(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !QJsonDocument::fromJson(file.readAll()).isNull();
}

// A character file of just under 1 MiB that only its last check refuses:
// well-formed JSON of the right format whose notes are too long for a box.
QByteArray hostileFile()
{
    QByteArray bytes = kel::ecrit_fiche(kel::fiche_de(kel::fiche_neuve()));
    const QByteArray notes = "\"notes\": \"\"";
    const qsizetype room = kel::plusGrandFichier - bytes.size();
    bytes.replace(notes, "\"notes\": \"" + QByteArray(room, 'a') + "\"");
    return bytes;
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
    character.setIdentite({QStringLiteral("Ysolde"), QStringLiteral("Camille"),
                           QStringLiteral("Née au nord.\nCherche son frère.")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("personnage.kelvandor"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.kelvandor"));
    const QString hostilePath = dir.filePath(QStringLiteral("hostile.kelvandor"));
    const QByteArray hostile = hostileFile();
    if (!writePlain(hostilePath, hostile))
        return {};

    std::vector<double> save, saveFloor, open, openFloor, refuse, refuseFloor;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        const QByteArray bytes = kel::ecrit_fiche(kel::fiche_de(character.snapshot()));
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
        ok = std::holds_alternative<QString>(characterio::open(hostilePath, messageNumber)) && ok;
        refuse.push_back(msSince(start));

        start = Clock::now();
        ok = readPlain(hostilePath) && ok;
        refuseFloor.push_back(msSince(start));
    }

    std::vector<double> memory, memoryFloor;
    for (int i = 0; i < 3; ++i) {
        const ChildRun refused = runChild(program, {QStringLiteral("--refuse-child"), hostilePath});
        const ChildRun bare = runChild(program, {QStringLiteral("--refuse-child"), QString()});
        ok = refused.ok && bare.ok && ok;
        memory.push_back(double(valueAfter(refused.output, "peak-rss-kib")) / 1024.0);
        memoryFloor.push_back(double(valueAfter(bare.output, "peak-rss-kib")) / 1024.0);
    }

    std::vector<Figure> figures;
    figures.push_back(limitFigure(QStringLiteral("7a save a full character"), median(save),
                                  median(saveFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("7b open a full character"), median(open),
                                  median(openFloor), QStringLiteral("ms"), 5));
    figures.push_back(limitFigure(QStringLiteral("7c refuse a 1 MiB hostile file"),
                                  median(refuse), median(refuseFloor), QStringLiteral("ms"), 50));
    figures.push_back(excessFigure(QStringLiteral("7d peak memory refusing it"), median(memory),
                                   median(memoryFloor), QStringLiteral("MiB"), 8));
    if (!ok)
        figures.front().note += QStringLiteral("; WARNING: a save, an opening or a refusal "
                                               "went otherwise than expected");
    return figures;
}

} // namespace kelbench
