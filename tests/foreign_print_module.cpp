// SPDX-License-Identifier: GPL-3.0-or-later
// A module that the print item must refuse: built plain, it is a library
// without the print module's entry point; built with KEL_OTHER_VERSION, it
// is a print module of another version, which makes a printer only for a
// declaration the program does not have.

#include "windows/sheetout/sheetprinter.h"

#include <QtGlobal>

#ifdef KEL_OTHER_VERSION
extern "C" Q_DECL_EXPORT kelprint::SheetPrinter *kelvandor_sheet_printer(int version,
                                                                          const QMarginsF &)
{
    if (version != kelprint::interfaceVersion + 1)
        return nullptr;
    qFatal("the program asked for a printer of a version it does not have");
}
#else
extern "C" Q_DECL_EXPORT int kelvandor_something_else() { return 1; }
#endif
