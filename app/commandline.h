// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: kelvandor [FILE], --help, --help-all, --version, and
// the toolkit's own arguments (-style, -platform, -reverse, …), which go on
// to the toolkit as in every program made with it.

#include "texts/program_files.h"

#include <QString>
#include <functional>
#include <optional>

struct CommandLine {
    // The character file to open once started, made absolute; empty for none.
    QString file;
    // The font of -font, which the toolkit of this version no longer reads
    // itself; empty for none.
    QString font;
    // Set when the program has answered already (help, version, a wrong
    // argument) and must end with this code.
    std::optional<int> exitCode;
};

// The application's name and version, for the toolkit and the command line.
void setProgramNames();

// Reads the arguments before the application exists: help and version need
// no display. What it says (the help, an error) is wholly in the language
// in effect: the toolkit's texts from its translation, the program's from
// its catalogue, which `programFiles` says where to find, asked only then,
// once a core application exists. A start without a wrong argument makes
// no application and reads no translation.
CommandLine readCommandLine(int argc, char *argv[],
                            const std::function<kel::ProgramFiles()> &programFiles);

// What of the command line the program gives the toolkit itself, once the
// application exists: the font of -font.
void applyToToolkit(const CommandLine &line);
