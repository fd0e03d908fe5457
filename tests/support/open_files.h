// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a folder that this process holds open.

#include <QString>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace kel::test {

// How many descriptors of this process are open on something inside
// `folder`, or on what a link inside it leads to (a device): the program
// opens its files only for the time of one lookup or one write, so between
// two events this is always 0. (The toolkit's own descriptors, fonts and
// caches, come and go by themselves: not counted.)
inline int descriptorsOpenIn(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path root = fs::weakly_canonical(folder.toStdString(), ignored);
    std::vector<fs::path> linkTargets;
    for (const auto &e : fs::directory_iterator(root, ignored))
        if (e.is_symlink(ignored))
            if (fs::path t = fs::canonical(e.path(), ignored); !t.empty())
                linkTargets.push_back(t);
    int count = 0;
    for (auto it = fs::directory_iterator("/proc/self/fd", ignored);
         it != fs::directory_iterator(); it.increment(ignored)) {
        const fs::path target = fs::read_symlink(it->path(), ignored);
        const auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (!target.empty()
            && (r == root.end()
                || std::find(linkTargets.begin(), linkTargets.end(), target) != linkTargets.end()))
            ++count;
    }
    return count;
}

} // namespace kel::test
