#include "language_file.h"

#include "catalogue.h"
#include "line_reader.h"
#include "windows1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kel {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The write bits as the owner set them. Checked as well as the usual
// access test because a privileged user passes that one: a lang.ini or a
// folder that was made read-only stays untouched whoever runs the program.
bool ownerLetsWrite(const QFileInfo &info)
{
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}
}

std::optional<LanguageItem> lit_element_langue(QIODevice &device)
{
    if (!device.isReadable())
        return std::nullopt;
    LanguageItem item;
    bool started = false;  // past the leading blanks
    const bool anyLine = LineReader(device).next([&](QByteArrayView piece) {
        const qsizetype comma = piece.indexOf(',');
        const QByteArrayView part = comma < 0 ? piece : piece.first(comma);
        item.number.feed(part);
        for (char c : part) {
            if (!started && isBlank(c))
                continue;
            started = true;
            if (item.text.size() < LanguageItem::kMaxItemText)
                item.text.append(c);
        }
        return comma < 0;
    });
    if (!anyLine)
        return std::nullopt;
    while (!item.text.isEmpty() && isBlank(item.text.back()))
        item.text.chop(1);
    return item;
}

std::optional<int> numero_de(const LanguageItem &item)
{
    if (item.number.blank())
        return 0;
    if (!item.number.isNumber())
        return std::nullopt;
    return item.number.saturatedInt();
}

std::optional<int> lit_numero_langue(const QString &path)
{
    QFile file(path);  // closed by its destructor on every path
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<LanguageItem> item = lit_element_langue(file);
    return item ? numero_de(*item) : std::nullopt;
}

std::optional<int> numero_langue(const QByteArray &content)
{
    QByteArray copy = content;  // QBuffer wants a non-const array
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<LanguageItem> item = lit_element_langue(buffer);
    return item ? numero_de(*item) : std::nullopt;
}

std::optional<QString> Catalogue::premier_element_langue() const
{
    QFile file(langPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<LanguageItem> item = lit_element_langue(file);
    if (!item)
        return std::nullopt;
    return decode_windows1252(item->text);
}

std::optional<QString> Catalogue::ecrit_langue(int langue) const
{
    const QFileInfo target(langPath());
    if (target.isDir())
        return QStringLiteral("a folder stands in the place of lang.ini");
    if (target.exists() && !ownerLetsWrite(target))
        return QStringLiteral("lang.ini is read-only");
    const QFileInfo folder(target.absolutePath());
    if (folder.isDir() && !ownerLetsWrite(folder))
        return QStringLiteral("the folder of lang.ini is read-only");

    // Written beside lang.ini and renamed over it only once complete, so a
    // failure at any point leaves the previous file as it was.
    QSaveFile file(target.filePath());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray line = QByteArray::number(langue) + "\r\n";
    if (file.write(line) != line.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString texte_erreur_langue(int langueEnVigueur, const QString &raison)
{
    // Built in rather than taken from the catalogue: the error may well come
    // with a folder in which nothing can be relied upon.
    QString sentence;
    QString reasonLabel;
    switch (langueEnVigueur) {
    case 2:
        sentence = QStringLiteral("The language choice could not be saved.");
        reasonLabel = QStringLiteral("Reason: ");
        break;
    case 3:
        sentence = QStringLiteral("Die Sprachwahl konnte nicht gespeichert werden.");
        reasonLabel = QStringLiteral("Grund: ");
        break;
    default:
        sentence = QStringLiteral("Le choix de la langue n'a pas pu \u00EAtre enregistr\u00E9.");
        reasonLabel = QStringLiteral("Raison : ");
        break;
    }
    if (raison.isEmpty())
        return sentence;
    return sentence + QLatin1Char('\n') + reasonLabel + raison;
}

} // namespace kel
