// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Windows side of the seam decides from what the system says of an
// entry (its kind, its owner) and the access lists it gives, kept apart
// from the calls that ask the system, so that each decision can be checked
// with what a test names: no test can make a file of another user's or a
// placeholder of a file kept in the cloud, and Wine keeps access lists
// without enforcing them. Internal to platform/ and its tests; Windows only
// (windows_calls.cpp).

#include <memory>

#include <windows.h>

#include "platform/system_calls.h"

namespace kel::system::decisions {

// The kind of an entry, from its attributes, the tag of its reparse point
// (0 when the system did not say) and whether it is on a disk at all (no
// pipe or device). A reparse point that stands for another name (a
// symbolic link, a junction) is a link, which the walk of a path reads or
// refuses; one that only keeps the data elsewhere (a file or folder of a
// cloud drive, such as a synced documents folder, a deduplicated or
// compressed file) is the file or folder itself; one whose tag is not known
// is taken for a link, which the walk then reads or refuses; any other (a
// socket, an app's alias) is something the program does not write.
Entry::Kind entryKind(DWORD attributes, DWORD reparseTag, bool onDisk);

// Whose an entry is, from its owner: the user running the program's, or
// the system's own accounts' (the administrators' group, the system),
// Windows' counterparts of root. Any other account, a group of users
// included, is neither.
struct Owner {
    bool ours = false;
    bool root = false;
};
Owner ownerKind(PSID owner, PSID user);

// A security descriptor the system allocated, freed with it.
struct DescriptorFree {
    void operator()(void *descriptor) const;
};
using Descriptor = std::unique_ptr<void, DescriptorFree>;

// What a private folder is made with: an access list of its own, not
// inherited from the folder above, that lets `user` alone in, with every
// right, and that the files and folders made inside inherit. Empty, with
// the system's error in `error`, when it cannot be made.
Descriptor privateFolderSecurity(PSID user, DWORD &error);

} // namespace kel::system::decisions
