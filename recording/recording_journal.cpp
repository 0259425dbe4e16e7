#include "recording/recording_journal.h"

#include "platform/durable_folder.h"
#include "recording/csv_format.h"
#include "recording/file_error.h"
#include "recording/row_columns.h"
#include "recording/state_file.h"

#include <QDir>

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

} // namespace

QString RecordingJournal::defaultFolder()
{
    return state_file::DefaultFolder() + QStringLiteral("/journal");
}

RecordingJournal::RecordingJournal(const QString& folder, const QDateTime& start, const QStringList& tableTitles)
{
    if (const std::optional<QString> problem = platform::MakeFolders(folder))
        throw FileError(*problem);
    const QString base = QDir(folder).filePath(baseNameFor(start));
    // A second start within the same second must not empty the first one's file.
    for (int attempt = 1; !m_file.isOpen(); ++attempt) {
        m_path = base + (attempt == 1 ? QString() : QStringLiteral("_%1").arg(attempt)) + QStringLiteral(".csv");
        m_file.setFileName(m_path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFile::exists(m_path))
            fail(QStringLiteral("cannot create"));
    }
    writeDurably(Utf8ByteOrderMark + CsvLine(kJournalColumns.titles(tableTitles)));
    // The new file's name reaches the disk with its folder once, before the first row.
    if (const std::optional<QString> problem = platform::SyncFolder(folder))
        throw FileError(QStringLiteral("%1: %2").arg(m_path, *problem));
}

void RecordingJournal::appendRow(const LogRow& row, const LogDisplayTexts& texts)
{
    writeDurably(CsvLine(kJournalColumns.fields(row, texts)));
}

void RecordingJournal::appendEvent(const QDateTime& when, const QString& event, const PartInForce& part)
{
    writeDurably(CsvLine(kJournalColumns.eventFields(when, event, part)));
}

void RecordingJournal::writeDurably(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size() || !m_file.flush() || !syncToDisk(m_file.handle()))
        fail(QStringLiteral("cannot write"));
}

void RecordingJournal::fail(const QString& what) const
{
    throw FileError(QStringLiteral("%1: %2 (%3)").arg(m_path, what, m_file.errorString()));
}

} // namespace recording
