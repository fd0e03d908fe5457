// SPDX-License-Identifier: GPL-3.0-or-later
#include "big_catalogue.h"

#include <QFile>

namespace kelbench {

// Builds the whole catalogue in memory, writes it as mess.txt and puts a lang.ini beside it. The
// filler entries are numbered from 40001 and the sought one comes last, so a reader going from the
// top passes all the others first. bytes stays 0 unless the whole content was written, which is
// how a caller recognises a failure.
BigCatalogue writeBigCatalogue(const QString &folder, int entries, int sought)
{
    BigCatalogue big;
    big.messPath = folder + QStringLiteral("/mess.txt");
    big.sought = sought;
    // The literal is split after \xE9 because the "a" that follows is a hexadecimal digit and
    // would be read into the escape.
    big.soughtFrench =
        QByteArray("R\xE8gle de cr\xE9" "ation num\xE9ro ") + QByteArray::number(sought);

    QByteArray content;
    content.reserve(static_cast<qsizetype>(entries) * 96);
    // Every other entry carries a number above the range of message numbers,
    // so none of them can be the marker sought, whatever its value.
    for (int i = 1; i < entries; ++i) {
        const QByteArray k = QByteArray::number(40000 + i);
        content += k + "\r\n";
        content += "Texte d'essai num\xE9ro " + k + " pour le r\xF4le\r\n";
        content += "Sample text number " + k + " of the catalogue\r\n";
        content += "Beispieltext Nummer " + k + " f\xFCr die Gr\xF6\xDF" "e\r\n";
    }
    content += QByteArray::number(sought) + "\r\n";
    content += big.soughtFrench + "\r\n";
    content += "Creation rule number " + QByteArray::number(sought) + "\r\n";
    content += "Erstellungsregel Nummer " + QByteArray::number(sought) + "\r\n";

    QFile mess(big.messPath);
    if (mess.open(QIODevice::WriteOnly) && mess.write(content) == content.size())
        big.bytes = content.size();
    mess.close();

    QFile lang(folder + QStringLiteral("/lang.ini"));
    if (lang.open(QIODevice::WriteOnly))
        lang.write("1\r\n");
    return big;
}

} // namespace kelbench
