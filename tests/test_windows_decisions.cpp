// SPDX-License-Identifier: GPL-3.0-or-later
// Owners and access lists on Windows, where the files' rules decide them:
// whose an entry is, from its owner (the user's own, the system's, anyone
// else's: a link of anyone else's is never followed), the access list a
// private folder is made with (the user alone, nothing inherited from
// above) and the one a new file takes (its folder's, inherited). No test
// can make another user's file, and Wine keeps access lists without
// enforcing them: the owners are given to the decision as accounts the
// test names, and the access lists are read back as the system stored them.

#include "platform/private_folders.h"
#include "platform/replace_file.h"
#include "platform/windows_decisions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <aclapi.h>
#include <sddl.h>

using kel::system::decisions::Descriptor;
using kel::system::decisions::Owner;

namespace {

// A user of a machine, as the system numbers them, and others beside it.
const QString user = QStringLiteral("S-1-5-21-1004336348-1177238915-682003330-1001");

struct Sid {
    explicit Sid(const QString &text)
    {
        if (!text.isEmpty())
            ::ConvertStringSidToSidW(reinterpret_cast<LPCWSTR>(text.utf16()), &sid);
    }
    ~Sid() { ::LocalFree(sid); }
    Sid(const Sid &) = delete;
    Sid &operator=(const Sid &) = delete;
    PSID sid = nullptr;
};

QString textOf(PSID sid)
{
    LPWSTR text = nullptr;
    if (!sid || !::ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("<no account>");
    const QString s = QString::fromWCharArray(text);
    ::LocalFree(text);
    return s;
}

// An access list as one line: "P" when protected from what the folder
// above holds, then each entry as (kind;inheritance;rights;account), in
// its order.
QString accessList(PSECURITY_DESCRIPTOR descriptor)
{
    if (!descriptor)
        return QStringLiteral("<no descriptor>");
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    if (!::GetSecurityDescriptorControl(descriptor, &control, &revision)
        || !::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted))
        return QStringLiteral("<unreadable>");
    if (!present)
        return QStringLiteral("<no access list>");
    if (!acl)
        return QStringLiteral("<open to everyone>");
    QString line = (control & SE_DACL_PROTECTED) ? QStringLiteral("P") : QString();
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void *ace = nullptr;
        if (!::GetAce(acl, i, &ace))
            return line + QStringLiteral("<unreadable entry>");
        const auto *header = static_cast<const ACE_HEADER *>(ace);
        QString kind = header->AceType == ACCESS_ALLOWED_ACE_TYPE  ? QStringLiteral("A")
                       : header->AceType == ACCESS_DENIED_ACE_TYPE ? QStringLiteral("D")
                                                                   : QString::number(header->AceType);
        QString inheritance;
        const struct {
            BYTE flag;
            const char *name;
        } flags[] = {{OBJECT_INHERIT_ACE, "OI"},     {CONTAINER_INHERIT_ACE, "CI"},
                     {NO_PROPAGATE_INHERIT_ACE, "NP"}, {INHERIT_ONLY_ACE, "IO"},
                     {INHERITED_ACE, "ID"}};
        for (const auto &f : flags)
            if (header->AceFlags & f.flag)
                inheritance += QLatin1String(f.name);
        // Allowed and denied entries share one layout: the rights, then the account.
        const auto *entry = static_cast<const ACCESS_ALLOWED_ACE *>(ace);
        line += QStringLiteral("(%1;%2;0x%3;%4)")
                    .arg(kind, inheritance, QString::number(entry->Mask, 16),
                         textOf(PSID(const_cast<DWORD *>(&entry->SidStart))));
    }
    return line;
}

// The access list of the file or folder at `path`, as the system keeps it.
QString storedAccessList(const QString &path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return QStringLiteral("<not read>");
    const QString line = accessList(descriptor);
    ::LocalFree(descriptor);
    return line;
}

// The user the tests run as.
QString runningUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray info(int(size), '\0');
    QString text;
    if (size && ::GetTokenInformation(token, TokenUser, info.data(), size, &size))
        text = textOf(reinterpret_cast<TOKEN_USER *>(info.data())->User.Sid);
    ::CloseHandle(token);
    return text;
}

// Whether the tests run under Wine, which names itself in its ntdll.
bool underWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Every right on a file or folder.
const QString allRights = QString::number(FILE_ALL_ACCESS, 16);

} // namespace

class TestWindowsDecisions : public QObject {
    Q_OBJECT

private slots:
    void kindOfAnEntry_data();
    void kindOfAnEntry();
    void ownerOfAnEntry_data();
    void ownerOfAnEntry();
    void privateFolderLetsTheUserAloneIn();
    void madeFolderAndNewFileKeepTheirAccessLists();
};

Q_DECLARE_METATYPE(kel::system::Entry::Kind)

void TestWindowsDecisions::kindOfAnEntry_data()
{
    using Kind = kel::system::Entry::Kind;
    QTest::addColumn<uint>("attributes");
    QTest::addColumn<uint>("tag");
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<Kind>("kind");
    constexpr uint folder = FILE_ATTRIBUTE_DIRECTORY;
    constexpr uint file = FILE_ATTRIBUTE_ARCHIVE;
    constexpr uint reparse = FILE_ATTRIBUTE_REPARSE_POINT;
    QTest::newRow("a file") << file << 0u << true << Kind::Regular;
    QTest::newRow("a read-only file") << uint(FILE_ATTRIBUTE_READONLY) << 0u << true << Kind::Regular;
    QTest::newRow("a folder") << folder << 0u << true << Kind::Folder;
    QTest::newRow("a symbolic link to a file")
        << (file | reparse) << uint(IO_REPARSE_TAG_SYMLINK) << true << Kind::Link;
    QTest::newRow("a symbolic link to a folder")
        << (folder | reparse) << uint(IO_REPARSE_TAG_SYMLINK) << true << Kind::Link;
    QTest::newRow("a junction") << (folder | reparse) << uint(IO_REPARSE_TAG_MOUNT_POINT) << true
                                << Kind::Link;
    QTest::newRow("a reparse point of a tag not known")
        << (folder | reparse) << 0u << true << Kind::Link;
    QTest::newRow("another name for a file, of a kind not read")
        << (file | reparse) << 0xA0000999u << true << Kind::Link;
    // A documents folder synced with a cloud drive, and its files, whether
    // kept on the disk or only in the cloud.
    QTest::newRow("a cloud drive's folder")
        << (folder | reparse) << uint(IO_REPARSE_TAG_CLOUD) << true << Kind::Folder;
    QTest::newRow("a cloud drive's folder, another kind")
        << (folder | reparse) << 0x9000701Au << true << Kind::Folder;
    QTest::newRow("a cloud drive's file")
        << (file | reparse) << 0x9000F01Au << true << Kind::Regular;
    QTest::newRow("a deduplicated file")
        << (file | reparse) << uint(IO_REPARSE_TAG_DEDUP) << true << Kind::Regular;
    QTest::newRow("a compressed system file")
        << (file | reparse) << uint(IO_REPARSE_TAG_WOF) << true << Kind::Regular;
    QTest::newRow("a file moved to other storage")
        << (file | reparse) << uint(IO_REPARSE_TAG_HSM) << true << Kind::Regular;
    QTest::newRow("a socket") << (file | reparse) << uint(IO_REPARSE_TAG_AF_UNIX) << true
                              << Kind::Other;
    QTest::newRow("an app's alias") << (file | reparse) << 0x8000001Bu << true << Kind::Other;
    QTest::newRow("a tag near a cloud drive's") << (file | reparse) << 0x9000001Bu << true
                                                << Kind::Other;
    QTest::newRow("a device") << uint(FILE_ATTRIBUTE_DEVICE) << 0u << true << Kind::Other;
    QTest::newRow("a pipe") << file << 0u << false << Kind::Other;
}

void TestWindowsDecisions::kindOfAnEntry()
{
    QFETCH(uint, attributes);
    QFETCH(uint, tag);
    QFETCH(bool, onDisk);
    QFETCH(kel::system::Entry::Kind, kind);
    QCOMPARE(kel::system::decisions::entryKind(attributes, tag, onDisk), kind);
}

void TestWindowsDecisions::ownerOfAnEntry_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("root");
    // The user's own links and files are followed and written; the system's
    // links (its junctions in a profile) are followed; no one else's.
    QTest::newRow("the user") << user << true << false;
    QTest::newRow("the administrators' group") << QStringLiteral("BA") << false << true;
    QTest::newRow("the system") << QStringLiteral("SY") << false << true;
    QTest::newRow("another user of the machine")
        << QStringLiteral("S-1-5-21-1004336348-1177238915-682003330-1002") << false << false;
    QTest::newRow("the same number on another machine")
        << QStringLiteral("S-1-5-21-1-2-3-1001") << false << false;
    QTest::newRow("everyone") << QStringLiteral("WD") << false << false;
    QTest::newRow("the users' group") << QStringLiteral("BU") << false << false;
    QTest::newRow("every signed-in user") << QStringLiteral("AU") << false << false;
    QTest::newRow("a service's account") << QStringLiteral("LS") << false << false;
    QTest::newRow("the guests' group") << QStringLiteral("BG") << false << false;
    QTest::newRow("no owner the system could tell") << QString() << false << false;
}

void TestWindowsDecisions::ownerOfAnEntry()
{
    QFETCH(QString, owner);
    QFETCH(bool, ours);
    QFETCH(bool, root);
    const Sid account(owner);
    QVERIFY(owner.isEmpty() || account.sid);
    const Sid running(user);
    const Owner whose = kel::system::decisions::ownerKind(account.sid, running.sid);
    QCOMPARE(whose.ours, ours);
    QCOMPARE(whose.root, root);
    // Without a user known, nothing is the user's.
    QVERIFY(!kel::system::decisions::ownerKind(account.sid, nullptr).ours);
}

void TestWindowsDecisions::privateFolderLetsTheUserAloneIn()
{
    const Sid running(user);
    DWORD error = ERROR_GEN_FAILURE;
    const Descriptor made = kel::system::decisions::privateFolderSecurity(running.sid, error);
    QVERIFY(made);
    QCOMPARE(error, DWORD(0));
    QCOMPARE(accessList(made.get()), QStringLiteral("P(A;OICI;0x%1;%2)").arg(allRights, user));

    // No user, no folder: never one open to everyone.
    QVERIFY(!kel::system::decisions::privateFolderSecurity(nullptr, error));
    QCOMPARE(error, DWORD(ERROR_INVALID_SID));
}

void TestWindowsDecisions::madeFolderAndNewFileKeepTheirAccessLists()
{
    const QString me = runningUser();
    QVERIFY(!me.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QString::fromUtf8("réglages/kelvandor"));
    QStringList created;
    kel::FailureKind cause = kel::FailureKind::Other;
    QVERIFY(kel::createFolders(folder, created, cause));
    QCOMPARE(created.size(), 2);
    const QString own = QStringLiteral("P(A;OICI;0x%1;%2)").arg(allRights, me);
    if (underWine())
        QSKIP("Wine keeps no access list of a file's own: it makes every one up from the POSIX "
              "mode (here, for any folder, the system and the user), so only Windows itself "
              "can tell what a folder or file was given; the list made is checked above");
    for (const QString &made : created)
        QCOMPARE(storedAccessList(made), own);

    // A file written there takes the folder's list, inherited: the user
    // alone, never a list of its own.
    const QString file = folder + QStringLiteral("/lang.ini");
    QVERIFY(!kel::replaceWith(file, "2\r\n"));
    QCOMPARE(storedAccessList(file), QStringLiteral("(A;ID;0x%1;%2)").arg(allRights, me));
    // Replaced again, it still does.
    QVERIFY(!kel::replaceWith(file, "3\r\n"));
    QCOMPARE(storedAccessList(file), QStringLiteral("(A;ID;0x%1;%2)").arg(allRights, me));
}

QTEST_MAIN(TestWindowsDecisions)
#include "test_windows_decisions.moc"
