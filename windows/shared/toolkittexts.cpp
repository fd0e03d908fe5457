// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/toolkittexts.h"

#include "texts/langue.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

ToolkitTexts::ToolkitTexts(QObject *parent, QString folder)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                : std::move(folder))
{
    setObjectName(QStringLiteral("toolkitTexts"));
}

void ToolkitTexts::follow(int langue)
{
    const QString code = langue == kel::Francais  ? QStringLiteral("fr")
                         : langue == kel::Allemand ? QStringLiteral("de")
                                       : QString();
    if (code == m_code)
        return;
    m_code = code;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    if (code.isEmpty())
        return;
    // qtbase holds the texts of the widgets; the file is mapped, not read.
    auto *translator = new QTranslator(this);
    translator->setObjectName(QStringLiteral("toolkitTranslator"));
    if (!translator->load(QStringLiteral("qtbase_") + code, m_folder)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_translator = translator;
}
