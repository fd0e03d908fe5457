// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/line_reader.h"

#include <QIODevice>

namespace kel {

LineReader::LineReader(QIODevice &device)
    : m_device(device), m_block(std::make_unique_for_overwrite<char[]>(size_t(kBlock)))
{
}

bool LineReader::refill()
{
    const qint64 got = m_device.read(m_block.get(), kBlock);
    if (got <= 0)
        return false;
    m_begin = 0;
    m_end = qsizetype(got);
    return true;
}

void LineReader::skipPrefix(QByteArrayView prefix)
{
    if (m_begin == m_end && !refill())
        return;
    // Compared within the block just filled: after a three-byte mark m_begin goes from 0 to 3, and
    // next() starts there. A block shorter than the prefix does not match, so nothing is dropped.
    if (QByteArrayView(m_block.get() + m_begin, m_end - m_begin).startsWith(prefix))
        m_begin += prefix.size();
}

bool LineReader::skip()
{
    return next([](QByteArrayView) { return true; });
}

} // namespace kel
