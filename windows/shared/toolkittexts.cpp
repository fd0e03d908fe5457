// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/toolkittexts.h"

#include "texts/langue.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <mutex>

namespace {

// The toolkit's translation file, mapped on its first lookup rather than
// when it is put in place: before the main window's first frame the toolkit
// looks up nothing of its own but the layout direction, which for French
// and German is its own, left to right. Mapping the file and the pages of
// its first lookup cost about 0.1 MiB at every start.
class DeferredTranslation final : public QTranslator {
public:
    DeferredTranslation(QString file, QObject *parent) : QTranslator(parent), m_file(std::move(file))
    {
    }

    // Never empty: its file was found, and the toolkit tells the windows
    // that their language changed only for a translation that is not.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QGuiApplication") == 0
            && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return {};
        // Lookups may come from several threads at once. A file that cannot
        // be read after all leaves the toolkit's own English, as before.
        std::call_once(m_loaded, [this] {
            [[maybe_unused]] const bool read = m_translation.load(m_file);
        });
        return m_translation.translate(context, sourceText, disambiguation, n);
    }

private:
    const QString m_file;
    mutable std::once_flag m_loaded;
    mutable QTranslator m_translation;
};

// The file QTranslator::load(name, folder) would take: the name with ".qm",
// then as it is, then shortened at each "_" or "." from the end; empty for
// none.
QString translationFile(const QString &name, const QString &folder)
{
    QString stem = QDir(folder).filePath(name);
    const int folderLength = int(stem.size() - name.size());
    for (;;) {
        for (const QString &candidate : {stem + QStringLiteral(".qm"), stem}) {
            const QFileInfo info(candidate);
            if (info.isReadable() && info.isFile())
                return candidate;
        }
        const qsizetype cut = std::max(stem.lastIndexOf(u'_'), stem.lastIndexOf(u'.'));
        if (cut < folderLength)
            return {};
        stem.truncate(cut);
    }
}

} // namespace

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
    const QString file = translationFile(QStringLiteral("qtbase_") + code, m_folder);
    if (file.isEmpty())
        return;
    auto *translator = new DeferredTranslation(file, this);
    translator->setObjectName(QStringLiteral("toolkitTranslator"));
    QCoreApplication::installTranslator(translator);
    m_translator = translator;
}
