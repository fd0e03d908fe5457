// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252, the encoding of the catalogue and of lang.ini, decoded by a
// table of its own. QStringDecoder would do it through ICU, whose converter
// tables and name aliases cost every start-up about a mebibyte of memory for
// 32 characters, and which a toolkit built without ICU (as for Windows) does
// not have at all.

#include <QByteArrayView>
#include <QString>

namespace kel {

// Each byte is one character: 0x80 … 0x9F as Windows-1252 assigns them (the
// five it leaves free, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, stay the C1 controls
// of the same value, as ICU has them), every other byte as in Latin-1.
QString decode_windows1252(QByteArrayView bytes);

} // namespace kel
