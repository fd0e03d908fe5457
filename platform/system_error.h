// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's number for the last failure of the calling thread (errno on
// POSIX, GetLastError on Windows), as failureOfErrno reads it, for code
// whose failure comes from inside the toolkit (the print engine opening its
// file); and its reset before such a call, so that a failure the system did
// not name reads as 0. Header-only: the print module, which links nothing of
// the program's, uses it too.

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace kel {

inline int lastSystemError()
{
#ifdef Q_OS_WIN
    return int(::GetLastError());
#else
    return errno;
#endif
}

inline void clearSystemError()
{
#ifdef Q_OS_WIN
    ::SetLastError(0);
#else
    errno = 0;
#endif
}

} // namespace kel
