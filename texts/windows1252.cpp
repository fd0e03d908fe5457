// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/windows1252.h"

#include <array>

namespace kel {

namespace {

// 0x80 … 0x9F; the rest of the code page is Latin-1.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The whole code page, one character for each byte, built by the compiler:
// the decoding is then one look-up per byte, on every platform alike, and
// needs no converter of the system's or the toolkit's.
constexpr std::array<char16_t, 256> codePage = [] {
    std::array<char16_t, 256> page{};
    for (int b = 0; b < 256; ++b)
        page[b] = b >= 0x80 && b < 0xA0 ? highControls[b - 0x80] : char16_t(b);
    return page;
}();

} // namespace

QString decode_windows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes)
        *out++ = codePage[static_cast<unsigned char>(c)];
    return text;
}

} // namespace kel
