// SPDX-License-Identifier: GPL-3.0-or-later
// The program's calls to the system on Windows: the one source of platform/
// that speaks to it there, beside posix_calls.cpp. Every name goes to the
// system as UTF-16 through the W functions, so that a name in any script
// reaches the file it names whatever the code page; the seam's byte names
// are UTF-8 here (encodeName). Errors are the system's own numbers
// (GetLastError).

#include "platform/console.h"
#include "platform/failure_kind.h"
#include "platform/library.h"
#include "platform/regular_file.h"
#include "platform/system_calls.h"
#include "platform/windows_decisions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <vector>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shellapi.h>
#include <winioctl.h>

namespace kel {

namespace {

// Two numbers of winerror.h that MinGW's copy lacks.
constexpr DWORD kQuotaExceeded = 1295;           // ERROR_DISK_QUOTA_EXCEEDED
constexpr DWORD kFolderNotSupported = 336;       // ERROR_DIRECTORY_NOT_SUPPORTED

} // namespace

FailureKind failureOfErrno(int error)
{
    switch (DWORD(error)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:  // a file size limit: no room for this file either
        return FailureKind::NoSpace;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FailureKind::NoPermission;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return FailureKind::NameTooLong;
    case kFolderNotSupported:
    case ERROR_BAD_DEVICE:
        return FailureKind::NotRegularFile;
    default:
        return FailureKind::Other;
    }
}

namespace system {

namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// The UTF-16 name the W functions take, with the system's separators. A
// long absolute one goes with the prefix that lifts the old limit of 260
// characters on a path, so that a name at the file system's own limit (255)
// is reached in any folder.
std::wstring wide(const QString &path)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (native.size() >= MAX_PATH - 12 && !native.startsWith(QStringLiteral("\\\\?\\"))) {
        if (native.startsWith(QStringLiteral("\\\\")))
            native = QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
        else if (native.size() > 2 && native.at(1) == u':')
            native = QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}
std::wstring wide(const QByteArray &path) { return wide(decodeName(path)); }

// Whether a name of `path` is longer than a file system of Windows keeps
// (255 characters), or the whole past what the system looks up (32767,
// with the prefix): said before the system is asked, as Wine reports such
// a name as a missing file.
bool tooLong(const QByteArray &path)
{
    const QString name = decodeName(path);
    if (name.size() > 32000)
        return true;
    for (const QStringView part : QStringView(name).split(u'/'))
        if (part.size() > 255)
            return true;
    return false;
}

int lastError() { return int(::GetLastError()); }

// What cannot even be looked up is not there; only a circle of links is
// something there that cannot be read (as on POSIX).
FileOpening openingFailure(DWORD error)
{
    return error == ERROR_CANT_RESOLVE_FILENAME ? FileOpening::Unreadable : FileOpening::Missing;
}

// The user running the program, as the system names them.
const std::vector<BYTE> &userSid()
{
    static const std::vector<BYTE> sid = [] {
        std::vector<BYTE> bytes;
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return bytes;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> info(size);
        if (size && ::GetTokenInformation(token, TokenUser, info.data(), size, &size)) {
            const PSID user = reinterpret_cast<TOKEN_USER *>(info.data())->User.Sid;
            bytes.assign(static_cast<BYTE *>(user), static_cast<BYTE *>(user) + ::GetLengthSid(user));
        }
        ::CloseHandle(token);
        return bytes;
    }();
    return sid;
}

// Whose the entry is (decisions::ownerKind); neither when the system cannot say.
decisions::Owner ownerOf(HANDLE handle)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    const std::vector<BYTE> &user = userSid();
    const decisions::Owner whose =
        decisions::ownerKind(owner, user.empty() ? nullptr : PSID(user.data()));
    ::LocalFree(descriptor);
    return whose;
}

bool ownedByUs(HANDLE handle) { return ownerOf(handle).ours; }

// Opens the entry at `path` itself, a link (a reparse point) not followed.
HANDLE openEntry(const std::wstring &path, DWORD access, DWORD share)
{
    return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The layout of a link's reparse data (ntifs.h, which is not part of the
// user-mode headers).
struct LinkData {
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteOffset;
    USHORT substituteLength;
    USHORT printOffset;
    USHORT printLength;
};
constexpr ULONG kRelativeLink = 1;  // SYMLINK_FLAG_RELATIVE

} // namespace

QByteArray encodeName(const QString &path) { return path.toUtf8(); }
QString decodeName(const QByteArray &path) { return QString::fromUtf8(path); }

} // namespace system

bool isPresent(const QString &path)
{
    if (::GetFileAttributesW(system::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    return system::openingFailure(::GetLastError()) != FileOpening::Missing;
}

namespace system {

FileOpening openRegularFile(const QString &path, FileHandle &file, qint64 &size)
{
    // Links are followed; a folder opens too (backup semantics) and is
    // refused by its kind below, like a device or a pipe, which never makes
    // the opening wait.
    const HANDLE handle =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return openingFailure(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        return FileOpening::Unreadable;
    }
    file = fileOf(handle);
    size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return FileOpening::Opened;
}

qint64 readFile(FileHandle file, char *data, qint64 maxSize)
{
    DWORD got = 0;
    const DWORD want = DWORD(qMin<qint64>(maxSize, 1 << 30));
    if (!::ReadFile(handleOf(file), data, want, &got, nullptr))
        return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    return qint64(got);
}

Entry lookAt(const QByteArray &path)
{
    const std::wstring name = wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    Entry entry;
    DWORD tag = 0;
    bool onDisk = true;
    const HANDLE handle = openEntry(name, READ_CONTROL | FILE_READ_ATTRIBUTES, kShareAll);
    if (handle != INVALID_HANDLE_VALUE) {
        const decisions::Owner whose = ownerOf(handle);
        entry.ours = whose.ours;
        entry.root = whose.root;
        onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
        FILE_ATTRIBUTE_TAG_INFO info{};
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            && ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
            tag = info.ReparseTag;
        ::CloseHandle(handle);
    }
    entry.kind = decisions::entryKind(attributes, tag, onDisk);
    return entry;
}

bool readLink(const QByteArray &link, QByteArray &target)
{
    target.clear();
    const HANDLE handle = openEntry(wide(link), FILE_READ_ATTRIBUTES, kShareAll);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    const bool read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                        DWORD(buffer.size()), &got, nullptr);
    ::CloseHandle(handle);
    if (!read || got < sizeof(LinkData))
        return false;
    const auto *data = reinterpret_cast<const LinkData *>(buffer.data());
    // A symbolic link has its flags before the names; a junction does not.
    qsizetype names = sizeof(LinkData);
    bool relative = false;
    if (data->tag == IO_REPARSE_TAG_SYMLINK) {
        ULONG flags = 0;
        if (got < sizeof(LinkData) + sizeof flags)
            return false;
        memcpy(&flags, buffer.data() + sizeof(LinkData), sizeof flags);
        relative = flags & kRelativeLink;
        names += sizeof flags;
    } else if (data->tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return false;  // another kind of reparse point: nothing the program follows
    }
    const qsizetype start = names + data->substituteOffset;
    if (start + data->substituteLength > qsizetype(got) || data->substituteLength == 0)
        return false;
    QString to = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(buffer.data() + start),
                                         data->substituteLength / sizeof(wchar_t));
    // An absolute link names its target in the system's own namespace.
    if (!relative && to.startsWith(QStringLiteral("\\??\\")))
        to = to.mid(4);
    target = encodeName(QDir::fromNativeSeparators(to));
    return true;
}

bool permissionsOf(const QByteArray &path, uint &permissions)
{
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // Windows' counterpart of the write bits is the read-only attribute.
    permissions = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    return true;
}

FileHandle createLocked(const QByteArray &path, bool &exists, int &error)
{
    if (tooLong(path)) {
        exists = false;
        error = ERROR_FILENAME_EXCED_RANGE;
        return kNoFile;
    }
    // Never over anything, a link included; shared for reading only, so that
    // no other run can remove it while it is written: that is its lock.
    const HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return kNoFile;
    }
    exists = false;
    error = 0;
    return fileOf(handle);
}

int setPermissions(FileHandle, uint permissions)
{
    // The file replaced is never read-only (that is refused before); the new
    // one takes its folder's access list, as every file made there does.
    Q_UNUSED(permissions);
    return 0;
}

int writeAll(FileHandle file, const char *data, qsizetype size)
{
    while (size > 0) {
        const DWORD chunk = DWORD(qMin<qsizetype>(size, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(handleOf(file), data, chunk, &written, nullptr))
            return lastError();
        if (written == 0)
            return ERROR_HANDLE_DISK_FULL;
        data += written;
        size -= written;
    }
    return 0;
}

int syncFile(FileHandle file) { return ::FlushFileBuffers(handleOf(file)) ? 0 : lastError(); }

int closeFile(FileHandle file) { return ::CloseHandle(handleOf(file)) ? 0 : lastError(); }

int renameFile(const QByteArray &from, const QByteArray &to)
{
    // Windows' rename refuses to go over an existing file; this call does so
    // at once, and returns only once the move is on the disk.
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastError();
}

void removeFile(const QByteArray &path) { ::DeleteFileW(wide(path).c_str()); }

void removeUnlockedFiles(const QByteArray &folder, const QByteArray &prefix, qsizetype randomLength)
{
    const QString base = decodeName(folder);
    const QString start = decodeName(prefix);
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(wide(base + u'/' + start + u'*').c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!name.startsWith(start) || name.size() != start.size() + randomLength
            || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        // Shared with no one: a run still writing it holds it, and the
        // opening fails. What is opened is removed through its own handle,
        // so it is the very file that was looked at.
        const HANDLE handle = openEntry(wide(base + u'/' + name), DELETE | READ_CONTROL, 0);
        if (handle == INVALID_HANDLE_VALUE)
            continue;
        BY_HANDLE_FILE_INFORMATION info;
        if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info)
            && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            && ownedByUs(handle)) {
            FILE_DISPOSITION_INFO remove{TRUE};
            ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
        }
        ::CloseHandle(handle);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

int makePrivateFolder(const QByteArray &path)
{
    if (tooLong(path))
        return ERROR_FILENAME_EXCED_RANGE;
    const std::vector<BYTE> &user = userSid();
    DWORD error = ERROR_INVALID_SID;
    const decisions::Descriptor descriptor =
        user.empty() ? nullptr : decisions::privateFolderSecurity(PSID(user.data()), error);
    if (!descriptor)
        return int(error);
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    return ::CreateDirectoryW(wide(path).c_str(), &attributes) ? 0 : lastError();
}

namespace decisions {

Entry::Kind entryKind(DWORD attributes, DWORD reparseTag, bool onDisk)
{
    if (!onDisk || (attributes & FILE_ATTRIBUTE_DEVICE))
        return Entry::Other;
    const Entry::Kind itself =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Entry::Folder : Entry::Regular;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return itself;
    if (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag))
        return Entry::Link;
    // The tags of the data kept elsewhere: a cloud drive's (one tag for each
    // of its sixteen kinds of placeholder), deduplication, compression of
    // the system's files, storage that moves files away and back.
    const bool cloud = (reparseTag & ~DWORD(IO_REPARSE_TAG_CLOUD_MASK)) == DWORD(IO_REPARSE_TAG_CLOUD);
    switch (reparseTag) {
    case DWORD(IO_REPARSE_TAG_DEDUP):
    case DWORD(IO_REPARSE_TAG_WOF):
    case DWORD(IO_REPARSE_TAG_HSM):
    case DWORD(IO_REPARSE_TAG_HSM2):
    case DWORD(IO_REPARSE_TAG_SIS):
        return itself;
    default:
        return cloud ? itself : Entry::Other;
    }
}

Owner ownerKind(PSID owner, PSID user)
{
    Owner whose;
    if (!owner || !::IsValidSid(owner))
        return whose;
    whose.ours = user && ::IsValidSid(user) && ::EqualSid(owner, user);
    whose.root = ::IsWellKnownSid(owner, WinBuiltinAdministratorsSid)
                 || ::IsWellKnownSid(owner, WinLocalSystemSid);
    return whose;
}

void DescriptorFree::operator()(void *descriptor) const { ::LocalFree(descriptor); }

Descriptor privateFolderSecurity(PSID user, DWORD &error)
{
    LPWSTR sidText = nullptr;
    if (!user || !::IsValidSid(user) || !::ConvertSidToStringSidW(user, &sidText)) {
        error = ERROR_INVALID_SID;
        return nullptr;
    }
    // Protected (P): nothing of the folder above comes in; one entry that
    // allows (A) the user every right on files (FA), inherited by the files
    // (OI) and folders (CI) made inside.
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + std::wstring(sidText) + L")";
    ::LocalFree(sidText);
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                &made, nullptr)) {
        error = ::GetLastError();
        return nullptr;
    }
    error = 0;
    return Descriptor(made);
}

} // namespace decisions

} // namespace system

std::optional<FailureKind> libraryFileRefusal(const QString &path)
{
    if (!QFileInfo(path).isAbsolute())
        return FailureKind::ModuleMissing;
    const HANDLE handle =
        ::CreateFileW(system::wide(path).c_str(), GENERIC_READ, system::kShareAll, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                       || error == ERROR_INVALID_NAME
                   ? FailureKind::ModuleMissing
                   : failureOfErrno(int(error));
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK
                         && ::GetFileInformationByHandle(handle, &info)
                         && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(handle);
    if (!regular)
        return FailureKind::NotRegularFile;
    return std::nullopt;
}

void *loadLibrary(const QString &path)
{
    // Only an absolute path: a bare name would be searched for along the
    // program's folder, the system's and the PATH. The libraries the module
    // needs are looked for from its own folder first, where the program's
    // lie.
    if (!QFileInfo(path).isAbsolute())
        return nullptr;
    // No box of the system's for a file that is no library: a failure here
    // is the program's to word.
    const UINT before = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library =
        ::LoadLibraryExW(system::wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ::SetErrorMode(before);
    return library;
}

QFunctionPointer librarySymbol(void *library, const char *name)
{
    return reinterpret_cast<QFunctionPointer>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void unloadLibrary(void *library) { ::FreeLibrary(static_cast<HMODULE>(library)); }

namespace console {

namespace {

// Where the stream goes: the handle the program was given (a file, a pipe,
// a console), else the console of the program it was started from, which a
// program of the GUI subsystem is not attached to by itself.
HANDLE streamHandle(Stream stream)
{
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    HANDLE handle = ::GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN)
        return handle;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr;  // ERROR_ACCESS_DENIED: attached already
    handle = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    ::SetStdHandle(which, handle);
    return handle;
}

} // namespace

bool reaches(Stream stream) { return streamHandle(stream) != nullptr; }

bool write(Stream stream, const QString &text)
{
    const HANDLE handle = streamHandle(stream);
    if (!handle)
        return false;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        // A console takes the characters themselves, whatever its code page.
        DWORD written = 0;
        return ::WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()),
                               DWORD(text.size()), &written, nullptr);
    }
    const QByteArray bytes = text.toUtf8();
    return system::writeAll(system::fileOf(handle), bytes.constData(), bytes.size()) == 0;
}

QStringList arguments(int, char *[])
{
    QStringList list;
    int count = 0;
    wchar_t **words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!words)
        return list;
    for (int i = 0; i < count; ++i)
        list << QString::fromWCharArray(words[i]);
    ::LocalFree(words);
    return list;
}

} // namespace console

} // namespace kel
