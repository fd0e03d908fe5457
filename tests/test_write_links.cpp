// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file through links: every link on the way to the file and a
// link at its place must be the user's own or root's, else the write is
// refused and nothing is touched; through links that pass, the file they
// lead to is replaced where the system would find it. The folders of the
// program's own files are made only inside a folder of the user's own.
//
// Each case runs twice: as the user running the tests (root on CI) and, in
// a child process that has given up root, as the user nobody; the links of
// the case are given to that user, to root or to a third user as the case
// says. Without root only the cases of the user's own links can be made.

#include "folder_state.h"

#include "platform/private_folders.h"
#include "platform/replace_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kel::FailureKind;

namespace {

// Who owns a link or a file of a case, from the writer's side.
enum class Owner { Writer, Root, Other };

constexpr uid_t nobody = 65534;
// A user of no account, for the other user when the writer is nobody.
constexpr uid_t stranger = 12345;

// The folder a case is built in, each entry given to its owner.
class Fixture {
public:
    Fixture(uid_t writer) : m_writer(writer)
    {
        // Open to the writer, who may be another user than the one that
        // built it.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    bool folder(const QString &relative, Owner owner = Owner::Writer)
    {
        return QDir().mkdir(at(relative)) && ::chmod(native(relative).constData(), 0755) == 0
            && give(relative, owner);
    }
    bool file(const QString &relative, const QByteArray &bytes, Owner owner = Owner::Writer)
    {
        QFile f(at(relative));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        f.close();
        return ::chmod(native(relative).constData(), 0644) == 0 && give(relative, owner);
    }
    bool link(const QString &relative, const QByteArray &target, Owner owner)
    {
        return ::symlink(target.constData(), native(relative).constData()) == 0
            && give(relative, owner);
    }

private:
    QByteArray native(const QString &relative) const { return QFile::encodeName(at(relative)); }
    uid_t uidOf(Owner owner) const
    {
        switch (owner) {
        case Owner::Writer: return m_writer;
        case Owner::Root: return 0;
        case Owner::Other: return m_writer == 0 ? nobody : stranger;
        }
        return m_writer;
    }
    bool give(const QString &relative, Owner owner)
    {
        const uid_t uid = uidOf(owner);
        if (uid == ::geteuid())
            return true;
        return ::lchown(native(relative).constData(), uid, gid_t(uid)) == 0;
    }

    QTemporaryDir m_dir;
    uid_t m_writer;
};

// What a case expects: the file written (by its place, links resolved), or
// the write refused for a reason with nothing touched.
struct Expected {
    QString written;
    FailureKind refusal = FailureKind::Other;
};

struct LinkCase {
    const char *name;
    bool needsOtherOwners;
    // Builds the case; the path to write, relative to the fixture.
    std::function<QString(Fixture &, bool &ok)> build;
    Expected expected;
};

// The real folder V holds v.kelvandor, the writer's.
bool common(Fixture &f)
{
    return f.folder(QStringLiteral("V")) && f.file(QStringLiteral("V/v.kelvandor"), "old\n");
}

Expected written(const char *where) { return {QString::fromUtf8(where)}; }
Expected refused(FailureKind kind) { return {QString(), kind}; }

std::vector<LinkCase> linkCases()
{
    const auto linkOnTheWay = [](Owner owner) {
        return [owner](Fixture &f, bool &ok) {
            ok = common(f) && f.link(QStringLiteral("docs"), "V", owner);
            return QStringLiteral("docs/v.kelvandor");
        };
    };
    const auto linkAtTarget = [](Owner owner) {
        return [owner](Fixture &f, bool &ok) {
            ok = common(f) && f.link(QStringLiteral("t.kelvandor"), "V/v.kelvandor", owner);
            return QStringLiteral("t.kelvandor");
        };
    };
    const FailureKind noPermission = FailureKind::NoPermission;
    return {
        {"a link on the way, another user's", true, linkOnTheWay(Owner::Other), refused(noPermission)},
        {"a link on the way, the writer's", false, linkOnTheWay(Owner::Writer), written("V/v.kelvandor")},
        {"a link on the way, root's", true, linkOnTheWay(Owner::Root), written("V/v.kelvandor")},
        {"a link two folders down, another user's", true,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.folder(QStringLiteral("A")) && f.folder(QStringLiteral("A/B"))
                 && f.link(QStringLiteral("A/B/docs"), "../../V", Owner::Other);
             return QStringLiteral("A/B/docs/v.kelvandor");
         },
         refused(noPermission)},
        {"a link on the way in a link's target", true,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.link(QStringLiteral("a"), "b", Owner::Writer)
                 && f.link(QStringLiteral("b"), "V", Owner::Other);
             return QStringLiteral("a/v.kelvandor");
         },
         refused(noPermission)},
        {"a link at the target, another user's", true, linkAtTarget(Owner::Other), refused(noPermission)},
        {"a link at the target, the writer's", false, linkAtTarget(Owner::Writer), written("V/v.kelvandor")},
        {"a link at the target, root's", true, linkAtTarget(Owner::Root), written("V/v.kelvandor")},
        {"a link at the target through another user's link", true,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.link(QStringLiteral("docs"), "V", Owner::Other)
                 && f.link(QStringLiteral("t.kelvandor"), "docs/v.kelvandor", Owner::Writer);
             return QStringLiteral("t.kelvandor");
         },
         refused(noPermission)},
        {"a link of the writer's to another user's file", true,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.file(QStringLiteral("V/o.kelvandor"), "theirs\n", Owner::Other)
                 && f.link(QStringLiteral("t.kelvandor"), "V/o.kelvandor", Owner::Writer);
             return QStringLiteral("t.kelvandor");
         },
         refused(noPermission)},
        {"'..' after a link goes up from where the link leads", false,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.folder(QStringLiteral("W")) && f.folder(QStringLiteral("W/deep"))
                 && f.link(QStringLiteral("V/up"), "../W/deep", Owner::Writer)
                 && f.file(QStringLiteral("V/x.kelvandor"), "old\n");
             return QStringLiteral("V/up/../x.kelvandor");
         },
         written("W/x.kelvandor")},
        {"a circle of links on the way", false,
         [](Fixture &f, bool &ok) {
             ok = common(f) && f.link(QStringLiteral("V/c1"), "c2", Owner::Writer)
                 && f.link(QStringLiteral("V/c2"), "c1", Owner::Writer);
             return QStringLiteral("V/c1/x.kelvandor");
         },
         refused(FailureKind::NotRegularFile)},
        {"no link: a new file", false,
         [](Fixture &f, bool &ok) {
             ok = common(f);
             return QStringLiteral("V/n.kelvandor");
         },
         written("V/n.kelvandor")},
    };
}

// The write every file of the program goes through: its place resolved,
// refused or replaced. 0 when written, else 1 + the kind of failure.
int writeThrough(const QString &path)
{
    const kel::WriteTarget target = kel::resolveWriteTarget(path);
    if (const std::optional<FailureKind> refusal = kel::refusalToReplace(target))
        return 1 + int(*refusal);
    if (const std::optional<FailureKind> failure = kel::replaceWith(target.file, "new\n"))
        return 1 + int(*failure);
    return 0;
}

// `action` as the user nobody, in a child that gives up root first, or as
// the running user; what it returns.
int runAs(bool asNobody, const std::function<int()> &action)
{
    if (!asNobody)
        return action();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
            || ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(100);
        ::_exit(action());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 101;
    return WEXITSTATUS(status);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWriteLinks : public QObject {
    Q_OBJECT
private slots:
    void everyLinkOnTheWayIsLookedAt_data();
    void everyLinkOnTheWayIsLookedAt();
    void foldersAreMadeOnlyInTheUsersOwn_data();
    void foldersAreMadeOnlyInTheUsersOwn();
};

void TestWriteLinks::everyLinkOnTheWayIsLookedAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("asNobody");
    const std::vector<LinkCase> cases = linkCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QTest::addRow("%s, as the running user", cases[i].name) << int(i) << false;
        QTest::addRow("%s, as nobody", cases[i].name) << int(i) << true;
    }
}

void TestWriteLinks::everyLinkOnTheWayIsLookedAt()
{
    QFETCH(int, index);
    QFETCH(bool, asNobody);
    const LinkCase c = linkCases()[std::size_t(index)];
    const bool root = ::geteuid() == 0;
    if (asNobody && !root)
        QSKIP("acting as another user needs root");
    if (c.needsOtherOwners && !root)
        QSKIP("giving a link to another user needs root");

    Fixture fixture(asNobody ? nobody : ::geteuid());
    QVERIFY(fixture.isValid());
    bool ok = false;
    const QString path = fixture.at(c.build(fixture, ok));
    QVERIFY2(ok, "the case could not be built");
    const QStringList before = kel::test::folderState(fixture.path());

    const int result = runAs(asNobody, [&path] { return writeThrough(path); });
    if (c.expected.written.isEmpty()) {
        QCOMPARE(result, 1 + int(c.expected.refusal));
        QCOMPARE(kel::test::folderState(fixture.path()), before);
        return;
    }
    QCOMPARE(result, 0);
    QCOMPARE(readFile(fixture.at(c.expected.written)), QByteArray("new\n"));
    // Only that file changed: every link stays as it was.
    QStringList after = kel::test::folderState(fixture.path());
    const QString changed = c.expected.written + u' ';
    const auto other = [&changed](const QString &entry) { return !entry.startsWith(changed); };
    QStringList beforeRest, afterRest;
    std::copy_if(before.begin(), before.end(), std::back_inserter(beforeRest), other);
    std::copy_if(after.begin(), after.end(), std::back_inserter(afterRest), other);
    QCOMPARE(afterRest, beforeRest);
}

void TestWriteLinks::foldersAreMadeOnlyInTheUsersOwn_data()
{
    // Who owns the folder "home" the new folders go in, and the link "way"
    // to it, if the new folders are made through one.
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("link");  // -1: no link
    QTest::addColumn<bool>("asNobody");
    const int none = -1, writer = int(Owner::Writer), root = int(Owner::Root),
              other = int(Owner::Other);
    const struct {
        const char *name;
        int home, link;
    } rows[] = {
        {"in the writer's own folder", writer, none},
        {"in another user's folder", other, none},
        {"in root's folder", root, none},
        {"through the writer's link to the writer's folder", writer, writer},
        {"through root's link to the writer's folder", writer, root},
        {"through another user's link to the writer's folder", writer, other},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, as the running user", row.name) << row.home << row.link << false;
        QTest::addRow("%s, as nobody", row.name) << row.home << row.link << true;
    }
}

// As root with another user's folders (sudo -E), a kelvandor/ of root's
// there would stand in that user's way: none is made but in the writer's own.
void TestWriteLinks::foldersAreMadeOnlyInTheUsersOwn()
{
    QFETCH(int, home);
    QFETCH(int, link);
    QFETCH(bool, asNobody);
    const bool root = ::geteuid() == 0;
    if (asNobody && !root)
        QSKIP("acting as another user needs root");
    if ((home != int(Owner::Writer) || (link >= 0 && link != int(Owner::Writer))) && !root)
        QSKIP("giving a folder or a link to another user needs root");
    const uid_t writer = asNobody ? nobody : ::geteuid();
    Fixture fixture(writer);
    QVERIFY(fixture.isValid());
    QVERIFY(fixture.folder(QStringLiteral("home"), Owner(home)));
    // Open to the writer when it is not the writer's, as /tmp is.
    QVERIFY(::chmod(QFile::encodeName(fixture.at(QStringLiteral("home"))).constData(), 01777) == 0);
    QString base = QStringLiteral("home");
    if (link >= 0) {
        QVERIFY(fixture.link(QStringLiteral("way"), "home", Owner(link)));
        base = QStringLiteral("way");
    }
    const QString folder = fixture.at(base + QStringLiteral("/state/kelvandor"));
    const QStringList before = kel::test::folderState(fixture.path());

    const int made = runAs(asNobody, [&folder] {
        QStringList created;
        kel::FailureKind cause = kel::FailureKind::Other;
        return kel::createFolders(folder, created, cause) && created.size() == 2 ? 0 : 1;
    });
    // Made exactly where the folder and every link on the way are the
    // writer's or, for links, root's.
    const bool homeOurs = home == int(Owner::Writer) || (home == int(Owner::Root) && writer == 0);
    const bool linkPasses = link != int(Owner::Other);
    if (homeOurs && linkPasses) {
        QCOMPARE(made, 0);
        struct stat seen;
        QVERIFY(::stat(QFile::encodeName(fixture.at(QStringLiteral("home/state/kelvandor"))).constData(),
                       &seen) == 0);
        QVERIFY(S_ISDIR(seen.st_mode));
        QCOMPARE(seen.st_uid, writer);
        QCOMPARE(seen.st_mode & 07777, mode_t(0700));
    } else {
        QCOMPARE(made, 1);
        QCOMPARE(kel::test::folderState(fixture.path()), before);
    }
}

QTEST_GUILESS_MAIN(TestWriteLinks)
#include "test_write_links.moc"
