/*
 * Builds, inside a temporary folder, the files a durability test works on, then keeps a
 * byte-for-byte copy of them so the folder can be restored. The constructor writes everything
 * first and only then calls files() to fill m_made, so the copy holds every file it made. files()
 * reads each regular file below the folder into a map keyed by relative path. reset() deletes the
 * folder and writes that map back. IsLeftover judges a name by its pattern alone.
 */
#include "work_folder.h"

#include "hand_lot.h"
#include "bench_samples.h"

#include "bins/bin_table_csv.h"
#include "record/workbook_file.h"
#include "recording/bin_table_place.h"
#include "recording/profile_file.h"
#include "recording/state_file.h"
#include "store/bench_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kStartPosition = 3;

recording::PartRecord part(const QString& name)
{
    return SamplePart(name, kStartPosition);
}

// A table of one percent-mode bin spanning -percent to percent; tableWithin(2) gives -2 to 2.
bins::BinTable tableWithin(double percent)
{
    bins::BinTable table;
    table.bins = {{1, bins::RangeMode::Percent, -percent, percent, {}, {}}};
    return table;
}

// Parent folders are made first, so a nested name such as "RLC_Data/1.dat" can be written into a
// folder that is not there yet. A file that cannot be opened is skipped without any report.
void put(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

} // namespace

// m_root is declared before m_path, so the temporary folder already exists when canonicalFilePath
// resolves it; on a folder that does not exist that call returns an empty string.
WorkFolder::WorkFolder() : m_path(QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/work"))
{
    namespace profile_file = recording::profile_file;
    QDir().mkpath(m_path);
    // The profile must be created before StorePart adds parts B and C at 2 and 3.
    profile_file::CreateProfile(profilePath(), part(QStringLiteral("A")));
    profile_file::StorePart(profilePath(), 2, part(QStringLiteral("B")));
    profile_file::StorePart(profilePath(), 3, part(QStringLiteral("C")));
    // Only A and B get bin tables; C is left without one.
    bins::SaveBinTable(recording::PartBinTablePath(profilePath(), QStringLiteral("A")), tableWithin(1));
    bins::SaveBinTable(recording::PartBinTablePath(profilePath(), QStringLiteral("B")), tableWithin(2));
    recording::state_file::EnsureExists(statePath());
    recording::state_file::SaveProfilePath(statePath(), profilePath());
    recording::state_file::SaveAutoConnect(statePath(), true);

    store::SaveBenchSettings(path(QStringLiteral("bench.conf")),
                             {QString(), QStringLiteral("bench 3"), QStringLiteral("bob"), QStringLiteral("24-116")});
    recording::MeasurementLogModel log;
    FillSampleLog(log, 1);
    record::WriteWorkbook(log, 2, path(QStringLiteral("log.xlsx")));
    put(path(QStringLiteral("log.csv")), "\xEF\xBB\xBFPosition,Time\r\n1,an earlier export\r\n");
    put(path(QStringLiteral("journal.csv")), hand_lot::Journal());
    put(path(QStringLiteral("lot.json")), "{}\n");
    put(path(QStringLiteral("lot.html")), "<!DOCTYPE html><title>an earlier report</title>\n");
    put(path(QStringLiteral("lot.pdf")), "%PDF-1.4\nan earlier report\n%%EOF\n");
    m_made = files();
}

Files WorkFolder::files() const
{
    Files files;
    // Only files are listed, so an empty folder is not recorded and reset() will not bring it
    // back.
    QDirIterator found(m_path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QFile file(found.next());
        if (file.open(QIODevice::ReadOnly))
            files[QDir(m_path).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

void WorkFolder::reset() const
{
    QDir(m_path).removeRecursively();
    // put() makes each file's parent folders again.
    for (const auto& [file, content] : m_made)
        put(path(file), content);
}

bool IsLeftover(const QString& path)
{
    // Tested on the file name only: ".parts.hex1.abc123.tmp" matches, while
    // "parts.hex1.abc123.tmp" (no leading dot) and ".parts.hex1.ABC123.tmp" (capitals) do not.
    static const QRegularExpression leftover(QStringLiteral(R"(^\..+\.[a-z0-9]{6}\.tmp$)"));
    return leftover.match(QFileInfo(path).fileName()).hasMatch();
}
