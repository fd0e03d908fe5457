// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/characterio.h"

#include "texts/failure_reason.h"
#include "texts/message_numbers.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"

#include <QDir>
#include <QFileInfo>

namespace characterio {

namespace {

using Reason = kel::FileRefusal::Reason;

// Gives 0 for RuleRefused alone: that refusal carries its own message number, which refusalText
// then uses instead.
int messageOf(Reason reason)
{
    switch (reason) {
    case Reason::TooLarge: return kel::message::fileTooLarge;
    case Reason::NotUtf8: return kel::message::notUtf8;
    case Reason::NotJson: return kel::message::notJson;
    case Reason::OtherFormat: return kel::message::notCharacterFile;
    case Reason::NewerVersion: return kel::message::newerVersion;
    case Reason::BadEntry: return kel::message::badEntry;
    case Reason::ControlCharacter: return kel::message::controlCharacter;
    case Reason::TextTooLong: return kel::message::textTooLong;
    case Reason::UnknownOption: return kel::message::unknownOption;
    case Reason::ClosedProfession: return kel::message::closedProfession;
    case Reason::RuleRefused: return 0;
    case Reason::Unreachable: return kel::message::unreachableSheet;
    }
    // Reached only by a value that none of the cases names, so that the function still returns a
    // message number.
    return kel::message::unreachableSheet;
}

QString reasonOf(kel::FailureKind kind, const Message &message)
{
    return message(kel::failureMessage(kind));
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
        return message(kel::message::missingFile);
    // The failed opening doesn't say why, so the path is looked at again to pick the message: a
    // folder, for example, is told as not being a regular file, and a file without read permission
    // as such.
    case kel::FileOpening::Unreadable: {
        const QFileInfo info(path);
        if (!info.isFile())
            return reasonOf(kel::FailureKind::NotRegularFile, message);
        return info.isReadable() ? message(kel::message::unreadableFile)
                                 : reasonOf(kel::FailureKind::NoPermission, message);
    }
    }
    QByteArray bytes;
    char buffer[16384];
    // Room for the largest file read in full, so that growing never copies.
    bytes.reserve(kel::largestCharacterFile + qsizetype(sizeof buffer));
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        // A failure partway drops the bytes already read, so a truncated file never reaches the
        // parser.
        if (got < 0)
            return message(kel::message::unreadableFile);
        if (got == 0)
            break;
        // The size was within the limit before this chunk, so it ends at most 16384 bytes above
        // it, which is just what was reserved. A file of exactly the largest size passes; one byte
        // more is refused.
        bytes.append(buffer, got);
        // Reading stops just past the largest size: a huge file costs no more.
        if (bytes.size() > kel::largestCharacterFile)
            return message(messageOf(Reason::TooLarge));
    }
    return bytes;
}

} // namespace

// The refusal's key, when it has one, follows the message after a space, untranslated.
QString refusalText(const kel::FileRefusal &refusal, const Message &message)
{
    const int n = messageOf(refusal.reason);
    QString text = n != 0 ? message(n) : message(refusal.warningNumber);
    if (!refusal.key.isEmpty())
        text += QLatin1Char(' ') + refusal.key;
    return text;
}

// Reads first, then parses; the first failure ends it and comes back as text ready to show. The
// snapshot is only returned, so putting it into effect is left to the caller.
std::variant<kel::Character::Snapshot, QString> open(const QString &path, const Message &message)
{
    std::variant<QByteArray, QString> read = readBytes(path, message);
    if (const QString *failure = std::get_if<QString>(&read))
        return *failure;
    auto opened = kel::openRecord(std::get<QByteArray>(read));
    if (const kel::FileRefusal *refusal = std::get_if<kel::FileRefusal>(&opened))
        return refusalText(*refusal, message);
    return std::get<kel::Character::Snapshot>(opened);
}

// An empty result means the bytes were written; a text is the reason they were not. The checks
// come before the replacement, so a refused target is never written to.
std::optional<QString> write(const QString &path, const QByteArray &bytes, const Message &message)
{
    // From here on the resolved target.file is used, not the path given, so the folder check and
    // the replacement concern the same file.
    const kel::WriteTarget target = kel::resolveWriteTarget(path);
    if (const std::optional<kel::FailureKind> refusal = kel::refusalToReplace(target))
        return reasonOf(*refusal, message);
    // Said plainly: the system would only say that it found nothing.
    if (!QFileInfo(QFileInfo(target.file).absolutePath()).isDir())
        return message(kel::message::missingFolder);
    if (const std::optional<kel::FailureKind> failure = kel::replaceWith(target.file, bytes))
        return reasonOf(*failure, message);
    return std::nullopt;
}

} // namespace characterio
