// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The peak resident memory of this process so far, as the kernel keeps it
// (VmHWM in /proc/self/status), in KiB; -1 when it cannot be read.
//
// Children report it themselves: the rusage a parent gets from wait4() also
// counts the parent's own pages that the child carried until its exec.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelbench {

inline long peakResidentKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

} // namespace kelbench
