#pragma once
// Reads a text device one line at a time, handing each line over in pieces of
// bounded size, so that neither a long file nor one enormous line (or binary
// garbage without any line end) makes memory grow.
//
// A line ends with LF; one CR just before the LF is part of the line end, so
// CR LF and LF alone read the same. The last line may lack its LF (one
// trailing CR is still dropped). Bytes are passed on unchanged, NUL included.
// Nothing is read from the device beyond the line end of the lines asked for
// (the device's own buffering aside).

#include <QByteArrayView>
#include <functional>

class QIODevice;

namespace kel {

class LineReader {
public:
    explicit LineReader(QIODevice &device) : m_device(device) {}

    // Receives the pieces of one line, line end removed, in order; returns
    // false when the rest of the line is not wanted (the reader then stops
    // reading, leaving the rest of the line unread).
    using Consumer = std::function<bool(QByteArrayView)>;

    // Reads the next line into `take`. Returns false when no line is left:
    // the end of the data, or a read error, before any byte of a new line.
    bool next(const Consumer &take);
    // Reads the next line and drops it.
    bool skip();

private:
    QIODevice &m_device;
};

} // namespace kel
