// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/characterio.h"

#include "texts/failure_reason.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"

#include <QDir>
#include <QFileInfo>

namespace characterio {

namespace {

using Raison = kel::RefusFichier::Raison;

int messageOf(Raison raison)
{
    switch (raison) {
    case Raison::TropGrand: return 76;
    case Raison::PasUtf8: return 77;
    case Raison::PasJson: return 78;
    case Raison::AutreFormat: return 79;
    case Raison::VersionRecente: return 80;
    case Raison::EntreeFautive: return 81;
    case Raison::CaractereControle: return 82;
    case Raison::TexteTropLong: return 83;
    case Raison::OptionInconnue: return 84;
    case Raison::ProfessionFermee: return 85;
    case Raison::RegleRefusee: return 0;
    case Raison::Inatteignable: return 86;
    }
    return 86;
}

QString reasonOf(kel::FailureKind kind, const Message &message)
{
    return message(kel::message_raison(kind));
}

// The whole file, when it is a regular file no larger than a character file
// can be.
std::variant<QByteArray, QString> readBytes(const QString &path, const Message &message)
{
    kel::RegularFile file;
    switch (file.openRegular(path)) {
    case kel::FileOpening::Opened:
        break;
    case kel::FileOpening::Missing:
        return message(missingFile);
    case kel::FileOpening::Unreadable: {
        const QFileInfo info(path);
        if (!info.isFile())
            return reasonOf(kel::FailureKind::NotRegularFile, message);
        return info.isReadable() ? message(unreadable)
                                 : reasonOf(kel::FailureKind::NoPermission, message);
    }
    }
    QByteArray bytes;
    char buffer[16384];
    // Room for the largest file read in full, so that growing never copies.
    bytes.reserve(kel::plusGrandFichier + qsizetype(sizeof buffer));
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return message(unreadable);
        if (got == 0)
            break;
        bytes.append(buffer, got);
        // Reading stops just past the largest size: a huge file costs no more.
        if (bytes.size() > kel::plusGrandFichier)
            return message(messageOf(Raison::TropGrand));
    }
    return bytes;
}

} // namespace

QString refusalText(const kel::RefusFichier &refusal, const Message &message)
{
    const int n = messageOf(refusal.raison);
    QString text = n != 0 ? message(n) : message(refusal.avertissement);
    if (!refusal.cle.isEmpty())
        text += QLatin1Char(' ') + refusal.cle;
    return text;
}

std::variant<kel::Character::Snapshot, QString> open(const QString &path, const Message &message)
{
    std::variant<QByteArray, QString> read = readBytes(path, message);
    if (const QString *failure = std::get_if<QString>(&read))
        return *failure;
    auto opened = kel::ouvre_fiche(std::get<QByteArray>(read));
    if (const kel::RefusFichier *refusal = std::get_if<kel::RefusFichier>(&opened))
        return refusalText(*refusal, message);
    return std::get<kel::Character::Snapshot>(opened);
}

std::optional<QString> write(const QString &path, const QByteArray &bytes, const Message &message)
{
    const kel::WriteTarget target = kel::resolveWriteTarget(path);
    if (const std::optional<kel::FailureKind> refusal = kel::refusalToReplace(target))
        return reasonOf(*refusal, message);
    // Said plainly: the system would only say that it found nothing.
    if (!QFileInfo(QFileInfo(target.file).absolutePath()).isDir())
        return message(missingFolder);
    if (const std::optional<kel::FailureKind> failure = kel::replaceWith(target.file, bytes))
        return reasonOf(*failure, message);
    return std::nullopt;
}

} // namespace characterio
