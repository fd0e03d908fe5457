// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a text device one line at a time, handing each line over in pieces of
// bounded size, so that neither a long file nor one enormous line (or binary
// garbage without any line end) makes memory grow.
//
// A line ends with LF; one CR just before the LF is part of the line end, so
// CR LF and LF alone read the same. The last line may lack its LF (one
// trailing CR is still dropped). Bytes are passed on unchanged, NUL included.
//
// The device is read in blocks of kBlock bytes into a buffer the reader owns,
// and line ends are found in the block with memchr: asking the device for one
// line at a time costs its own buffering on every line, several times what
// the bytes themselves cost on a catalogue of many short lines. So the reader
// takes up to one block beyond the last line asked for from the device; that
// suits its users, which close the device once they have their line. Memory
// stays at one block, whatever the size of the file or of a line.

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>
#include <memory>

class QIODevice;

namespace kel {

class LineReader {
public:
    // Large enough that one read serves some hundreds of catalogue lines
    // (larger blocks measured no faster). Also the largest piece handed over.
    static constexpr qsizetype kBlock = 16 * 1024;

    explicit LineReader(QIODevice &device);

    // Reads the next line into `take`, any callable bool(QByteArrayView),
    // which receives the pieces of the line, line end removed, in order (an
    // empty line may come as no piece at all). It returns false when the rest
    // of the line is not wanted: the reader then stops right after the last
    // piece taken, and a later call goes on from there.
    //
    // Returns false when no line is left: the end of the data, or a read
    // error, before any byte of a new line.
    template <typename Take>
    bool next(Take &&take);
    // Reads the next line and drops it.
    bool skip();
    // Drops `prefix` when the data not yet handed over starts with it, as
    // read in the block the reader holds (so a prefix is looked for only
    // within one block: meant for a mark at the start of the data).
    void skipPrefix(QByteArrayView prefix);

private:
    // Replaces the consumed block with the next one; false at the end of
    // the data or on a read error.
    bool refill();

    QIODevice &m_device;
    std::unique_ptr<char[]> m_block;
    qsizetype m_begin = 0;  // first byte of m_block not yet handed over
    qsizetype m_end = 0;    // end of the bytes read into m_block
};

// In the header so that the consumer is called directly, not through a
// function object: the catalogue scan calls it for every line of the file.
template <typename Take>
bool LineReader::next(Take &&take)
{
    bool anyByte = false;
    // A CR at the end of a block is held back until the next block shows
    // whether the LF of the line end follows it.
    bool heldCr = false;
    for (;;) {
        if (m_begin == m_end && !refill())
            return anyByte;  // a CR still held was the last byte: dropped
        anyByte = true;
        const char *start = m_block.get() + m_begin;
        const qsizetype available = m_end - m_begin;
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(available)));
        const qsizetype length = lf ? lf - start : available;
        if (heldCr) {
            heldCr = false;
            if (length > 0 && !take(QByteArrayView("\r", 1)))
                return true;
        }
        qsizetype kept = length;
        if (kept > 0 && start[kept - 1] == '\r') {
            --kept;
            heldCr = !lf;
        }
        if (lf) {
            m_begin += length + 1;
            if (kept > 0)
                take(QByteArrayView(start, kept));
            return true;
        }
        m_begin = m_end;
        if (kept > 0 && !take(QByteArrayView(start, kept))) {
            if (heldCr)
                --m_begin;  // the held CR was not taken: it stays unread
            return true;
        }
    }
}

} // namespace kel
