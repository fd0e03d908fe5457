// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Windows side of the seam decides from what the system says of
// owners and access lists, kept apart from the calls that ask it, so that
// each decision can be checked with accounts a test names: no test can make
// a file of another user's, and Wine keeps access lists without enforcing
// them. Internal to platform/ and its tests; Windows only (windows_calls.cpp).

#include <memory>

#include <windows.h>

namespace kel::system::security {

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

} // namespace kel::system::security
