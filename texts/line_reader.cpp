#include "line_reader.h"

#include <QIODevice>

namespace kel {

namespace {
// Large enough that a long line costs few calls, small enough for the stack.
constexpr qint64 kPiece = 8192;
}

bool LineReader::next(const Consumer &take)
{
    char buffer[kPiece + 1];  // readLine() adds a terminating NUL
    bool anyByte = false;
    // A CR at the end of a piece is held back until the next piece shows
    // whether it is the CR of the line end.
    bool heldCr = false;
    for (;;) {
        const qint64 got = m_device.readLine(buffer, sizeof buffer);
        if (got <= 0)
            break;  // end of the data (or an error): a held CR ends the line
        anyByte = true;
        const bool ended = buffer[got - 1] == '\n';
        qint64 length = ended ? got - 1 : got;
        if (heldCr) {
            heldCr = false;
            if (!(ended && length == 0) && !take(QByteArrayView("\r", 1)))
                return true;
        }
        if (length > 0 && buffer[length - 1] == '\r') {
            --length;
            heldCr = !ended;
        }
        if (!take(QByteArrayView(buffer, length)) || ended)
            return true;
    }
    return anyByte;
}

bool LineReader::skip()
{
    return next([](QByteArrayView) { return true; });
}

} // namespace kel
