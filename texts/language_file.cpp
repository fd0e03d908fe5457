// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/language_file.h"

#include "texts/line_reader.h"

#include <QBuffer>

namespace kel {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
}

std::optional<LanguageItem> lit_element_langue(QIODevice &device)
{
    if (!device.isReadable())
        return std::nullopt;
    // Editors that save UTF-8 may put a byte-order mark in front: it is no
    // part of the item, and a file holding nothing else holds no character.
    // Skipped in the reader's own block: peeking at the device instead would
    // fill the device's buffer first and cost a second read of the file.
    LineReader reader(device);
    reader.skipPrefix(QByteArrayView(kUtf8Bom));
    LanguageItem item;
    bool started = false;  // past the leading blanks
    const bool anyLine = reader.next([&](QByteArrayView piece) {
        const qsizetype comma = piece.indexOf(',');
        const QByteArrayView part = comma < 0 ? piece : piece.first(comma);
        item.number.feed(part);
        for (char c : part) {
            if (!started && isBlank(c))
                continue;
            started = true;
            if (item.text.size() < LanguageItem::kMaxItemText)
                item.text.append(c);
        }
        return comma < 0;
    });
    if (!anyLine)
        return std::nullopt;
    while (!item.text.isEmpty() && isBlank(item.text.back()))
        item.text.chop(1);
    return item;
}

std::optional<int> numero_de(const LanguageItem &item)
{
    if (item.number.blank())
        return 0;
    if (!item.number.isNumber())
        return std::nullopt;
    return item.number.saturatedInt();
}

std::optional<int> numero_langue(const QByteArray &content)
{
    QByteArray copy = content;  // QBuffer wants a non-const array
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<LanguageItem> item = lit_element_langue(buffer);
    return item ? numero_de(*item) : std::nullopt;
}

} // namespace kel
