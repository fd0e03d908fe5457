// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the "Fiche" menu share: the lang.ini of a language, a
// full character made through the rules, the words of a PDF as a reader
// extracts them, and a watch on the sheet that sees any write.

#include "box_answerer.h"
#include "full_character.h"
#include "program_fixture.h"

#include "windows/sheetout/fichemenu.h"
#include "rules/modcreat.h"
#include "windows/flow/start.h"
#include "rules/sheet.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

namespace kel::test {

using Field = kel::Sheet::Field;

// The full character, in the window's own model.
inline void makeFullCharacter(Creat *creat) { fillFullCharacter(creat->modcreat(), creat->sheet()); }

// The player stays in cost box cq3 with a cost typed and not yet checked:
// leaving the box would refuse "60" (over 50), so a check shows; `cost` may
// be one it accepts. Returns the box.
inline QLineEdit *typeUncheckedCostInCq3(Creat *creat, const QString &cost = QStringLiteral("60"))
{
    auto *cq3 = creat->findChild<QLineEdit *>(QStringLiteral("cq3"));
    cq3->setFocus();
    QTest::keyClicks(cq3, cost);
    return cq3;
}

// The print item prints into the PDF file `path`, with no dialog.
inline void printIntoFile(Creat *creat, const QString &path)
{
    creat->ficheMenu().setPrinterChooser([path](QWidget &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

// Sees every change the model announces.
class SheetWatch {
public:
    explicit SheetWatch(kel::Sheet &sheet)
        : m_texts(&sheet, &kel::Sheet::textChanged),
          m_options(&sheet, &kel::Sheet::optionSelectionChanged),
          m_enabled(&sheet, &kel::Sheet::optionEnabledChanged)
    {
    }
    int changes() const { return int(m_texts.size() + m_options.size() + m_enabled.size()); }

private:
    QSignalSpy m_texts, m_options, m_enabled;
};

// Every text and selection of the sheet.
inline QStringList sheetState(kel::Sheet &sheet)
{
    QStringList s;
    for (Field f : {Field::Vc, Field::Mod, Field::Vf, Field::Qual, Field::Cq, Field::Def, Field::Cd,
                    Field::PointsDispo})
        for (int row = 1; row <= kel::Sheet::rows(f); ++row)
            s << sheet.text(f, row);
    s << QString::number(sheet.culture()) << QString::number(sheet.profession());
    return s;
}

// The words of a text, whatever blanks and line breaks stand between them.
inline QStringList words(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The output of one of the poppler tools, or a marker text when it cannot run.
inline QString poppler(const char *tool, const QStringList &args)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return QStringLiteral("<%1 is not installed (poppler-utils)>").arg(QLatin1String(tool));
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(QLatin1String(tool), QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF in the order it was drawn.
inline QString pdfText(const QString &path)
{
    return poppler("pdftotext", {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                 QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// "Pages:" and "Page size:" of a PDF, as pdfinfo gives them.
inline QString pdfInfo(const QString &path, const char *field)
{
    const QStringList lines = poppler("pdfinfo", {path}).split(u'\n');
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String(field) + u':'))
            return line.mid(int(qstrlen(field)) + 1).trimmed();
    return QStringLiteral("<no %1>").arg(QLatin1String(field));
}

inline QString clipboardText() { return QGuiApplication::clipboard()->text(); }

} // namespace kel::test
