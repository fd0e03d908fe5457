// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/failure_reason.h"

#include "texts/catalogue.h"

namespace kel {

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
