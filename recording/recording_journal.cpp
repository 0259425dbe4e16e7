#include "recording/recording_journal.h"

#include "platform/durable_folder.h"
#include "recording/csv_format.h"
#include "recording/file_error.h"
#include "recording/row_columns.h"
#include "recording/state_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace recording {
namespace {

QString baseNameFor(const QDateTime& start)
{
    return QStringLiteral("recording_") + start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

bool syncToDisk(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

// A file whose last name was removed, its folder deleted with it, takes every write and keeps
// none of it where anybody could read it. Windows removes no file that is open.
bool stillNamed(int handle)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    return true;
#else
    struct stat status {};
    return ::fstat(handle, &status) == 0 && status.st_nlink > 0;
#endif
}

} // namespace

QString RecordingJournal::defaultFolder()
{
    return state_file::DefaultFolder() + QStringLiteral("/journal");
}

RecordingJournal::RecordingJournal(const QString& folder, const QDateTime& start, const QStringList& tableTitles) :
    m_folder(folder), m_start(start), m_titles(Utf8ByteOrderMark + CsvLine(kJournalColumns.titles(tableTitles)))
{
    create();
}

void RecordingJournal::create()
{
    if (const std::optional<QString> problem = platform::MakeFolders(m_folder))
        throw FileError(*problem);
    const QString base = QDir(m_folder).filePath(baseNameFor(m_start));
    // A second start within the same second must not empty the first one's file.
    for (int attempt = 1; !m_file.isOpen(); ++attempt) {
        m_path = base + (attempt == 1 ? QString() : QStringLiteral("_%1").arg(attempt)) + QStringLiteral(".csv");
        m_file.setFileName(m_path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) && !QFile::exists(m_path))
            fail(QStringLiteral("cannot create"));
    }
    m_wholeBytes = 0;
    begin();
}

// The titles, unless the file holds them whole already; then the file's name reaches the
// disk with its folder, before the first row.
void RecordingJournal::begin()
{
    if (m_wholeBytes == 0)
        writeDurably(m_titles);
    if (const std::optional<QString> problem = platform::SyncFolder(m_folder))
        throw FileError(QStringLiteral("%1: %2").arg(m_path, *problem));
}

void RecordingJournal::reopen()
{
    m_file.close();
    if (!QFileInfo::exists(m_path)) {
        create();
        return;
    }
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("cannot open"));
    if (m_file.size() < m_wholeBytes) {
        m_file.close();
        create();
        return;
    }
    if (!m_file.resize(m_wholeBytes))
        fail(QStringLiteral("cannot cut back the line the failure left"));
    begin();
}

void RecordingJournal::appendRow(const LogRow& row, const LogDisplayTexts& texts)
{
    writeDurably(CsvLine(kJournalColumns.fields(row, texts)));
}

void RecordingJournal::appendEvent(const QDateTime& when, const QString& event, const PartInForce& part)
{
    writeDurably(CsvLine(kJournalColumns.eventFields(when, event, part)));
}

// Unbuffered, the file keeps no line that failed to be written, to write it later when it
// is closed, after a line that came since.
void RecordingJournal::writeDurably(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        fail(QStringLiteral("cannot write"));
    if (!syncToDisk(m_file.handle()))
        failWithSystemReason(QStringLiteral("cannot write to the disk"));
    if (!stillNamed(m_file.handle()))
        throw FileError(QStringLiteral("%1: removed while written").arg(m_path));
    m_wholeBytes += bytes.size();
}

void RecordingJournal::fail(const QString& what) const
{
    throw FileError(QStringLiteral("%1: %2 (%3)").arg(m_path, what, m_file.errorString()));
}

void RecordingJournal::failWithSystemReason(const QString& what) const
{
    throw FileError(QStringLiteral("%1: %2 (%3)").arg(m_path, what, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace recording
