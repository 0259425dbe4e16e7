/*
 * Turns the profile box's and reference box's commands into calls on the ProfileStore, then brings
 * the controls, the meter session and the recording table in line with the profile file. Any
 * FileError thrown by the store ends a command early. Profile-level failures show a message and
 * put the reason in the status log. Part-level failures go to a toolkit error over the table's
 * window. Loading a part always goes through LoadPart, which fills the reference box, sets the
 * start position, applies the part's stored settings to the session and submits them. In
 * multi-part mode the recording table's log is drawn either as the profile grid (one row per part,
 * via ShowProfileGrid) or as the measurement grid (ShowMultiMeasurementGrid).
 * m_measurementGridShown, cleared in modeChosen, keeps the second from being redrawn until the
 * mode is chosen again.
 */
#include "ui/recording/profile_controller.h"

#include "localisation/main_lexicons.h"
#include "ui/panel/messages.h"
#include "recording/file_error.h"
#include "recording/measurement_log_model.h"
#include "recording/profile_view_texts.h"
#include "ui/recording/profile_box.h"
#include "ui/recording/recording_panel.h"
#include "ui/recording/reference_box.h"
#include "session/meter_session.h"

#include <QFileInfo>
#include <QTableView>

namespace recording {
namespace {

// Only the name and the references of a part's row choose the part.
constexpr int kLastPartChoosingColumn = 3;

} // namespace

ProfileController::ProfileController(ProfileStore& store, session::MeterSession& session, ReferenceBox& references,
                                     RecordingPanel& recording, ProfileBox& profileBox,
                                     const localisation::MainLexicons& lexicons, QObject* parent) :
    QObject(parent),
    m_store(store), m_session(session), m_references(references), m_recording(recording), m_profileBox(profileBox),
    m_lexicons(lexicons)
{
    // The store's problems and notices go to the status log behind a fixed lexicon item; they open
    // no message box.
    connect(&m_store, &ProfileStore::problem, this, [this](const QString& reason) {
        emit statusLine(m_lexicons.D4.GetItem(localisation::StateFileNotRead) + reason);
    });
    connect(&m_store, &ProfileStore::notice, this, [this](const QString& settled) {
        emit statusLine(m_lexicons.D4.GetItem(localisation::ProfileChangeSettled) + settled);
    });
    connect(&m_profileBox, &ProfileBox::createChosen, this, &ProfileController::create);
    connect(&m_profileBox, &ProfileBox::openChosen, this, &ProfileController::open);
    connect(&m_profileBox, &ProfileBox::saveAsChosen, this, &ProfileController::saveAs);
    connect(&m_references, &ReferenceBox::partChosen, this, &ProfileController::choosePart);
    connect(&m_references, &ReferenceBox::partStepped, this, &ProfileController::stepToPart);
    // The list is reread from the file each time it opens, only while a profile is open; filling
    // it also loads part 1 into the controls and the session.
    connect(&m_references, &ReferenceBox::partListOpening, this, [this] {
        if (m_store.hasProfile())
            FillPartList();
    });
    connect(&m_references, &ReferenceBox::storeRequested, this, &ProfileController::store);
    connect(&m_references, &ReferenceBox::insertRequested, this, &ProfileController::insert);
    connect(&m_references, &ReferenceBox::deleteRequested, this, &ProfileController::remove);
    connect(&m_recording, &RecordingPanel::modeChosen, this, &ProfileController::modeChosen);
    connect(&m_recording, &RecordingPanel::partCellReleased, this, &ProfileController::selectPartCell);
    // Runs before the recording starts, so the part rows are in place when the first row is
    // logged.
    connect(&m_recording, &RecordingPanel::recordingStarting, this, [this] {
        if (multiPart())
            ShowMultiMeasurementGrid();
    });
}

bool ProfileController::multiPart() const
{
    return m_recording.mode() == LogMode::MultiPart;
}

// Create, open, store and insert all save this: the reference box's fields, the recording's start
// position and the session's current settings as bytes.
PartRecord ProfileController::partFromControls() const
{
    return m_references.partRecord(m_recording.startPosition(), m_session.settings().toBytes());
}

// --- the state file ------------------------------------------------------------------------

bool ProfileController::LoadState(bool offerSaveAs)
{
    // stateRead is emitted whatever was read; only a reopened profile updates the title, the part
    // count and, outside multi-part mode, the part list. The return value tells whether a profile
    // was reopened.
    const StateFileReading reading = m_store.LoadState();
    emit stateRead(reading);
    if (!reading.profileReopened)
        return false;
    m_profileBox.showTitle(m_store.profileTitle());
    m_references.setPartCount(m_store.partCount());
    // In multi-part mode filling the list is skipped, so part 1 is not loaded into the controls
    // and session here.
    if (!multiPart())
        FillPartList();
    if (offerSaveAs)
        m_profileBox.offerSaveAs();
    return true;
}

// A path the state file cannot hold is not remembered; the user is told, and the other
// fields of the state file stay as they are.
void ProfileController::rememberProfilePath()
{
    try {
        m_store.rememberProfilePath();
    } catch (const FileError& error) {
        // The message names the path that could not be kept; the FileError's own text goes to the
        // status log.
        reportFailure(m_lexicons.D4.GetItem(localisation::ProfilePathTooLong) + m_store.profilePath(), error.message());
    }
}

// The designed message, and the reason in the status log.
void ProfileController::reportFailure(const QString& message, const QString& reason)
{
    emit statusLine(reason);
    panel::showPlainMessage(message);
}

// --- profile commands ----------------------------------------------------------------------

void ProfileController::create(const QString& chosenName)
{
    try {
        // On failure nothing after the catch runs: no count update, no message, no state file
        // change.
        m_store.create(chosenName, partFromControls());
    } catch (const FileError& error) {
        reportFailure(m_lexicons.D1.GetItem(localisation::FailedMessage), error.message());
        return;
    }
    m_references.setPartCount(m_store.partCount());
    panel::showPlainMessage(m_lexicons.D1.GetItem(localisation::ProfileCreated));
    rememberProfilePath();
    // Rereads the state file after the path is remembered, so the title and part list come from
    // the profile now remembered; save-as is not offered.
    LoadState(false);
}

// A profile that is not there is made with the controls as its part 1, and nothing else
// happens: it is not remembered.
void ProfileController::open(const QString& path)
{
    bool existed = false;
    try {
        existed = m_store.open(path, partFromControls());
    } catch (const FileError& error) {
        reportFailure(m_lexicons.D1.GetItem(localisation::FailedMessage), error.message());
        return;
    }
    m_references.setPartCount(m_store.partCount());
    if (!existed)
        return;
    rememberProfilePath();
    // Unlike create and save-as, an opened profile offers save-as; in multi-part mode the whole
    // profile grid is then rebuilt.
    LoadState(true);
    if (multiPart())
        ShowProfileGrid(0);
}

void ProfileController::saveAs(const QString& chosenName)
{
    // Returns silently when no profile is open or its file is no longer on disk.
    if (!m_store.hasProfile() || !QFileInfo::exists(m_store.profilePath()))
        return;
    try {
        m_store.saveAs(chosenName);
    } catch (const FileError& error) {
        reportFailure(m_lexicons.D1.GetItem(localisation::FailedMessage), error.message());
        return;
    }
    rememberProfilePath();
    LoadState(false);
}

// --- parts ---------------------------------------------------------------------------------

void ProfileController::LoadPart(int partNumber)
{
    // On failure the controls and the session keep what they had; nothing of the part is applied.
    PartRecord part;
    try {
        part = m_store.loadPart(partNumber);
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
        return;
    }
    m_references.showPart(part);
    m_recording.setStartPosition(part.startPosition);
    m_session.applyStoredSettings(part.settings);
    // The settings are applied before the submit, so what is submitted is the part's stored
    // settings.
    m_session.submit();
}

void ProfileController::FillPartList()
{
    QStringList names;
    try {
        // Every part from 1 to the count is read; one failure aborts before setPartNames, so the
        // list keeps its old names. With 3 parts this reads parts 1, 2, 3 and then part 1 again in
        // LoadPart.
        for (int part = 1; part <= m_store.partCount(); ++part)
            names << m_store.loadPart(part).name;
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
        return;
    }
    m_references.setPartNames(names);
    if (names.isEmpty())
        return; // nothing to load: an empty profile has no part 1
    m_references.selectPartName(1);
    LoadPart(1);
}

// A name left over from a longer profile names no part of this one.
void ProfileController::choosePart(int partNumber)
{
    // Parts are numbered from 1; with 4 parts, choosing 5 does nothing.
    if (partNumber > m_store.partCount())
        return;
    m_references.setPartNumber(partNumber);
    LoadPart(partNumber);
    // Grid row N holds part N (row 0 is the header), so the part's name cell is made current;
    // while recording the current cell is left alone.
    if (multiPart() && !m_recording.isRecording())
        m_recording.SelectGridCell(partNumber, 1);
}

// The value one past the last part stands for a new part and loads nothing.
void ProfileController::stepToPart(int partNumber)
{
    if (partNumber > m_store.partCount())
        return;
    m_references.selectPartName(partNumber);
    LoadPart(partNumber);
    if (multiPart() && !m_recording.isRecording())
        m_recording.SelectGridCell(partNumber, 1);
}

void ProfileController::selectPartCell(int gridRow, int column)
{
    // Only rows holding a part and columns 0 to 3 choose one; e.g. a click in column 4 or on a row
    // past the last part does nothing.
    if (gridRow < 1 || gridRow > m_store.partCount() || column > kLastPartChoosingColumn)
        return;
    m_references.selectPartName(gridRow);
    LoadPart(gridRow);
    m_references.setPartNumber(gridRow);
}

bool ProfileController::requireOpenProfile()
{
    // Store, insert and delete all stop here with a message when no profile is open.
    if (m_store.hasProfile())
        return true;
    panel::showPlainMessage(m_lexicons.D4.GetItem(localisation::NoProfileOpen));
    return false;
}

void ProfileController::store()
{
    if (!requireOpenProfile())
        return;
    // The number is read from the reference box before storing, as the row to redraw depends on
    // it.
    const int part = m_references.partNumber();
    try {
        m_store.storePart(part, partFromControls());
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
        return;
    }
    m_references.setPartCount(m_store.partCount());
    if (multiPart())
        ShowProfileGrid(part == m_store.partCount() ? 0 : part - 1);
    // Emitted only after the store succeeded.
    emit partStored();
}

void ProfileController::insert()
{
    if (!requireOpenProfile())
        return;
    try {
        // The part is inserted at the number in the reference box; every later row moves, so the
        // whole grid is redrawn.
        m_store.insertPart(m_references.partNumber(), partFromControls());
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
        return;
    }
    m_references.setPartCount(m_store.partCount());
    if (multiPart())
        ShowProfileGrid(0);
}

// The part box keeps its range: one past the last part may now be more than one past.
void ProfileController::remove()
{
    if (!requireOpenProfile())
        return;
    try {
        m_store.deletePart(m_references.partNumber());
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
        return;
    }
    if (multiPart())
        ShowProfileGrid(0);
}

// --- the table's views of the profile ------------------------------------------------------

void ProfileController::modeChosen(LogMode mode)
{
    // Part editing is offered only in multi-part mode; switching to single-part does nothing more
    // here.
    m_references.offerPartEditing(mode == LogMode::MultiPart);
    if (mode != LogMode::MultiPart)
        return;
    // Cleared so that the next recording start draws the measurement grid again over the profile
    // grid drawn here.
    m_measurementGridShown = false;
    ShowProfileGrid(0);
    m_recording.SelectGridCell(m_references.partNumber(), 1);
}

void ProfileController::ShowProfileGrid(int partIndex)
{
    MeasurementLogModel& log = m_recording.log();
    // partIndex 0 rebuilds the whole log with the profile's column titles; any other value is a
    // zero-based part index whose grid row (partIndex + 1) is blanked before it is refilled.
    if (partIndex == 0) {
        m_recording.ResetLog(m_store.partCount() + 1);
        log.setHeaderText(MeasurementLogModel::TimeColumn, m_lexicons.D2.GetItem(localisation::PartNameTitle));
        log.setHeaderText(MeasurementLogModel::PrimaryColumn,
                          m_lexicons.D2.GetItem(localisation::PrimaryReferenceTitle));
        log.setHeaderText(MeasurementLogModel::SecondaryColumn,
                          m_lexicons.D2.GetItem(localisation::SecondaryReferenceTitle));
        log.setHeaderText(MeasurementLogModel::RejectColumn, m_lexicons.D2.GetItem(localisation::IntervalTitle));
        log.setHeaderText(MeasurementLogModel::PrimaryDeviationColumn,
                          m_lexicons.D2.GetItem(localisation::StartPositionTitle));
        log.setHeaderText(MeasurementLogModel::SecondaryDeviationColumn, QString());
    } else {
        for (int column = 0; column < MeasurementLogModel::ColumnCount; ++column)
            log.setGridCell(partIndex + 1, column, QString());
    }
    // Each redraw rereads the state file and offers save-as; this can change the part count, which
    // the lines below use.
    LoadState(true);
    log.ensureGridRows(m_store.partCount() + 1); // the state file may have reopened a larger profile
    const int first = partIndex;
    // 0 covers parts 1 to the count; k covers part k + 1 only. The loop also stops at the last
    // part now open.
    const int last = partIndex == 0 ? m_store.partCount() - 1 : partIndex;
    try {
        for (int index = first; index <= last && index < m_store.partCount(); ++index) {
            const int part = index + 1;
            const auto cells = profile_view::RowCells(part, m_store.loadPart(part), m_lexicons);
            for (std::size_t column = 0; column < cells.size(); ++column)
                log.setGridCell(part, int(column), cells[column]);
        }
    } catch (const FileError& error) {
        panel::showToolkitError(m_recording.table()->window(), error.message());
    }
}

void ProfileController::ShowMultiMeasurementGrid()
{
    // Drawn once per entry into multi-part mode: later starts keep the rows already logged.
    if (m_measurementGridShown)
        return;
    MeasurementLogModel& log = m_recording.log();
    // Each title is the lexicon item that many places after PositionTitle, so those items must
    // follow the column order.
    for (int column = MeasurementLogModel::PrimaryColumn; column < MeasurementLogModel::ColumnCount; ++column)
        log.setHeaderText(column, m_lexicons.D2.GetItem(localisation::PositionTitle + column));
    m_references.offerPartEditing(false);
    m_recording.ResetLog(m_store.partCount() + 1);
    LoadState(true);
    log.ensureGridRows(m_store.partCount() + 1); // the state file may have reopened a larger profile
    // Each part row gets its number and the name listed in the reference box; the profile file is
    // not read here.
    for (int part = 1; part <= m_store.partCount(); ++part) {
        log.setGridCell(part, MeasurementLogModel::PositionColumn, part);
        log.setGridCell(part, MeasurementLogModel::TimeColumn, m_references.listedName(part));
    }
    m_measurementGridShown = true;
}

} // namespace recording
