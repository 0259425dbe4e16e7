/*
 * Connects the bin window to the profile store and the recording. The table in force comes from
 * the file the profile store names for the current part. loadTable reads it, useTable hands it to
 * the recording and shows or hides the grid's bin column, and edits, imports and deletions from
 * the window are written back to that same file. The counts of each bin and the last bin are kept
 * here from rowRecorded and are cleared whenever a recording starts. The window is built only when
 * it is first needed, and the state kept in the meantime is pushed to it when it is first shown.
 */
#include "ui/bins/sorting_feed.h"

#include "bins/bin_table_csv.h"
#include "localisation/main_lexicons.h"
#include "platform/durable_folder.h"
#include "recording/file_error.h"
#include "recording/profile_store.h"
#include "recording/measurement_log_model.h"
#include "session/recording.h"
#include "ui/bins/bin_window.h"

#include <QDir>
#include <QFile>

namespace bins {

SortingFeed::SortingFeed(recording::ProfileStore& profiles, session::Recording& recording,
                         const localisation::MainLexicons& lexicons, QWidget* window) :
    QObject(window),
    m_profiles(profiles), m_recording(recording), m_lexicons(lexicons),
    m_window(
        [this, window] {
            // Built hidden and parented to the main window; its four requests are routed to this
            // feed, and its fixture indicator follows the recording.
            auto* bins = new BinWindow(window);
            bins->hide();
            connect(bins, &BinWindow::tableEdited, this, &SortingFeed::tableEdited);
            connect(bins, &BinWindow::importChosen, this, &SortingFeed::importTable);
            connect(bins, &BinWindow::exportChosen, this, &SortingFeed::exportTable);
            connect(bins, &BinWindow::resetRequested, this, &SortingFeed::resetCounts);
            panel::FollowFixture(bins->fixture(), m_recording);
            return bins;
        },
        [this](QWidget* bins) { emit partBuilt(bins); })
{
    // A profile change may name another file for the part, so the table is looked up again.
    connect(&m_profiles, &recording::ProfileStore::profileChanged, this, &SortingFeed::loadTable);
    // Only the start of a recording clears the counts; stopping keeps them on show.
    connect(&m_recording, &session::Recording::recordingToggled, this, [this](bool running) {
        if (running)
            resetCounts();
    });
}

// The file is read only when the part's table is another file than before.
void SortingFeed::followPart(const recording::PartInForce& part)
{
    m_part = part;
    loadTable();
}

// A part without a file has no table; a file that cannot be read leaves it without one
// too, said once for each time the part is taken up.
void SortingFeed::loadTable()
{
    // With the same path as before the file is not read again, but the table already kept is
    // handed to the recording again with the part now in force.
    const QString path = m_profiles.binTablePath(m_part.name);
    if (path == m_tablePath) {
        m_recording.setBinTable(m_table, m_part);
        return;
    }
    // The path is stored before the read, so a file that fails to load is not tried again until
    // the path changes.
    m_tablePath = path;
    std::optional<BinTable> table;
    // A missing file is not an error: the part simply has no table, and nothing is said.
    if (QFile::exists(path)) {
        try {
            table = LoadBinTable(path);
        } catch (const recording::FileError& error) {
            emit statusLine(m_lexicons.D4.GetItem(localisation::BinTableNotRead) + error.message());
        }
    }
    useTable(table);
    // A window not yet built gets the table at its first show instead.
    if (windowBuilt())
        m_window.get()->showTable(m_table);
}

void SortingFeed::useTable(const std::optional<BinTable>& table)
{
    m_table = table;
    m_recording.setBinTable(m_table, m_part);
    // The grid's bin column is shown exactly while a table is in force.
    m_recording.grid()->setBinColumnShown(m_table.has_value());
}

// The part's file follows the editor at once; a table taken away leaves no file.
void SortingFeed::tableEdited(const std::optional<BinTable>& table)
{
    // Writes to the part's current file path, never to an imported file's path; none deletes the
    // file.
    try {
        if (table)
            SaveBinTable(m_tablePath, *table);
        else if (const std::optional<QString> problem = platform::RemoveFile(m_tablePath))
            throw recording::FileError(QStringLiteral("cannot delete the bin table: %1").arg(*problem));
    } catch (const recording::FileError& error) {
        const QString line = m_lexicons.D4.GetItem(localisation::BinTableNotSaved) + error.message();
        emit statusLine(line);
        m_window.get()->showProblem(line);
    }
    // Runs even when saving failed, so the recording sorts by the edited table while the file may
    // still hold the older one.
    useTable(table);
}

void SortingFeed::importTable(const QString& path)
{
    try {
        const BinTable table = LoadBinTable(path);
        // The editor shows the imported table first; then it is saved to the part's file and put
        // in force as any edit would be. A file that cannot be read changes only the status line
        // and the window's problem.
        m_window.get()->showTable(table);
        tableEdited(table);
    } catch (const recording::FileError& error) {
        const QString line = m_lexicons.D4.GetItem(localisation::BinTableNotRead) + error.message();
        emit statusLine(line);
        m_window.get()->showProblem(line);
    }
}

void SortingFeed::exportTable(const QString& path)
{
    // With no table there is nothing to export, and nothing is said.
    if (!m_table)
        return;
    try {
        SaveBinTable(path, *m_table);
        // The message gives the path with the platform's own separators.
        emit statusLine(m_lexicons.D4.GetItem(localisation::BinTableExported) + QDir::toNativeSeparators(path));
    } catch (const recording::FileError& error) {
        const QString line = m_lexicons.D4.GetItem(localisation::BinTableNotSaved) + error.message();
        emit statusLine(line);
        m_window.get()->showProblem(line);
    }
}

void SortingFeed::resetCounts()
{
    m_counts.clear();
    m_lastBin.reset();
    refreshWindow();
}

// A hold is one value however many rows it makes: it counts once.
void SortingFeed::rowRecorded(const recording::LogRow& row)
{
    // A row that repeats a hold changes neither the counts nor the last bin shown.
    if (recording::RepeatsAHold(row.how))
        return;
    // row.numbers is dereferenced, so every recorded row must carry its numbers. An unsorted row
    // clears the last bin shown but adds to no count.
    m_lastBin = row.numbers->bin;
    if (m_lastBin)
        ++m_counts[*m_lastBin];
    refreshWindow();
}

void SortingFeed::show()
{
    BinWindow* bins = m_window.get();
    // std::exchange returns the old flag, so only the first show pushes the table; later changes
    // reach the window through loadTable and importTable.
    if (!std::exchange(m_windowShown, true))
        bins->showTable(m_table);
    showTexts();
    refreshWindow();
    bins->show();
    bins->raise();
    bins->activateWindow();
}

void SortingFeed::languageSwitched()
{
    // A window not yet built is given its texts at its first show.
    if (windowBuilt())
        showTexts();
}

void SortingFeed::showTexts()
{
    using namespace localisation;
    const TDesignedLexicon& texts = m_lexicons.D4;
    // The headings must follow BinTableModel's column order: bin, mode, low, high, secondary low,
    // secondary high.
    m_window.get()->setTexts(
        {texts.GetItem(BinsTitle),
         {texts.GetItem(BinHeading), texts.GetItem(BinModeHeading), texts.GetItem(BinLowHeading),
          texts.GetItem(BinHighHeading), texts.GetItem(BinSecondaryLowHeading), texts.GetItem(BinSecondaryHighHeading)},
         texts.GetItem(BinAuxOn),
         texts.GetItem(BinAdd),
         texts.GetItem(BinRemove),
         texts.GetItem(BinImport),
         texts.GetItem(BinExport),
         texts.GetItem(BinCountsReset),
         texts.GetItem(BinLastReading),
         texts.GetItem(NoBinTable),
         texts.GetItem(BinTableFiles),
         panel::FixtureTextsOf(m_lexicons)});
}

void SortingFeed::refreshWindow()
{
    // Counts kept while the window does not exist are shown by the refresh in show().
    if (!windowBuilt())
        return;
    BinWindow* bins = m_window.get();
    bins->showLastBin(m_lastBin);
    bins->showCounts(m_counts);
}

} // namespace bins
