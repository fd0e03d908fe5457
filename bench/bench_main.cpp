// SPDX-License-Identifier: GPL-3.0-or-later
// kelvandor-bench: measures the start-up, the catalogue lookups, a rule
// event, a large paste, the sheet written as PDF and undo, each against a floor in the
// same run, and prints one table. Every figure is a median of repeated runs.
//
//   kelvandor-bench            the full set (some 25 seconds)
//   kelvandor-bench --quick    fewer repetitions, for a first look
//   kelvandor-bench --only startup|texts|large|rule|paste|sheet|undo|files   one group of figures
//
// For profiling one lookup (e.g. under callgrind):
//   kelvandor-bench --make-large-catalogue DIR   writes the large catalogue
//   kelvandor-bench --lookup-child DIR N          one lookup of N in DIR
//   kelvandor-bench --paste-child DIR N           a paste of N characters
//   kelvandor-bench --refuse-child FILE           a character file refused
//   kelvandor-bench --open-child FILE             a character file opened

#include "big_catalogue.h"
#include "child.h"
#include "lookup_bench.h"
#include "paste_bench.h"
#include "report.h"
#include "rule_bench.h"
#include "sheet_bench.h"
#include "files_bench.h"
#include "startup_bench.h"
#include "texts_bench.h"
#include "undo_bench.h"
#include "window_match.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

// A folder with the shipped catalogue and French chosen, like a fresh
// installation.
bool prepareShippedFolder(const QTemporaryDir &dir, const QString &messPath)
{
    if (!QFile::copy(messPath, dir.filePath(QStringLiteral("mess.txt"))))
        return false;
    QFile lang(dir.filePath(QStringLiteral("lang.ini")));
    return lang.open(QIODevice::WriteOnly) && lang.write("1\r\n") == 3;
}

void progress(const char *what)
{
    std::fprintf(stderr, "measuring %s...\n", what);
}

// The offscreen platform says, on every raise() and every resize, that it
// cannot do them; such notices would bury the table.
QtMessageHandler g_defaultHandler = nullptr;

void quietPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))
        || text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--lookup-child") == 0)
        return kelbench::lookupChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--refuse-child") == 0)
        return kelbench::fileChild(QString::fromLocal8Bit(argv[2]), false);
    if (argc == 3 && std::strcmp(argv[1], "--open-child") == 0)
        return kelbench::fileChild(QString::fromLocal8Bit(argv[2]), true);
    if (argc == 3 && std::strcmp(argv[1], "--make-large-catalogue") == 0)
        return kelbench::writeLargeCatalogue(QString::fromLocal8Bit(argv[2])).bytes > 0 ? 0 : 1;

    const bool pasteChild = argc == 4 && std::strcmp(argv[1], "--paste-child") == 0;
    bool quick = false;
    QString only;  // empty: every group
    for (int i = 1; i < argc && !pasteChild; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--quick] [--only "
                         "startup|texts|large|rule|paste|sheet|undo|files]\n",
                         argv[0]);
            return 2;
        }
    }
    auto wanted = [&only](const char *group) {
        return only.isEmpty() || only == QLatin1String(group);
    };

    // Windows of this process are shown offscreen, like the children's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietPlatformNotices);
    QApplication app(argc, argv);
    if (pasteChild)
        return kelbench::pasteChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    const QString messPath = QStringLiteral(KEL_RESOURCES_DIR "/mess.txt");
    QTemporaryDir shipped;
    if (!prepareShippedFolder(shipped, messPath)) {
        std::fprintf(stderr, "cannot prepare a folder with %s\n", qPrintable(messPath));
        return 1;
    }

    std::vector<kelbench::Figure> figures;
    auto add = [&figures](std::vector<kelbench::Figure> more) {
        figures.insert(figures.end(), more.begin(), more.end());
    };

    if (wanted("startup")) {
        progress("the start-up");
        add(kelbench::measureStartup(QCoreApplication::applicationDirPath(), messPath,
                                     quick ? 5 : 31, !quick));
        const QString mismatch = kelbench::compareWithRealWindow(shipped.path());
        if (!mismatch.isEmpty())
            figures.front().note += QStringLiteral("; WARNING: the floor no longer matches: ")
                                    + mismatch;
    }
    if (wanted("texts")) {
        progress("the text lookups");
        add(kelbench::measureTextLookups(shipped.path(), quick ? 21 : 201));
        add(kelbench::measureChargeTextes(shipped.path(), quick ? 21 : 201));
    }
    if (wanted("large")) {
        progress("the large catalogue");
        add(kelbench::measureLargeCatalogue(QCoreApplication::applicationFilePath(),
                                            shipped.path(), quick ? 5 : 31));
    }
    if (wanted("rule")) {
        progress("a rule event");
        add(kelbench::measureRuleEvent(shipped.path(), quick ? 200 : 2000));
    }

    if (wanted("paste")) {
        progress("a large paste");
        add(kelbench::measureLargePaste(QCoreApplication::applicationFilePath(), shipped.path(),
                                        quick ? 3 : 7));
    }

    if (wanted("sheet")) {
        progress("the sheet as PDF and text");
        add(kelbench::measureSheetExport(shipped.path(), quick ? 5 : 31));
    }

    if (wanted("undo")) {
        progress("undo and redo");
        add(kelbench::measureUndo(shipped.path(), quick ? 51 : 501, 10000));
    }

    if (wanted("files")) {
        progress("the character's files");
        add(kelbench::measureCharacterFiles(QCoreApplication::applicationFilePath(),
                                            quick ? 5 : 31));
    }

    QTextStream(stdout) << "Kelvandor benchmark on " << kelbench::machineLine() << "\n\n";
    kelbench::printTable(figures);
    return 0;
}
