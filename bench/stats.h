// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Medians of repeated runs: robust against the odd slow run on a busy machine.

#include <algorithm>
#include <vector>

namespace kelbench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace kelbench
