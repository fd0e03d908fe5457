// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/catalogue.h"

#include "texts/decimal_scanner.h"
#include "texts/language_file.h"
#include "texts/line_reader.h"
#include "texts/windows1252.h"
#include "platform/regular_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>

namespace kel {

namespace {

// A text longer than this is taken for a damaged catalogue, not stored: the
// longest real text is a warning of a few hundred bytes.
constexpr qsizetype kMaxText = 64 * 1024;

QString numbered(const char *prefix, qint16 n)
{
    return QString::fromUtf8(prefix) + QString::number(n);
}

QString failure(qint16 n) { return numbered("Mess N\u00B0", n); }
QString missingText(qint16 n) { return numbered("Message N\u00B0", n); }

// Collects the bytes of a text line, up to kMaxText.
struct TextLine {
    QByteArray bytes;
    bool tooLong = false;

    void append(QByteArrayView piece)
    {
        if (tooLong)
            return;
        if (bytes.size() + piece.size() > kMaxText) {
            tooLong = true;
            bytes = QByteArray();
            return;
        }
        bytes.append(piece);
    }
};

// A line scanned for the marker of n. Its bytes are kept only while it can
// still be a marker, since the marker line itself is the text for a language
// of 0 or less, which is not known until the marker is found.
//
// One MarkerLine serves the whole scan: resetting it keeps the capacity of
// its bytes, so the many number lines of a catalogue cost no allocation each.
struct MarkerLine {
    DecimalScanner number;
    TextLine text;

    void reset()
    {
        number = DecimalScanner();
        text.bytes.truncate(0);
        text.tooLong = false;
    }

    bool take(QByteArrayView piece)
    {
        number.feed(piece);
        if (number.rejected())
            text.bytes.truncate(0);
        else
            text.append(piece);
        return true;  // the whole line is read, to reach the next one
    }
};

} // namespace

Catalogue::Catalogue(QString folder) : Catalogue(ProgramFiles::beside(folder)) {}

Catalogue::Catalogue(const ProgramFiles &files)
    : m_defaultLanguage(files.defaultLanguage),
      m_messPath(files.messPath),
      m_langPath(files.langPath),
      m_userLangPath(userfolders::languageFilePath())
{
}

QString Catalogue::lit_message(qint16 n) const
{
    RegularFile mess;  // closed by its destructor on every path
    if (mess.openRegular(messPath()) != FileOpening::Opened)
        return failure(n);
    // Nothing is cached, so each lookup would read a huge file from its
    // start: one past the limit counts as a missing catalogue instead.
    if (mess.fileSize() > kMaxCatalogueBytes)
        return failure(n);
    return lit_message_dans(mess, [this] { return numero_langue_en_vigueur(); }, n);
}

QString Catalogue::langPathInEffect() const
{
    return isPresent(m_userLangPath) ? m_userLangPath : langPath();
}

bool Catalogue::ouvre_langue(RegularFile &file) const
{
    // One stat finds the user's own file missing, the usual case.
    FileOpening opening = file.openRegular(m_userLangPath);
    if (opening == FileOpening::Missing)
        opening = file.openRegular(langPath());
    return opening == FileOpening::Opened;
}

std::optional<LanguageItem> Catalogue::element_langue_en_vigueur() const
{
    RegularFile file;  // closed by its destructor on every path
    if (!ouvre_langue(file))
        return std::nullopt;
    return lit_element_langue(file);
}

std::optional<int> Catalogue::numero_langue_en_vigueur() const
{
    const std::optional<LanguageItem> item = element_langue_en_vigueur();
    return item ? numero_de(*item) : std::nullopt;
}

std::optional<QString> Catalogue::premier_element_langue() const
{
    const std::optional<LanguageItem> item = element_langue_en_vigueur();
    return item ? std::optional<QString>(decode_windows1252(item->text)) : std::nullopt;
}

QString lit_message_dans(QIODevice &catalogue,
                         const std::function<std::optional<int>()> &langue, qint16 n)
{
    if (!catalogue.isReadable())
        return failure(n);
    LineReader lines(catalogue);

    // Only the first line from the top that reads as n counts.
    MarkerLine marker;
    for (;;) {
        marker.reset();
        if (!lines.next([&marker](QByteArrayView p) { return marker.take(p); }))
            return failure(n);
        if (marker.number.equals(n))
            break;
    }

    // The language is asked for only now, as a lookup of a number that the
    // catalogue lacks never opens lang.ini.
    const std::optional<int> language = langue();
    if (!language)
        return failure(n);

    TextLine text;
    if (*language <= 0) {
        text = marker.text;
    } else {
        for (int i = 1; i < *language; ++i) {
            if (!lines.skip())
                return failure(n);
        }
        if (!lines.next([&text](QByteArrayView p) {
                text.append(p);
                return !text.tooLong;
            }))
            return failure(n);
    }
    if (text.tooLong)
        return failure(n);
    if (text.bytes.isEmpty())
        return missingText(n);
    return decode_windows1252(text.bytes);
}

} // namespace kel
