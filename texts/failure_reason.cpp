// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/failure_reason.h"

#include "texts/catalogue.h"
#include "texts/message_numbers.h"

namespace kel {

qint16 failureMessage(FailureKind kind)
{
    // The entries follow the kinds in their order.
    static_assert(message::otherFailure - message::noSpace == int(FailureKind::Other));
    return qint16(message::noSpace + int(kind));
}

QString failureText(const Catalogue &catalogue, FailureKind kind)
{
    return catalogue.lit_message(failureMessage(kind));
}

} // namespace kel
