#include "platform/file_replacement.h"

#include "platform/durable_folder.h"
#include "platform/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A temporary file's name holds at most this many characters of the file's own name, so
// that it stays within the file system's limit on a name however long the file's name is.
constexpr int kNameCharsInTemporary = 48;
constexpr QLatin1StringView kRandomAlphabet("abcdefghijklmnopqrstuvwxyz0123456789");
constexpr int kRandomChars = 6;
constexpr int kNameAttempts = 100;
const QString kTemporaryEnd = QStringLiteral(".tmp");
// As many symbolic links as the system itself follows before it gives up on a path.
constexpr int kLinkHops = 40;
constexpr qsizetype kChunkBytes = 64 * 1024;
constexpr mode_t kNewFileMode = 0666; // narrowed by the user's umask, as every program's files are
constexpr mode_t kPermissionBits = 07777;

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

// The file that the path names in the end: through every symbolic link, also one that leads
// to no file yet.
QString linkTarget(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kLinkHops; ++hop) {
        const QFileInfo link(at);
        if (!link.isSymLink())
            return at;
        at = link.symLinkTarget();
    }
    return at; // opening it says that the links run in a circle
}

QString temporaryNameStart(const QString& target)
{
    return u'.' + QFileInfo(target).fileName().left(kNameCharsInTemporary) + u'.';
}

QString randomChars()
{
    QString chars;
    for (int count = 0; count < kRandomChars; ++count)
        chars += kRandomAlphabet[QRandomGenerator::global()->bounded(int(kRandomAlphabet.size()))];
    return chars;
}

bool readAll(int descriptor, QByteArray& content)
{
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk.data(), std::size_t(chunk.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        content.append(chunk.constData(), got);
    }
}

bool writeAll(int descriptor, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), std::size_t(bytes.size()));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        bytes = bytes.sliced(put);
    }
    return true;
}

bool sameFile(int descriptor, const QByteArray& name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// A temporary file whose writer is gone: nobody holds its lock any more. One that cannot be
// opened or removed is left as it is: hidden, never read, and tried again at the next
// replacement of its file.
void removeIfAbandoned(const QString& path)
{
    const QByteArray name = nativeName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(descriptor);
}

} // namespace

FileReplacement::FileReplacement(const QString& path, OldFile old) :
    m_target(linkTarget(path)), m_folder(QFileInfo(m_target).absolutePath())
{
    openOld(old);
}

FileReplacement::~FileReplacement()
{
    // A temporary file that cannot be removed is left as a crash would leave it: hidden,
    // never read, and removed by the next replacement of its file.
    if (!m_temporary.isEmpty())
        ::unlink(nativeName(m_temporary).constData());
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// Not blocking: a named pipe in the file's place is refused as no plain file instead of
// waiting for a reader.
void FileReplacement::openOld(OldFile old)
{
    const int access = old == OldFile::NotRead ? O_WRONLY : O_RDWR;
    const int descriptor = ::open(nativeName(m_target).constData(), access | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT || old == OldFile::Read)
            fail(QStringLiteral("cannot open"), errno);
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        fail(QStringLiteral("cannot open"), errno);
    } else if (!S_ISREG(status.st_mode)) {
        m_failure = QStringLiteral("cannot replace (it is no plain file)");
    } else {
        m_oldExists = true;
        m_oldMode = status.st_mode & kPermissionBits;
        m_oldOwner = status.st_uid;
        m_oldGroup = status.st_gid;
        if (old != OldFile::NotRead && !readAll(descriptor, m_oldContent))
            fail(QStringLiteral("cannot read"), errno);
    }
    ::close(descriptor);
}

QString FileReplacement::temporaryPath()
{
    return makeTemporary() ? m_temporary : QString();
}

void FileReplacement::write(QByteArrayView bytes)
{
    if (m_failure)
        return;
    m_pending.append(bytes);
    if (m_pending.size() >= kChunkBytes)
        flush();
}

std::optional<QString> FileReplacement::commit()
{
    if (!flush() || !takeOldFilesPermissions())
        return m_failure;
    if (::fsync(m_descriptor) != 0) {
        fail(QStringLiteral("cannot write to the disk"), errno);
        return m_failure;
    }
    const int closed = ::close(m_descriptor);
    m_descriptor = -1;
    if (closed != 0) {
        fail(QStringLiteral("cannot write"), errno);
        return m_failure;
    }
    if (::rename(nativeName(m_temporary).constData(), nativeName(m_target).constData()) != 0) {
        fail(QStringLiteral("cannot put the new file in the place of the old one"), errno);
        return m_failure;
    }
    m_temporary.clear(); // it is the file now
    if (const std::optional<QString> problem = SyncFolder(m_folder))
        m_failure = *problem + QStringLiteral(": the file holds its new content, but a power cut may yet take it back");
    removeLeftovers();
    return m_failure;
}

bool FileReplacement::makeTemporary()
{
    if (m_failure)
        return false;
    if (m_descriptor >= 0)
        return true;
    const QString start = QDir(m_folder).filePath(temporaryNameStart(m_target));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString candidate = start + randomChars() + kTemporaryEnd;
        const QByteArray name = nativeName(candidate);
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0) {
            fail(QStringLiteral("cannot make a new file in %1").arg(QDir::toNativeSeparators(m_folder)), errno);
            return false;
        }
        // The lock tells the cleaning of another replacement that this file is alive; the
        // system drops it when the process ends. Where the file system keeps no locks, no
        // temporary file is ever taken for abandoned either. The name may have been taken
        // away between the making and the locking, by a cleaning that found it unlocked.
        ::flock(descriptor, LOCK_EX);
        if (!sameFile(descriptor, name)) {
            ::close(descriptor);
            continue;
        }
        m_descriptor = descriptor;
        m_temporary = candidate;
        return true;
    }
    fail(QStringLiteral("cannot make a new file in %1").arg(QDir::toNativeSeparators(m_folder)), EEXIST);
    return false;
}

bool FileReplacement::flush()
{
    if (!makeTemporary())
        return false;
    if (!writeAll(m_descriptor, m_pending)) {
        fail(QStringLiteral("cannot write"), errno);
        return false;
    }
    m_pending.clear();
    return true;
}

// The owner first: giving a file away clears its set-user and set-group bits, which the
// permissions then bring back. Only the superuser may give a file away; for anyone else the
// new file stays theirs, with the old one's permissions: so a user who may write a file that
// another owns, in a folder they may write, becomes its owner.
bool FileReplacement::takeOldFilesPermissions()
{
    if (!m_oldExists)
        return true;
    if (::fchown(m_descriptor, m_oldOwner, m_oldGroup) != 0 && errno != EPERM) {
        fail(QStringLiteral("cannot give the new file the old one's owner"), errno);
        return false;
    }
    if (::fchmod(m_descriptor, m_oldMode) != 0) {
        fail(QStringLiteral("cannot give the new file the old one's permissions"), errno);
        return false;
    }
    return true;
}

void FileReplacement::fail(const QString& doing, int errorNumber)
{
    if (!m_failure)
        m_failure = FailureWords(doing, errorNumber);
}

void FileReplacement::removeLeftovers() const
{
    const QString start = temporaryNameStart(m_target);
    const qsizetype length = start.size() + kRandomChars + kTemporaryEnd.size();
    const QDir folder(m_folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.size() == length && name.startsWith(start) && name.endsWith(kTemporaryEnd))
            removeIfAbandoned(folder.filePath(name));
    }
}

} // namespace platform
