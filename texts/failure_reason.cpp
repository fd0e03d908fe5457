// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/failure_reason.h"

#include "texts/catalogue.h"

#include <cerrno>

namespace kel {

FailureKind failureOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file size limit: no room for this file either
        return FailureKind::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return FailureKind::NoPermission;
    case ENAMETOOLONG:
        return FailureKind::NameTooLong;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return FailureKind::NotRegularFile;
    default:
        return FailureKind::Other;
    }
}

qint16 message_raison(FailureKind kind)
{
    // The entries follow the kinds in their order.
    return qint16(106 + int(kind));
}

QString raison_echec(const Catalogue &catalogue, FailureKind kind)
{
    return catalogue.lit_message(message_raison(kind));
}

} // namespace kel
