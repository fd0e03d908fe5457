// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: kelvandor [FILE], --help, --version.

#include "texts/program_files.h"

#include <QString>
#include <functional>
#include <optional>

struct CommandLine {
    // The character file to open once started, made absolute; empty for none.
    QString file;
    // Set when the program has answered already (help, version, a wrong
    // option) and must end with this code.
    std::optional<int> exitCode;
};

// The application's name and version, for the toolkit and the command line.
void setProgramNames();

// Reads the arguments before the application exists: help and version need
// no display. The help's texts come from the program's catalogue, in the
// language in effect: `programFiles` says where it lies, asked only for the help,
// once a core application exists.
CommandLine readCommandLine(int argc, char *argv[],
                            const std::function<kel::ProgramFiles()> &programFiles);
