// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/characterfile.h"

#include "rules/characterreplay.h"
#include "rules/jsonscan.h"
#include "rules/numbers.h"
#include "rules/tables.h"
#include "rules/warner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kel {

namespace {

using Field = Sheet::Field;
using Reason = FileRefusal::Reason;

// --- writing ---------------------------------------------------------------

// A text as a JSON string, escaped as the JSON classes escape it, and
// every other control character too (DEL and C1, which they leave raw): a
// file holds every text a box can, each control character as an escape, so
// that a raw one is always a fault of the file. A byte-order mark is
// escaped as well: the JSON classes drop one that begins a string written
// raw, which would open a name or the notes without it.
QByteArray chaine(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    qsizetype plain = 0;  // where the run of characters written as UTF-8 began
    const auto flush = [&](qsizetype upTo) {
        out += QStringView(text).sliced(plain, upTo - plain).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const char *escape = nullptr;
        switch (u) {
        case u'"': escape = "\\\""; break;
        case u'\\': escape = "\\\\"; break;
        case u'\b': escape = "\\b"; break;
        case u'\f': escape = "\\f"; break;
        case u'\n': escape = "\\n"; break;
        case u'\r': escape = "\\r"; break;
        case u'\t': escape = "\\t"; break;
        default: break;
        }
        const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f);
        if (!escape && !control && u != 0xfeff)
            continue;
        flush(i);
        plain = i + 1;
        if (escape)
            out += escape;
        else
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
    }
    flush(text.size());
    return out + '"';
}

QByteArray option(int n)
{
    return n == 0 ? QByteArray("null") : QByteArray::number(n);
}

template <std::size_t N>
QByteArray emplacements(const std::array<QString, N> &noms, const std::array<QString, N> &couts)
{
    QByteArray out = "[\n";
    for (std::size_t k = 0; k < N; ++k) {
        out += "    {\"name\": " + chaine(noms[k]) + ", \"cost\": " + chaine(couts[k]) + "}";
        out += k + 1 < N ? ",\n" : "\n";
    }
    return out + "  ]";
}

// --- reading ---------------------------------------------------------------

// Far more than any character file holds (three levels, 54 values, 8 keys in
// an object, none longer than 13 characters), so that a file wrong in one
// entry is still refused for that entry; and yet a document of this shape
// costs next to nothing to build, whatever the file.
// The longest string is the notes; each text is held to its own box after.
constexpr JsonShape characterFileShape{8, 1024, 64, 64, std::max(longestText, longestNotes)};

// The first key that stands twice in one object, if any. The JSON classes
// keep the last of two equal keys without a word; a file is refused instead.
// The text is already known to be valid JSON.
std::optional<QString> repeatedKey(QByteArrayView json)
{
    std::vector<std::optional<QSet<QString>>> pile;  // a key set per open object
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = json[i];
        if (c == '{') {
            pile.emplace_back(QSet<QString>());
        } else if (c == '[') {
            pile.emplace_back(std::nullopt);
        } else if (c == '}' || c == ']') {
            if (!pile.empty())
                pile.pop_back();
        } else if (c == '"') {
            const qsizetype debut = i;
            for (++i; i < n; ++i) {
                if (json[i] == '\\')
                    ++i;
                else if (json[i] == '"')
                    break;
            }
            const bool echappe = json.sliced(debut, i - debut).contains('\\');
            qsizetype j = i + 1;
            while (j < n && (json[j] == ' ' || json[j] == '\t' || json[j] == '\n' || json[j] == '\r'))
                ++j;
            if (j >= n || json[j] != ':' || pile.empty() || !pile.back())
                continue;
            const QByteArrayView brut = json.sliced(debut, i - debut + 1);
            QString cle;
            if (echappe)
                cle = QJsonDocument::fromJson("[" + brut.toByteArray() + "]").array().at(0).toString();
            else
                cle = QString::fromUtf8(brut.sliced(1, brut.size() - 2));
            if (pile.back()->contains(cle))
                return cle;
            pile.back()->insert(cle);
        }
    }
    return std::nullopt;
}

// A control character a file may hold only as an escape: C0 and C1 and
// DEL, but for the tab and line ends, which files have always held as they
// are.
bool isRawControl(char16_t u)
{
    if (u == u'\t' || u == u'\n' || u == u'\r')
        return false;
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

// A lone half of a surrogate pair, which is no character and which no file
// can hold as it is.
bool holdsLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

std::optional<FileRefusal> checkText(const QString &text, const QString &cle, int longest)
{
    if (text.size() > longest)
        return FileRefusal{Reason::TextTooLong, cle};
    if (holdsLoneSurrogate(text))
        return FileRefusal{Reason::ControlCharacter, cle};
    return std::nullopt;
}

// The control characters that JSON lets stand raw inside the strings of
// `json`, DEL and C1 (the scan has refused a raw C0 already): this program
// writes them as escapes, so a raw one is no file of its own.
QSet<char16_t> rawControls(QByteArrayView json)
{
    QSet<char16_t> found;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const uchar c = uchar(json[i]);
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = false;
        } else if (c < 0x80 && isRawControl(c)) {
            found.insert(c);
        } else if (c == 0xC2 && i + 1 < json.size() && isRawControl(uchar(json[i + 1]))) {
            // C1, as UTF-8 writes it.
            found.insert(char16_t(uchar(json[i + 1])));
        }
    }
    return found;
}

// The object's keys are exactly `cles`.
std::optional<FileRefusal> exactKeys(const QJsonObject &o, const QStringList &cles,
                                         const QString &ou)
{
    const QString prefixe = ou.isEmpty() ? QString() : ou + QLatin1Char('.');
    for (const QString &cle : cles)
        if (!o.contains(cle))
            return FileRefusal{Reason::BadEntry, prefixe + cle};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!cles.contains(it.key()))
            return FileRefusal{Reason::BadEntry, prefixe + it.key()};
    return std::nullopt;
}

// A whole number within the range of an int; none for anything else.
std::optional<int> entier(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double x = v.toDouble();
    if (!std::isfinite(x) || x != std::trunc(x) || std::abs(x) > 2147483647.0)
        return std::nullopt;
    return int(x);
}

// An option number: a whole number, or null where none may be chosen.
std::optional<FileRefusal> readOption(const QJsonValue &v, const QString &cle, bool nulPermis,
                                       bool (*estOption)(int), int &out)
{
    if (v.isNull() && nulPermis) {
        out = 0;
        return std::nullopt;
    }
    const std::optional<int> n = entier(v);
    if (!n)
        return FileRefusal{Reason::BadEntry, cle};
    if (!estOption(*n))
        return FileRefusal{Reason::UnknownOption, cle};
    out = *n;
    return std::nullopt;
}

bool estCulture(int n) { return cultureRow(n) != nullptr; }
bool estProfession(int n) { return professionRow(n) != nullptr; }

template <std::size_t N>
std::optional<FileRefusal> readSlots(const QJsonValue &v, const QString &cle,
                                             std::array<QString, N> &noms,
                                             std::array<QString, N> &couts)
{
    if (!v.isArray() || v.toArray().size() != qsizetype(N))
        return FileRefusal{Reason::BadEntry, cle};
    const QJsonArray a = v.toArray();
    for (std::size_t k = 0; k < N; ++k) {
        const QString ici = cle + QStringLiteral("[%1]").arg(k + 1);
        if (!a.at(qsizetype(k)).isObject())
            return FileRefusal{Reason::BadEntry, ici};
        const QJsonObject slot = a.at(qsizetype(k)).toObject();
        if (auto r = exactKeys(slot, {QStringLiteral("name"), QStringLiteral("cost")}, ici))
            return r;
        if (!slot.value(QLatin1String("name")).isString())
            return FileRefusal{Reason::BadEntry, ici + QStringLiteral(".name")};
        if (!slot.value(QLatin1String("cost")).isString())
            return FileRefusal{Reason::BadEntry, ici + QStringLiteral(".cost")};
        noms[k] = slot.value(QLatin1String("name")).toString();
        couts[k] = slot.value(QLatin1String("cost")).toString();
    }
    return std::nullopt;
}

} // namespace

CharacterRecord recordOf(const Character::Snapshot &s)
{
    CharacterRecord f;
    f.culture = s.sheet.culture;
    f.profession = s.sheet.profession;
    if (!s.sheet.vc[0].isEmpty()) {
        CharacterRecord::ChosenValues v{};
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = int(std::lround(lit_nombre(s.sheet.vc[i])));
        f.chosenValues = v;
    }
    f.qual = s.sheet.qual;
    f.cq = s.sheet.cq;
    f.def = s.sheet.def;
    f.cd = s.sheet.cd;
    f.identity = s.identity;
    return f;
}

QByteArray writeRecord(const CharacterRecord &f)
{
    QByteArray out = "{\n";
    out += "  \"format\": " + chaine(QString::fromLatin1(characterFormat)) + ",\n";
    out += "  \"version\": " + QByteArray::number(characterFormatVersion) + ",\n";
    out += "  \"culture\": " + option(f.culture) + ",\n";
    out += "  \"profession\": " + option(f.profession) + ",\n";
    out += "  \"values\": ";
    if (f.chosenValues) {
        out += "[";
        for (std::size_t i = 0; i < f.chosenValues->size(); ++i)
            out += (i ? ", " : "") + QByteArray::number((*f.chosenValues)[i]);
        out += "]";
    } else {
        out += "null";
    }
    out += ",\n";
    out += "  \"advantages\": " + emplacements(f.qual, f.cq) + ",\n";
    out += "  \"disadvantages\": " + emplacements(f.def, f.cd) + ",\n";
    out += "  \"identity\": {\n";
    out += "    \"character\": " + chaine(f.identity.characterName) + ",\n";
    out += "    \"player\": " + chaine(f.identity.playerName) + ",\n";
    out += "    \"notes\": " + chaine(f.identity.notes) + "\n";
    out += "  }\n}\n";
    return out;
}

// Runs `check` on every text of `f` with its entry and the most its box
// holds, in the file's order: the first refusal, if any.
template <class Check>
std::optional<FileRefusal> eachText(const CharacterRecord &f, Check &&check)
{
    const auto slot = [](const char *frame, std::size_t k, const char *field) {
        return QLatin1String(frame) + QStringLiteral("[%1].").arg(k + 1) + QLatin1String(field);
    };
    for (std::size_t k = 0; k < f.qual.size(); ++k) {
        if (auto r = check(f.qual[k], slot("advantages", k, "name"), longestText))
            return r;
        if (auto r = check(f.cq[k], slot("advantages", k, "cost"), longestText))
            return r;
    }
    for (std::size_t k = 0; k < f.def.size(); ++k) {
        if (auto r = check(f.def[k], slot("disadvantages", k, "name"), longestText))
            return r;
        if (auto r = check(f.cd[k], slot("disadvantages", k, "cost"), longestText))
            return r;
    }
    if (auto r = check(f.identity.characterName, QStringLiteral("identity.character"), longestText))
        return r;
    if (auto r = check(f.identity.playerName, QStringLiteral("identity.player"), longestText))
        return r;
    return check(f.identity.notes, QStringLiteral("identity.notes"), longestNotes);
}

std::optional<FileRefusal> checkTexts(const CharacterRecord &f)
{
    return eachText(f, checkText);
}

std::variant<CharacterRecord, FileRefusal> readRecord(QByteArrayView bytes)
{
    if (bytes.size() > largestCharacterFile)
        return FileRefusal{Reason::TooLarge};
    // A byte-order mark, as some editors write, is no fault.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Checked in place: a decoded copy would double what a large file costs.
    if (!bytes.isValidUtf8())
        return FileRefusal{Reason::NotUtf8};
    // Spelled and shaped as a character file can be, or no document is built.
    const JsonScan scan = scanJson(bytes, characterFileShape);
    if (scan.form == JsonScan::Fault::Syntax)
        return FileRefusal{Reason::NotJson};
    if (scan.form == JsonScan::Fault::Shape)
        return FileRefusal{Reason::OtherFormat};
    QJsonParseError erreur{};
    // The parser reads the caller's bytes where they are, without a copy.
    const QByteArray json = QByteArray::fromRawData(bytes.data(), bytes.size());
    const QJsonDocument document = QJsonDocument::fromJson(json, &erreur);
    if (erreur.error != QJsonParseError::NoError)
        return FileRefusal{Reason::NotJson};
    if (!document.isObject())
        return FileRefusal{Reason::OtherFormat};
    const QJsonObject racine = document.object();
    if (racine.value(QLatin1String("format")) != QJsonValue(QLatin1String(characterFormat)))
        return FileRefusal{Reason::OtherFormat};
    const QJsonValue version = racine.value(QLatin1String("version"));
    if (version.isDouble() && version.toDouble() > characterFormatVersion)
        return FileRefusal{Reason::NewerVersion};
    if (entier(version) != characterFormatVersion)
        return FileRefusal{Reason::BadEntry, QStringLiteral("version")};
    if (auto r = exactKeys(racine,
                              {QStringLiteral("format"), QStringLiteral("version"),
                               QStringLiteral("culture"), QStringLiteral("profession"),
                               QStringLiteral("values"), QStringLiteral("advantages"),
                               QStringLiteral("disadvantages"), QStringLiteral("identity")},
                              QString()))
        return *r;

    CharacterRecord f;
    if (auto r = readOption(racine.value(QLatin1String("culture")), QStringLiteral("culture"),
                            true, estCulture, f.culture))
        return *r;
    if (auto r = readOption(racine.value(QLatin1String("profession")),
                            QStringLiteral("profession"), true, estProfession, f.profession))
        return *r;

    const QJsonValue chosenValues = racine.value(QLatin1String("values"));
    if (!chosenValues.isNull()) {
        if (!chosenValues.isArray() || chosenValues.toArray().size() != attributeCount)
            return FileRefusal{Reason::BadEntry, QStringLiteral("values")};
        CharacterRecord::ChosenValues v{};
        for (int i = 0; i < attributeCount; ++i) {
            const std::optional<int> n = entier(chosenValues.toArray().at(i));
            if (!n)
                return FileRefusal{Reason::BadEntry, QStringLiteral("values[%1]").arg(i + 1)};
            v[std::size_t(i)] = *n;
        }
        f.chosenValues = v;
    }
    if (auto r = readSlots(racine.value(QLatin1String("advantages")),
                                  QStringLiteral("advantages"), f.qual, f.cq))
        return *r;
    if (auto r = readSlots(racine.value(QLatin1String("disadvantages")),
                                  QStringLiteral("disadvantages"), f.def, f.cd))
        return *r;

    const QJsonValue identity = racine.value(QLatin1String("identity"));
    if (!identity.isObject())
        return FileRefusal{Reason::BadEntry, QStringLiteral("identity")};
    const QJsonObject id = identity.toObject();
    if (auto r = exactKeys(id,
                              {QStringLiteral("character"), QStringLiteral("player"),
                               QStringLiteral("notes")},
                              QStringLiteral("identity")))
        return *r;
    for (const char *cle : {"character", "player", "notes"})
        if (!id.value(QLatin1String(cle)).isString())
            return FileRefusal{Reason::BadEntry, QStringLiteral("identity.") + QLatin1String(cle)};
    f.identity.characterName = id.value(QLatin1String("character")).toString();
    f.identity.playerName = id.value(QLatin1String("player")).toString();
    f.identity.notes = id.value(QLatin1String("notes")).toString();

    // Only now, with every object known to hold a few keys of its own, is
    // the text searched for a key given twice: its sets stay that small
    // whatever the file repeats. A number the JSON classes read as a whole
    // one, written otherwise ("6.0", "6E0"), is refused here too.
    if (scan.value != JsonScan::Fault::None)
        return FileRefusal{scan.value == JsonScan::Fault::Number ? Reason::BadEntry
                                                           : Reason::TextTooLong,
                     scan.where};
    if (const std::optional<QString> cle = repeatedKey(json))
        return FileRefusal{Reason::BadEntry, *cle};
    if (auto r = checkTexts(f))
        return *r;
    // A control character the file holds raw, not as an escape, is named by
    // the first text that holds it.
    if (const QSet<char16_t> raw = rawControls(json); !raw.isEmpty()) {
        const auto holdsRaw = [&raw](const QString &text, const QString &key, int) {
            for (const QChar c : text)
                if (raw.contains(c.unicode()))
                    return std::optional<FileRefusal>(FileRefusal{Reason::ControlCharacter, key});
            return std::optional<FileRefusal>();
        };
        if (auto r = eachText(f, holdsRaw))
            return *r;
        return FileRefusal{Reason::ControlCharacter};
    }
    return f;
}

std::variant<Character::Snapshot, FileRefusal> replayRecord(const CharacterRecord &f)
{
    return CharacterReplay(f).run();
}

std::variant<Character::Snapshot, FileRefusal> openRecord(QByteArrayView bytes)
{
    std::variant<CharacterRecord, FileRefusal> lu = readRecord(bytes);
    if (const FileRefusal *r = std::get_if<FileRefusal>(&lu))
        return *r;
    return replayRecord(std::get<CharacterRecord>(lu));
}

Character::Snapshot newCharacter()
{
    SilentWarner silent;
    Character c(silent);
    c.modcreat().charge();
    return c.snapshot();
}

} // namespace kel
