// SPDX-License-Identifier: GPL-3.0-or-later
#include "raw_reads.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace kelbench {

namespace {

// A line as bytes without its CR LF; -1 at the end of the file.
qint64 readLineInto(QFile &file, char *buffer, qint64 size)
{
    // readLine() stores at most size - 1 bytes and a closing zero, so with a 4096-byte buffer a
    // line over 4095 bytes arrives in pieces.
    qint64 n = file.readLine(buffer, size);
    if (n < 0)
        return -1;
    // "abc\r\n" goes from 5 to 3. An empty line gives 0, which callers must keep apart from the -1
    // at the end.
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
        --n;
    return n;
}

} // namespace

QByteArray rawLookup(const QString &folder, int n)
{
    const QByteArray marker = QByteArray::number(n);
    char line[4096];

    QFile mess(folder + QStringLiteral("/mess.txt"));
    if (!mess.open(QIODevice::ReadOnly))
        return {};
    bool found = false;
    for (qint64 len; (len = readLineInto(mess, line, sizeof line)) >= 0;) {
        if (QByteArray::fromRawData(line, len).trimmed() == marker) {
            found = true;
            break;
        }
    }
    if (!found)
        return {};

    QFile lang(folder + QStringLiteral("/lang.ini"));
    if (!lang.open(QIODevice::ReadOnly))
        return {};
    const qint64 langLen = readLineInto(lang, line, sizeof line);
    // An empty, unreadable or non-numeric first line gives 0, and then no text is read below.
    const int language = langLen > 0 ? QByteArray(line, langLen).trimmed().toInt() : 0;
    lang.close();

    qint64 len = 0;
    // The file stands just after the marker, so language 2 reads two lines and keeps the second.
    // Running out of lines gives an empty result.
    for (int i = 0; i < language && len >= 0; ++i)
        len = readLineInto(mess, line, sizeof line);
    return len > 0 ? QByteArray(line, len) : QByteArray();
}

long long lineRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    char line[4096];
    long long lines = 0;
    while (file.readLine(line, sizeof line) >= 0)
        ++lines;
    return lines;
}

long long blockRead(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    static char block[64 * 1024];
    long long total = 0;
    // Both the end of the file (0) and a read error (-1) stop the loop, and the total so far is
    // returned.
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        total += n;
    close(fd);
    return total;
}

} // namespace kelbench
