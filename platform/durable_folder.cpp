/*
 * POSIX helpers that make a folder's own changes durable by calling fsync on the folder.
 * MakeFolders and RemoveFile both end in SyncFolder on the folder they changed. Each failure is
 * turned into words for the user by FailureWords, with the errno kept from the failing call.
 */
#include "platform/durable_folder.h"

#include "platform/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kNewFolderMode = 0777; // narrowed by the user's umask, as every program's folders are

QString failed(const QString& doing, const QString& path, int errorNumber)
{
    return FailureWords(QStringLiteral("cannot %1 %2").arg(doing, QDir::toNativeSeparators(path)), errorNumber);
}

} // namespace

std::optional<QString> SyncFolder(const QString& folder)
{
    // With O_DIRECTORY, a path that names a plain file fails here instead of being synced as a
    // file.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return failed(QStringLiteral("open the folder"), folder, errno);
    // A file system that cannot sync a folder says EINVAL; it keeps its folders its own way,
    // and nothing more can be asked of it.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    // errno is kept here because close may overwrite it.
    const int errorNumber = errno;
    ::close(descriptor);
    if (!synced)
        return failed(QStringLiteral("sync the folder"), folder, errorNumber);
    return std::nullopt;
}

std::optional<QString> MakeFolders(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QStringList names = absolute.split(u'/', Qt::SkipEmptyParts);
    QString at;
    for (const QString& name : names) {
        // The first level's parent is the root: for /a/b, making /a syncs / and making /a/b syncs
        // /a.
        const QString parent = at.isEmpty() ? QStringLiteral("/") : at;
        at += u'/' + name;
        if (::mkdir(QFile::encodeName(at).constData(), kNewFolderMode) != 0) {
            // A folder that is already there needs no sync, so the loop moves on to the next
            // level.
            if (errno == EEXIST)
                continue;
            return failed(QStringLiteral("make the folder"), at, errno);
        }
        if (const std::optional<QString> problem = SyncFolder(parent))
            return problem;
    }
    return std::nullopt;
}

std::optional<QString> RemoveFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        // A missing file means nothing changed in the folder, so nothing is synced.
        if (errno == ENOENT)
            return std::nullopt;
        return failed(QStringLiteral("remove"), path, errno);
    }
    return SyncFolder(QFileInfo(path).absolutePath());
}

} // namespace platform
