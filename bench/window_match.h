// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks that the bare window still has what the real creat has, so that
// the start-up floor stays a fair one when the real window changes.

#include <QString>

namespace kelbench {

// Empty when both windows have the same widgets by kind; otherwise what
// differs.
QString compareWithRealWindow(const QString &folder);

} // namespace kelbench
