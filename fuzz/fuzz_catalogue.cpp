// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue lookup over arbitrary catalogue bytes, lang.ini bytes and
// message numbers. For every input:
//
// - the result is a line of the catalogue decoded from Windows-1252, or one
//   of the two fallbacks "Message N°n" / "Mess N°n" of that very n;
// - it is exactly what a plain in-memory model of the lookup gives (split
//   into lines, first marker from the top, L-th line after it);
// - the same input gives the same result again;
// - now and then, the same bytes written as real files in a temporary
//   folder give the same result through the file path, and leave no file
//   descriptor open.
//
// Input layout: byte 0 is the length of the lang.ini content (0xFF: no
// lang.ini at all, otherwise the value modulo 32), bytes 1–2 the message
// number (little-endian, signed), then the lang.ini bytes, then the catalogue.

#include "texts/catalogue.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

struct Input {
    std::optional<QByteArray> lang;  // nullopt: no lang.ini
    qint16 n = 0;
    QByteArray catalogue;
};

Input split(const uint8_t *data, size_t size)
{
    Input in;
    if (size < 3)
        return in;
    const char *bytes = reinterpret_cast<const char *>(data);
    in.n = qint16(uint16_t(data[1]) | uint16_t(data[2]) << 8);
    size_t pos = 3;
    if (data[0] != 0xFF) {
        const size_t length = std::min<size_t>(data[0] % 32, size - pos);
        in.lang = QByteArray(bytes + pos, qsizetype(length));
        pos += length;
    }
    in.catalogue = QByteArray(bytes + pos, qsizetype(size - pos));
    return in;
}

std::optional<int> languageOf(const Input &in)
{
    return in.lang ? kel::numero_langue(*in.lang) : std::nullopt;
}

QString lookUpInMemory(const Input &in)
{
    QByteArray copy = in.catalogue;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return kel::lit_message_dans(buffer, [&in] { return languageOf(in); }, in.n);
}

QString decode1252(const QByteArray &bytes)
{
    QStringDecoder windows1252("windows-1252");
    return windows1252.decode(bytes);
}

// Lines as the catalogue defines them: ended by LF, one CR before it (or at
// the very end of the file) dropped; no line after a final LF.
QList<QByteArray> linesOf(const QByteArray &catalogue)
{
    QList<QByteArray> lines = catalogue.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// A marker: blanks (space, tab), at most one sign directly followed by
// digits, blanks; equal to n as a number, leading zeros aside.
bool isMarkerOf(const QByteArray &line, qint16 n)
{
    QByteArray t = line;
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t'))
        t.chop(1);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return false;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
    }
    while (t.size() > 1 && t.front() == '0')
        t.remove(0, 1);
    if (t == "0")
        return n == 0;
    return negative == (n < 0) && t == QByteArray::number(qAbs(int(n)));
}

QString model(const Input &in)
{
    const QString failure = QStringLiteral("Mess N\u00B0") + QString::number(in.n);
    const QList<QByteArray> lines = linesOf(in.catalogue);
    qsizetype marker = 0;
    while (marker < lines.size() && !isMarkerOf(lines[marker], in.n))
        ++marker;
    if (marker == lines.size())
        return failure;
    const std::optional<int> language = languageOf(in);
    if (!language)
        return failure;
    const qint64 at = *language <= 0 ? marker : marker + qint64(*language);
    if (at >= lines.size() || lines[at].size() > 64 * 1024)
        return failure;
    if (lines[at].isEmpty())
        return QStringLiteral("Message N\u00B0") + QString::number(in.n);
    return decode1252(lines[at]);
}

[[noreturn]] void fail(const char *what, const Input &in, const QString &got,
                       const QString &expected)
{
    std::fprintf(stderr,
                 "catalogue property broken: %s\n  n = %d, lang.ini %s (%lld bytes), "
                 "catalogue %lld bytes\n  got:      \"%s\"\n  expected: \"%s\"\n",
                 what, int(in.n), in.lang ? "present" : "absent",
                 in.lang ? (long long)in.lang->size() : 0LL, (long long)in.catalogue.size(),
                 qUtf8Printable(got.left(200)), qUtf8Printable(expected.left(200)));
    std::abort();
}

int openDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

void checkFilePath(const Input &in, const QString &expected)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return;
    // A configuration folder that never exists: no language file of the
    // user's may take the place of the one written here.
    static const bool privateConfig =
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("no-config"))));
    if (!privateConfig)
        return;
    {
        QFile mess(folder.filePath(QStringLiteral("mess.txt")));
        if (!mess.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        mess.write(in.catalogue);
    }
    const QString langPath = folder.filePath(QStringLiteral("lang.ini"));
    QFile::remove(langPath);
    if (in.lang) {
        QFile lang(langPath);
        if (!lang.open(QIODevice::WriteOnly))
            return;
        lang.write(*in.lang);
    }
    const int before = openDescriptors();
    const QString got = kel::Catalogue(folder.path()).lit_message(in.n);
    if (openDescriptors() != before)
        fail("the file path left a descriptor open", in, got, expected);
    if (got != expected)
        fail("the file path differs from the in-memory lookup", in, got, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Input in = split(data, size);
    const QString got = lookUpInMemory(in);

    const QString n = QString::number(in.n);
    bool allowed = got == QStringLiteral("Mess N\u00B0") + n
                   || got == QStringLiteral("Message N\u00B0") + n;
    if (!allowed) {
        for (const QByteArray &line : linesOf(in.catalogue))
            allowed = allowed || (!line.isEmpty() && decode1252(line) == got);
    }
    if (!allowed)
        fail("the result is neither a catalogue line nor a fallback", in, got, QString());

    const QString expected = model(in);
    if (got != expected)
        fail("the lookup differs from the model", in, got, expected);
    if (lookUpInMemory(in) != got)
        fail("the same input gave another result", in, lookUpInMemory(in), got);

    static unsigned calls = 0;
    if (calls++ % 16 == 0)
        checkFilePath(in, got);
    return 0;
}
