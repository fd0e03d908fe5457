#pragma once
// What the bad-input tests share: a program folder holding copies of the
// shipped files, the shipped catalogue read independently of the program,
// an independent recomputation of the points budget from the sheet's texts,
// a count of open file descriptors, a closer for modal boxes and a guard
// against a case that hangs.

#include "private_config.h"
#include "sheet.h"
#include "tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace badinput {

// The bytes of a regular file; nothing for anything else, which is never
// opened (a named pipe would block the test, /dev/zero fill its memory).
inline QByteArray readBytes(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What lies at `path`, for comparing before and after: where a link leads,
// then the kind of what is there or, for a regular file, its bytes.
inline QByteArray entryState(const QString &path)
{
    const QFileInfo info(path);
    QByteArray state;
    if (info.isSymLink())
        state += "link to " + QFile::encodeName(info.symLinkTarget()) + ": ";
    if (!info.exists())
        return state + "nothing";
    if (info.isDir())
        return state + "folder";
    if (!info.isFile())
        return state + "special file";
    return state + "file " + readBytes(path);
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray shippedFile(const char *name)
{
    return readBytes(QStringLiteral(KEL_RESOURCES_DIR "/") + QLatin1String(name));
}

// A program folder holding copies of the shipped mess.txt and lang.ini.
class ProgramFolder {
public:
    ProgramFolder()
    {
        m_ok = m_dir.isValid()
               && QFile::copy(QStringLiteral(KEL_RESOURCES_DIR "/mess.txt"), file("mess.txt"))
               && QFile::copy(QStringLiteral(KEL_RESOURCES_DIR "/lang.ini"), file("lang.ini"));
        // Copies keep the source's mode; the tests change the files at will.
        for (const char *name : {"mess.txt", "lang.ini"})
            QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    ~ProgramFolder()
    {
        // Give back every right a case took away, so that the folder can go.
        std::error_code ignored;
        namespace fs = std::filesystem;
        fs::permissions(m_dir.path().toStdString(), fs::perms::owner_all, ignored);
        for (const auto &e : fs::recursive_directory_iterator(m_dir.path().toStdString(), ignored))
            if (!e.is_symlink(ignored))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    bool ok() const { return m_ok && m_config.isValid(); }
    QString path() const { return m_dir.path(); }
    const kel::test::PrivateConfig &config() const { return m_config; }
    QString file(const char *name) const { return QDir(m_dir.path()).filePath(QLatin1String(name)); }
    bool write(const char *name, const QByteArray &bytes) const { return writeBytes(file(name), bytes); }
    bool remove(const char *name) const { return QFile::remove(file(name)); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    }

private:
    kel::test::PrivateConfig m_config;  // first: a program made for the folder takes it
    QTemporaryDir m_dir;
    bool m_ok = false;
};

inline QString failure(int n) { return QStringLiteral("Mess N\u00B0") + QString::number(n); }
inline QString missingText(int n) { return QStringLiteral("Message N\u00B0") + QString::number(n); }

// The shipped catalogue, read here by its plain format (a number line, then
// the French, English and German lines), not by the program's reader.
// texts(n)[0] is the marker line, [1..3] the three languages.
inline const QMap<int, QStringList> &shippedTexts()
{
    static const QMap<int, QStringList> texts = [] {
        QMap<int, QStringList> map;
        QStringDecoder windows1252("windows-1252");
        const QString all = windows1252.decode(shippedFile("mess.txt"));
        const QStringList lines = all.split(QStringLiteral("\r\n"));
        static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
        for (qsizetype i = 0; i + 3 < lines.size(); ++i) {
            if (number.match(lines[i]).hasMatch() && !map.contains(lines[i].toInt())) {
                map.insert(lines[i].toInt(), lines.mid(i, 4));
                i += 3;
            }
        }
        return map;
    }();
    return texts;
}

inline QString shipped(int n, int language)
{
    const QStringList t = shippedTexts().value(n);
    if (t.isEmpty())
        return failure(n);
    return t[qBound(0, language, 3)].isEmpty() ? missingText(n) : t[qBound(0, language, 3)];
}

// The numeric reading, done independently: blanks dropped, then the longest
// "sign, digits with one point, exponent" at the start, rounded by strtod.
inline double referenceReading(const QString &text)
{
    QString squeezed;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            break;
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            squeezed += c;
    }
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch m = number.match(squeezed);
    return m.hasMatch() ? std::strtod(m.captured().toLatin1().constData(), nullptr) : 0.0;
}

// What the points available must read after a recomputation of this sheet,
// worked out from its texts alone; NaN when the sheet's figures are not
// those of a recomputation. Non-finite results go through their text like
// any other ("inf" reads back as 0).
inline double expectedPoints(const kel::Sheet &sheet)
{
    using F = kel::Sheet::Field;
    const kel::CultureRow *culture = kel::cultureRow(sheet.culture());
    const kel::ProfessionRow *profession = kel::professionRow(sheet.profession());
    double attributes = 0;
    for (int i = 1; i <= 9; ++i)
        attributes += referenceReading(sheet.text(F::Vc, i));
    const double totalAttributs = std::nearbyint(attributes);  // a half to the even one
    double advantages = 0, disadvantages = 0;
    for (int k = 1; k <= 6; ++k)
        advantages += referenceReading(sheet.text(F::Cq, k));
    for (int k = 1; k <= 5; ++k)
        disadvantages += std::fabs(referenceReading(sheet.text(F::Cd, k)));
    const double points = 110.0 - (culture ? culture->cost : 0) - (profession ? profession->cost : 0)
                          - totalAttributs - advantages + disadvantages;
    return std::isfinite(points) ? points : 0.0;
}

// The sheet shows the result of a recomputation: the points available, and
// every final value as chosen value plus modifier. Empty text when it does,
// otherwise what differs.
inline QString sheetMismatch(const kel::Sheet &sheet)
{
    using F = kel::Sheet::Field;
    const double expected = expectedPoints(sheet);
    const QString shown = sheet.text(F::PointsDispo);
    const double read = referenceReading(shown);
    if (std::fabs(read - expected) > 1e-9 * std::max(1.0, std::fabs(expected)))
        return QStringLiteral("pointsdispo shows '%1', the sheet gives %2")
            .arg(shown.left(40)).arg(expected, 0, 'g', 17);
    if (sheet.text(F::Vc, 1).isEmpty()) {
        for (int i = 1; i <= 9; ++i)
            if (!sheet.text(F::Vf, i).isEmpty() || !sheet.text(F::Vc, i).isEmpty())
                return QStringLiteral("row %1 holds values without a chosen Courage").arg(i);
        return {};
    }
    for (int i = 1; i <= 9; ++i) {
        const double vf = referenceReading(sheet.text(F::Vc, i))
                          + referenceReading(sheet.text(F::Mod, i));
        if (sheet.text(F::Vf, i) != QString::number(vf))
            return QStringLiteral("vf%1 shows '%2', expected %3")
                .arg(i).arg(sheet.text(F::Vf, i)).arg(vf);
    }
    return {};
}

// How many descriptors of this process are open on something inside
// `folder`, or on what a link inside it leads to (a device): the program
// opens its files only for the time of one lookup or one write, so between
// two events this is always 0. (The toolkit's own descriptors, fonts and
// caches, come and go by themselves: not counted.)
inline int descriptorsOpenIn(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path root = fs::weakly_canonical(folder.toStdString(), ignored);
    std::vector<fs::path> linkTargets;
    for (const auto &e : fs::directory_iterator(root, ignored))
        if (e.is_symlink(ignored))
            if (fs::path t = fs::canonical(e.path(), ignored); !t.empty())
                linkTargets.push_back(t);
    int count = 0;
    for (auto it = fs::directory_iterator("/proc/self/fd", ignored);
         it != fs::directory_iterator(); it.increment(ignored)) {
        const fs::path target = fs::read_symlink(it->path(), ignored);
        const auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (!target.empty()
            && (r == root.end()
                || std::find(linkTargets.begin(), linkTargets.end(), target) != linkTargets.end()))
            ++count;
    }
    return count;
}

// Ends the test program with a message naming the case when it has not
// finished within `limit`: a blocking open or an endless read never comes
// back to the event loop, so nothing inside the case could time it out.
class HangGuard {
public:
    HangGuard(QString what, std::chrono::seconds limit)
        : m_what(std::move(what)), m_thread([this, limit] { watch(limit); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    void watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
            return;
        std::fprintf(stderr, "FAIL! %s: still running after %lld s, taken for a hang\n",
                     qPrintable(m_what), static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(3);
    }

    QString m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;  // last: it starts once the rest is set up
};

// Clicks OK on every modal message box as soon as it is shown, and keeps the
// texts seen, for as long as it lives.
class BoxCloser : public QObject {
public:
    BoxCloser()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            if (onBox)
                onBox(box);
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        m_poll.start();
    }
    QStringList texts;
    std::function<void(QMessageBox *)> onBox;

private:
    QTimer m_poll;
};

} // namespace badinput
