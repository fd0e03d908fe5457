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
#include "rules/sheetdocument.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
// Words of its old headers that would stand for nothing in the tests.
#undef near
#undef far
#endif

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

#ifdef Q_OS_WIN
// Under Wine, the Linux machine's own poppler tools (Wine starts a Linux
// program as it starts a Windows one) and the Linux name of a file for
// them; on Windows itself, neither.
inline QString wineUnixName(const QString &path)
{
    using UnixName = char *(__cdecl *)(const wchar_t *);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return QString();
    char *name = unixName(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()));
    if (!name)
        return QString();
    const QString unix = QString::fromUtf8(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unix;
}

// Runs the Linux program `tool` of /usr/bin under Wine. Wine starts a Linux
// program with its own output, not the handles it is given, and gives no
// handle to wait on: the program's output goes through the shell into a
// file, which is put in place once complete, and the file is waited for.
// nullopt when it does not come or says the program failed.
inline std::optional<QByteArray> runUnderWine(const char *tool, const QStringList &args)
{
    QTemporaryDir dir;
    const QString done = dir.filePath(QStringLiteral("out"));
    const auto quoted = [](QString text) {
        return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    };
    const QString unixDone = wineUnixName(dir.path()) + QStringLiteral("/out");
    QString script = QStringLiteral("/usr/bin/") + QLatin1String(tool);
    for (const QString &arg : args)
        script += u' ' + quoted(arg);
    script += QStringLiteral(" > %1.part && mv %1.part %1").arg(quoted(unixDone));
    QString command = QStringLiteral("Z:\\bin\\sh -c \"")
                      + QString(script).replace(u'"', QStringLiteral("\\\"")) + u'"';
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    std::wstring line = command.toStdWString();
    if (!::CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &start, &process))
        return std::nullopt;
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(done) && !deadline.hasExpired())
        QTest::qSleep(10);
    QFile result(done);
    if (!result.open(QIODevice::ReadOnly))
        return std::nullopt;
    return result.readAll();
}
#endif

// The output of one of the poppler tools, or a marker text when it cannot run.
inline QString poppler(const char *tool, QStringList args)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
#ifdef Q_OS_WIN
    if (program.isEmpty() && !wineUnixName(QStringLiteral("C:/")).isEmpty()) {
        for (QString &arg : args)
            if (QFileInfo(arg).isAbsolute() && QFileInfo::exists(arg))
                arg = wineUnixName(arg);
        if (const std::optional<QByteArray> out = runUnderWine(tool, args))
            return QString::fromUtf8(*out);
        return QStringLiteral("<%1 failed under Wine>").arg(QLatin1String(tool));
    }
#endif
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

// A text without its blanks and line breaks, which a reader puts where
// lines wrap.
inline QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The texts of the document as a reader meets them on paper, each drawn
// whole, with either list left out if asked: on each page the advantages
// come before the disadvantages beside them, so either list is in order
// with the rest of the sheet. Empty texts are left out, as nothing shows.
// The copied text has no column headings, and gives the final value only
// where it tells something.
enum class Headings { Shown, Left };
inline QStringList paperTexts(const kel::SheetDocument &d, bool advantages = true,
                              bool disadvantages = true, Headings headings = Headings::Shown)
{
    const bool shown = headings == Headings::Shown;
    QStringList t{d.title};
    if (!d.player.isEmpty())
        t << d.playerCaption << d.player;
    t << d.culture.caption << d.culture.value << d.profession.caption << d.profession.value
      << d.attributesCaption;
    if (shown)
        t << d.chosenHeading << d.modifierHeading << d.finalHeading;
    for (const kel::SheetDocument::Attribute &a : d.attributes) {
        t << a.name << a.chosen << a.modifier;
        if (shown || !a.modifier.isEmpty() || a.finalValue != a.chosen)
            t << a.finalValue;
    }
    for (const auto &[list, wanted] : {std::pair{&d.advantages, advantages},
                                       std::pair{&d.disadvantages, disadvantages}}) {
        if (!wanted)
            continue;
        t << list->caption;
        if (shown)
            t << list->costHeading;
        for (const kel::SheetDocument::Entry &e : list->entries)
            t << e.name << e.cost;
        if (list->entries.isEmpty())
            t << kel::SheetDocument::none();
    }
    t << d.pointsCaption << d.points;
    if (!d.notes.isEmpty())
        t << d.notesCaption << d.notes;
    t.removeAll(QString());
    return t;
}

// The first of `expected` that is not found, whole, after the ones before
// it in `text`, blanks aside; empty when all are.
inline QString missingInOrder(const QString &text, const QStringList &expected)
{
    const QString haystack = withoutBlanks(text);
    qsizetype from = 0;
    for (const QString &e : expected) {
        const QString needle = withoutBlanks(e);
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            return e;
        from = at + needle.size();
    }
    return {};
}

// The text of a PDF of `d` without blanks, each page after the first
// without its head: what stands before and in its number ("Page 2 of 3"),
// which may cut into a text going on from the page before. `heads` gets
// the heads; a page without its number gives the whole text in its place.
inline QString pdfTextWithoutHeads(const QString &path, const kel::SheetDocument &d,
                                   QStringList *heads = nullptr)
{
    const QStringList pages = pdfText(path).split(u'\f');
    const int count = pdfInfo(path, "Pages").toInt();
    QString all = withoutBlanks(pages.value(0));
    for (int p = 1; p < count && p < pages.size(); ++p) {
        const QString page = withoutBlanks(pages[p]);
        const QString number = withoutBlanks(d.pageNumber(p + 1, count));
        const qsizetype at = page.indexOf(number);
        if (at < 0)
            return pdfText(path);
        if (heads)
            *heads << page.left(at + number.size());
        all += page.mid(at + number.size());
    }
    return all;
}

} // namespace kel::test
