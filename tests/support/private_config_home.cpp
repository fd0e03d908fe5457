// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test program: from its first line on, the program runs
// with an empty configuration folder of its own, so that no language file
// of the developer's (~/.config/kelvandor/lang.ini) changes any result,
// however the test is started. Cases that write there make their own.

#include "private_config.h"

namespace {
const kel::test::PrivateConfig wholeRun;
}
