// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading of lang.ini's first item, shared by the lookups (as a language
// number) and by the start-up step (as text); and where the user's own
// language file lies.

#include "texts/decimal_scanner.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace kel {

// The first item: the characters up to the first comma or the end of the
// first line, blanks (space, tab) around them dropped.
struct LanguageItem {
    // At most kMaxItemText bytes of the item are kept: the start-up step only
    // compares it with "1", "2" and "3", which a longer item can never equal.
    static constexpr qsizetype kMaxItemText = 256;
    QByteArray text;
    DecimalScanner number;  // the whole item, however long
};

// nullopt when the device holds no character at all or cannot be read. A
// UTF-8 byte-order mark at the start of the device is skipped.
// Takes no more than the first item, though up to one 16 KiB block of the
// device is read.
std::optional<LanguageItem> lit_element_langue(QIODevice &device);

// The item as a language number: an empty item counts as 0, an item that is
// not a decimal number is nullopt; beyond the int range it saturates, which
// changes nothing (no catalogue holds 2^31 lines after a marker).
std::optional<int> numero_de(const LanguageItem &item);

} // namespace kel
