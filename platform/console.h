// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's side of the program: its arguments as the system gave
// them, and its answers (--help, --version, a wrong option) written where
// its standard output and error go, in UTF-8 to a file or a pipe. A Windows
// program of the GUI subsystem has no console of its own: it writes to the
// console it was started from, when there is one, in UTF-16, so that
// accents show whatever the console's code page.

#include <QString>
#include <QStringList>

namespace kel::console {

enum class Stream { Output, Error };

// Whether the program's standard output or error reaches somewhere: a
// file, a pipe or a console. Not so for a Windows program started from the
// desktop or a shortcut, which then says what it has to say in a box.
bool reaches(Stream stream);

// Writes `text` to the program's standard output or error; false when
// there is nowhere to write to (see reaches()).
bool write(Stream stream, const QString &text);

// Every argument, the program's name first, as the system gave it: on
// Windows from the UTF-16 command line, so that a file name in any script
// arrives whole whatever the code page.
QStringList arguments(int argc, char *argv[]);

} // namespace kel::console
