// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/characterio.h"

#include "texts/regular_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace characterio {

namespace {

using Raison = kel::RefusFichier::Raison;

int messageOf(Raison raison)
{
    switch (raison) {
    case Raison::TropGrand: return 76;
    case Raison::PasUtf8: return 78;
    case Raison::PasJson: return 79;
    case Raison::AutreFormat: return 80;
    case Raison::VersionRecente: return 81;
    case Raison::EntreeFautive: return 82;
    case Raison::CaractereControle: return 83;
    case Raison::TexteTropLong: return 84;
    case Raison::OptionInconnue: return 85;
    case Raison::ProfessionFermee: return 86;
    case Raison::RegleRefusee: return 0;
    case Raison::Inatteignable: return 87;
    }
    return 87;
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
        return message(filefailure::missingFile);
    case kel::FileOpening::Unreadable: {
        const QFileInfo info(path);
        if (!info.isFile())
            return message(filefailure::notRegular);
        return message(info.isReadable() ? filefailure::unreadable : filefailure::noPermission);
    }
    }
    QByteArray bytes;
    char buffer[16384];
    // Room for the largest file read in full, so that growing never copies.
    bytes.reserve(kel::plusGrandFichier + qsizetype(sizeof buffer));
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return filefailure::reason(0, file.errorString(), message, filefailure::unreadable);
        if (got == 0)
            break;
        bytes.append(buffer, got);
        // Reading stops just past the largest size: a huge file costs no more.
        if (bytes.size() > kel::plusGrandFichier)
            return message(filefailure::tooLarge);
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
    // A folder of that name is no place for a file; say so plainly, as the
    // system would only say that the file cannot be opened.
    if (QFileInfo(path).isDir())
        return message(filefailure::folderWithName);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return filefailure::reason(errno, file.errorString(), message, filefailure::cutShort);
    // The data goes to the disk here, where a full disk shows: the commit
    // would otherwise put a file cut short in place of the earlier one.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError) {
        const int error = errno;
        const QString why = filefailure::reason(error, file.errorString(), message,
                                                filefailure::cutShort);
        file.cancelWriting();
        return why;
    }
    errno = 0;
    if (!file.commit())
        return filefailure::reason(errno, file.errorString(), message, filefailure::cutShort);
    return std::nullopt;
}

} // namespace characterio
