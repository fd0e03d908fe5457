// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A look at a JSON text before any document is built from it: one pass over
// the bytes that checks their spelling against RFC 8259 and their shape
// against limits. Building a document costs memory and time for every value
// it holds, whatever the file is; scanned first, a hostile file of a million
// small objects costs no more than reading its bytes once.
//
// The spelling is the strict one: a string holds no raw control character
// (a tab or a line end inside a string is escaped, "\t" and "\n"), every
// escape is one RFC 8259 names, a number has no leading zero and no plus
// sign, and nothing but white space follows the value. Beyond that, a number
// is taken only as integer digits within the range of an int, written the one
// way that number is written ("6", never "6.0", "6E0" or "-0"): a reader of
// whole numbers would otherwise read other texts as the same number.

#include <QByteArrayView>
#include <QString>

namespace kel {

// The most a text may hold for a document to be built from it. Lengths are
// counted in UTF-16 units, as the document and the boxes hold a text.
struct JsonShape {
    int depth;          // arrays and objects one inside another, the outermost included
    int values;         // values in all, arrays and objects included
    int keysPerObject;
    int keyLength;
    int stringLength;   // a string value (not a key)
};

struct JsonScan {
    enum class Fault {
        None,
        Syntax,      // not JSON as RFC 8259 spells it
        Shape,       // past a limit on depth, values, keys per object or a key's length
        Number,      // a number other than integer digits within the range of an int
        LongString,  // a string value longer than its limit
    };
    // Syntax or Shape: no document is to be built from the text.
    Fault form = Fault::None;
    // Otherwise, the first value (Number or LongString) that the document
    // built from the text would hold and its reader must not take, and where
    // it stands: keys by name, array items from 1 ("advantages[2].cost").
    Fault value = Fault::None;
    QString where;
};

// Scans `utf8`, already known to be valid UTF-8, against `shape`. Stops at
// the first fault of form; a fault of value is kept and the scan goes on.
JsonScan scanJson(QByteArrayView utf8, const JsonShape &shape);

} // namespace kel
