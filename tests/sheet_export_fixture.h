// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the "Fiche" menu share: the program started in a
// language, a full character made through the rules, the words of a PDF as
// a reader extracts them, and a watch on the sheet that sees any write.

#include "test_flow_fixture.h"

#include "fichemenu.h"
#include "modcreat.h"
#include "start.h"
#include "sheet.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>

namespace exporttest {

using Field = kel::Sheet::Field;

// The program started over the shipped catalogue in one language, past its
// splash, its main window active.
class Started {
public:
    explicit Started(int langue) : m_folder(QByteArray::number(langue) + "\r\n")
    {
        m_program = std::make_unique<Program>(m_folder.path());
        m_program->demarre();
        m_creat = m_program->existingCreat();
        QVERIFY(m_creat);
        m_program->start()->hide();
        m_creat->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_creat));
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    Creat *creat() const { return m_creat; }
    Program &program() const { return *m_program; }
    const kel::Catalogue &catalogue() const { return m_program->catalogue(); }
    QString text(int n) const { return catalogue().lit_message(qint16(n)); }

private:
    flowtest::Folder m_folder;
    std::unique_ptr<Program> m_program;
    Creat *m_creat = nullptr;
    bool m_ready = false;
};

// Hrossvik (Courage, Constitution and Force +1), Explorateur, Courage raised
// twice, two advantages and one disadvantage: every part of the sheet filled.
inline void makeFullCharacter(Creat *creat)
{
    kel::Modcreat &rules = creat->modcreat();
    kel::Sheet &sheet = creat->sheet();
    rules.clique_option(6);
    rules.clique_option(15);
    rules.augmente_attribut(1);
    rules.augmente_attribut(1);
    sheet.write(Field::Qual, 1, QStringLiteral("Vision nocturne"));
    sheet.write(Field::Cq, 1, QStringLiteral("3"));
    rules.verifie_avantage(1);
    sheet.write(Field::Qual, 4, QString::fromUtf8("Ami fidèle"));
    sheet.write(Field::Cq, 4, QStringLiteral("2"));
    rules.verifie_avantage(4);
    sheet.write(Field::Def, 2, QStringLiteral("Peur du noir"));
    sheet.write(Field::Cd, 2, QStringLiteral("-4"));
    rules.verifie_desavantage(2);
}

// Sees every change the model announces.
class SheetWatch {
public:
    explicit SheetWatch(kel::Sheet &sheet)
        : m_texts(&sheet, &kel::Sheet::textWritten), m_options(&sheet, &kel::Sheet::optionChanged),
          m_enabled(&sheet, &kel::Sheet::enabledChanged)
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

// The names in a folder, so that a test can see nothing was left behind.
inline QStringList folderContents(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// A modal box as it was shown, closed with its OK button.
struct Box {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    QWidget *parent = nullptr;
};

// Closes every message box that comes up while it lives, noting each.
class BoxWatch : public QObject {
public:
    BoxWatch()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen << Box{box->text(), box->windowTitle(), box->icon(), int(box->buttons().size()),
                        box->textFormat(), box->parentWidget()};
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        m_timer.start();
    }
    QList<Box> seen;

private:
    QTimer m_timer;
};

} // namespace exporttest
