/*
 * Builds the recording box and the measurement table, wires them to the session's Recording and
 * keeps the controls' state in one place, updateControls. That state comes from the recording's
 * own state and two flags. m_startAllowed is set by the link and hold handlers. m_tableEnabled is
 * cleared when recording is started from the start/stop toggle and set when it is stopped there or
 * the mode changes. The table shows the recording's grid model. In multi-part mode its released
 * clicks go out as partCellReleased, for the profile side to act on. The Excel and CSV exports
 * write either a row per profile part plus the header or the rows logged, through TableExport.
 */
#include "ui/recording/recording_panel.h"

#include "localisation/main_lexicons.h"
#include "ui/panel/designed_controls.h"
#include "ui/panel/drop_down_combo.h"
#include "ui/panel/fixture_indicator.h"
#include "ui/panel/heading_panel.h"
#include "ui/panel/messages.h"
#include "meter/report_interval.h"
#include "recording/file_error.h"
#include "recording/log_export.h"
#include "recording/measurement_log_model.h"
#include "recording/profile_store.h"
#include "session/recording.h"
#include "ui/recording/bench_keeper.h"
#include "ui/recording/log_cell_delegate.h"
#include "ui/recording/log_table_view.h"
#include "ui/recording/table_export.h"
#include "recording/xlsx_target.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUrl>

namespace recording {
namespace {

// Index into the interval list built from meter::kReportIntervals, made current once in
// buildControls.
constexpr int kDefaultIntervalItem = 1; // "1с"
constexpr int kRowHeight = 24;
// One width per table column, applied in column order by buildTable.
constexpr std::array<int, MeasurementLogModel::ColumnCount> kColumnWidths{70, 146, 130, 130, 62, 80, 88, 72, 106, 106};

} // namespace

// The widgets are built before wiring and updateControls, which use them; the bench keeper is
// parented to the window, the exporter owned here.
RecordingPanel::RecordingPanel(const localisation::MainLexicons& lexicons, const ProfileStore& profiles,
                               session::Recording& recording, QWidget* window, QWidget* modeBoxPlace) :
    QObject(window),
    m_lexicons(lexicons), m_profiles(profiles), m_recording(recording), m_export(std::make_unique<TableExport>(window)),
    m_bench(new BenchKeeper(recording, lexicons, window))
{
    buildControls(window, modeBoxPlace);
    buildTable(window);
    wireControls();
    updateControls();
}

RecordingPanel::~RecordingPanel() = default;

void RecordingPanel::buildControls(QWidget* window, QWidget* modeBoxPlace)
{
    using namespace panel;
    // Placed in the given mode box place, not in Panel13; CBox10Click reads item 1 as multi-part
    // and any other item as one part.
    CBox10 = combo(modeBoxPlace, "CBox10", {QStringLiteral("Измерение 1 детали"), QStringLiteral("Мульти")},
                   QRect(4, 58, 192, 24));
    Panel13 = panel::box(window, "Panel13", {});
    JvP11 = heading(Panel13, "JvP11", QStringLiteral("Запись данных"), QRect(3, 3, 550, 20));
    SE1 = named(new QSpinBox(Panel13), "SE1", QRect(4, 30, 90, 30));
    // Start positions run from 1 to MaxStartPosition.
    SE1->setRange(1, MaxStartPosition);
    SE1->setValue(1);
    QStringList intervals;
    // One item per entry of kReportIntervals, in that order, so an item index is also an index
    // into that table for showInterval and intervalChosen.
    for (const meter::ReportInterval& interval : meter::kReportIntervals)
        intervals << QString::fromLatin1(interval.seconds) + QStringLiteral("с");
    CB1 = combo<DropDownCombo>(Panel13, "CB1", intervals, QRect(98, 30, 70, 30));
    CB1->setCurrentIndex(kDefaultIntervalItem);
    SP1 = toggle(Panel13, "SP1", QStringLiteral("Пуск"), QRect(172, 28, 100, 34));
    B5 = button(Panel13, "B5", QStringLiteral("Очистка"), QRect(276, 28, 100, 34));
    Button4 = button(Panel13, "Button4", QStringLiteral("В файл EXCEL"), QRect(380, 28, 130, 34));
    // Additions to the designed box, on a row of their own below it, and the fixture's state
    // at the right of its heading.
    CBox_Capture =
        combo(Panel13, "CBox_Capture", {QStringLiteral("Каждое измерение"), QStringLiteral("Строка на деталь")},
              QRect(4, 63, 150, 23));
    Button_Bins = button(Panel13, "Button_Bins", QStringLiteral("Бины"), QRect(158, 63, 55, 23));
    Button_Lot = button(Panel13, "Button_Lot", QStringLiteral("Партия…"), QRect(217, 63, 55, 23));
    Button_Trend = button(Panel13, "Button_Trend", QStringLiteral("Тренд"), QRect(276, 63, 100, 23));
    Button_CSV = button(Panel13, "Button_CSV", QStringLiteral("В файл CSV"), QRect(380, 63, 130, 23));
    Label_Fixture = named(new FixtureIndicator(Panel13), "Label_Fixture", QRect(300, 4, 250, 18));
    // Hidden until the fixture follow-up set up in wireControls changes it.
    Label_Fixture->hide();
}

// The table fills the rest of the window.
void RecordingPanel::buildTable(QWidget* window)
{
    SG = panel::named(new LogTableView(window), "SG", {});
    SG->setFont(panel::boldCalibri(16));
    // The table is never edited in place; cells are only picked.
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->verticalHeader()->hide();
    // The table shows the recording's grid model directly, so resets and logged rows in the
    // Recording appear without copying.
    SG->setModel(&m_recording.keepGrid());
    SG->setItemDelegate(new LogCellDelegate(SG));
    SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column)
        SG->setColumnWidth(int(column), kColumnWidths[column]);
    SG->horizontalHeader()->setStretchLastSection(true);
    SG->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Lets eventFilter see mouse releases on the cells.
    SG->viewport()->installEventFilter(this);
}

void RecordingPanel::wireControls()
{
    // The start/stop toggle reacts to its state, however the user changed it
    // (designed_controls.h).
    connect(SP1, &QPushButton::toggled, this, &RecordingPanel::SP1Click);
    connect(B5, &QPushButton::clicked, this, &RecordingPanel::B5Click);
    connect(CBox10, &QComboBox::activated, this, &RecordingPanel::CBox10Click);
    connect(CBox_Capture, &QComboBox::activated, this, &RecordingPanel::CBox_CaptureClick);
    connect(Button4, &QPushButton::clicked, this, &RecordingPanel::Button4Click);
    connect(Button_CSV, &QPushButton::clicked, this, &RecordingPanel::Button_CSVClick);
    connect(Button_Trend, &QPushButton::clicked, this, &RecordingPanel::trendRequested);
    // The lot button opens the bench keeper.
    connect(Button_Lot, &QPushButton::clicked, m_bench, &BenchKeeper::offer);
    connect(m_bench, &BenchKeeper::statusLine, this, &RecordingPanel::statusLine);
    connect(m_bench, &BenchKeeper::partBuilt, this, &RecordingPanel::partBuilt);
    connect(Button_Bins, &QPushButton::clicked, this, &RecordingPanel::binsRequested);
    connect(m_export.get(), &TableExport::partBuilt, this, &RecordingPanel::partBuilt);
    connect(CB1, &panel::DropDownCombo::droppedDown, this, &RecordingPanel::intervalListOpened);
    connect(CB1, &QComboBox::activated, this, &RecordingPanel::intervalChosen);
    connect(CB1, &panel::DropDownCombo::closedUp, this, &RecordingPanel::intervalListClosed);
    // The spin box sets the recording's start position; the recording's own changes come back with
    // the spin box's signals blocked, so they are not sent back again.
    connect(SE1, &QSpinBox::valueChanged, &m_recording, &session::Recording::setStartPosition);
    connect(&m_recording, &session::Recording::startPositionChanged, SE1, [this](int position) {
        const QSignalBlocker quiet(SE1);
        SE1->setValue(position);
    });
    connect(&m_recording, &session::Recording::recordingToggled, this, &RecordingPanel::recordingToggled);
    panel::FollowFixture(*Label_Fixture, m_recording);
}

void RecordingPanel::updateControls()
{
    const bool recording = m_recording.isRecording();
    panel::showToggleState(SP1, recording);
    SP1->setText(m_lexicons.D1.GetItem(recording ? localisation::StopCaption : localisation::StartCaption));
    // With the link down or the meter holding, the toggle is disabled whether recording or not.
    SP1->setEnabled(m_startAllowed);
    // Clearing is offered only for the single-part log.
    B5->setEnabled(mode() == LogMode::SinglePart);
    // A recording keeps what it makes rows of from its start to its end.
    CBox_Capture->setEnabled(!recording);
    CBox_Capture->setCurrentIndex(int(m_recording.captureMode()));
    SG->setEnabled(m_tableEnabled);
    // In single-part mode no cell can be picked while recording is stopped.
    const bool selectable = mode() == LogMode::MultiPart || recording;
    // E.g. multi-part and stopped: one cell can be picked; single-part and stopped: none.
    SG->setSelectionMode(selectable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

LogMode RecordingPanel::mode() const
{
    return m_recording.mode();
}

bool RecordingPanel::isRecording() const
{
    return m_recording.isRecording();
}

int RecordingPanel::startPosition() const
{
    return m_recording.startPosition();
}

void RecordingPanel::setStartPosition(int position)
{
    SE1->setValue(position);
}

MeasurementLogModel& RecordingPanel::log()
{
    return *m_recording.grid();
}

// --- the table -----------------------------------------------------------------------------

void RecordingPanel::ResetLog(int gridRows)
{
    m_recording.resetLog(gridRows);
}

void RecordingPanel::ShowSingleHeader()
{
    ResetLog(kSingleLogRows);
    // The window's start and every language switch come through here.
    m_recording.showHeadings();
}

void RecordingPanel::SelectGridCell(int gridRow, int column)
{
    SG->setFocus();
    // Focus is given even when the row is refused; grid row 0 is the header, so grid row N is
    // model row N - 1.
    if (gridRow < 1 || gridRow >= log().gridRowCount())
        return;
    const QModelIndex cell = log().index(gridRow - 1, column);
    SG->setCurrentIndex(cell);
    SG->scrollTo(cell);
}

bool RecordingPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only releases on the viewport in multi-part mode are reported; the event is still passed on,
    // so the table handles it as well.
    if (watched == SG->viewport() && event->type() == QEvent::MouseButtonRelease && mode() == LogMode::MultiPart) {
        const QModelIndex cell = SG->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (cell.isValid())
            emit partCellReleased(cell.row() + 1, cell.column());
    }
    return QObject::eventFilter(watched, event);
}

// --- recording -----------------------------------------------------------------------------

void RecordingPanel::showLoggedRow(int gridRow)
{
    // Grid rows 2 and below are not made current.
    if (gridRow <= 2)
        return;
    // The current column is kept; column 0 when no cell is current.
    const int column = SG->currentIndex().isValid() ? SG->currentIndex().column() : 0;
    SG->setCurrentIndex(log().index(gridRow - 1, column));
}

void RecordingPanel::SP1Click()
{
    const bool starting = SP1->isChecked();
    // Emitted before the recording starts, so the multi-part table is redrawn first.
    if (starting)
        emit recordingStarting();
    // The table is disabled while recording started from the toggle runs, and enabled again when
    // the toggle stops it.
    m_tableEnabled = !starting;
    if (starting)
        m_recording.start();
    else
        m_recording.stop();
    updateControls();
}

void RecordingPanel::stopRecording()
{
    m_recording.stop();
    updateControls();
}

void RecordingPanel::B5Click()
{
    // Stops first, so the reset log is not written to by a running recording.
    stopRecording();
    ResetLog(kSingleLogRows);
}

// Kept with the bench's settings, for this recording on and the next start.
void RecordingPanel::CBox_CaptureClick(int item)
{
    m_bench->chooseCapture(CaptureMode(item));
    updateControls();
}

void RecordingPanel::CBox10Click(int item)
{
    // Recording stops and the table is enabled on any mode choice, including the mode already in
    // force.
    m_recording.setMode(item == 1 ? LogMode::MultiPart : LogMode::SinglePart);
    m_recording.stop();
    m_tableEnabled = true;
    updateControls();
    if (mode() == LogMode::SinglePart) {
        ShowSingleHeader();
        SelectGridCell(1, 0);
    }
    // Sent last, after the controls and the single-part log are set, so listeners draw the
    // multi-part grid over this state.
    emit modeChosen(mode());
}

void RecordingPanel::setLinkUp(bool up)
{
    m_startAllowed = up;
    updateControls();
}

void RecordingPanel::showHold(bool hold, bool profileEditing)
{
    // A hold forbids starting; its release allows starting only without profile editing, else the
    // flag stays as it was.
    if (hold)
        m_startAllowed = false;
    else if (!profileEditing)
        m_startAllowed = true;
    updateControls();
}

void RecordingPanel::showInterval(int item)
{
    // Signals are blocked so following the meter does not send intervalChosen back.
    const QSignalBlocker quiet(CB1);
    CB1->setCurrentIndex(item);
}

void RecordingPanel::FormCreate()
{
    m_recording.setMode(LogMode::SinglePart);
    {
        // Blocked so setting the box here fires none of its signals.
        const QSignalBlocker quiet(CBox10);
        CBox10->setCurrentIndex(0);
    }
    ShowSingleHeader();
    // Starting stays off until setLinkUp(true).
    m_startAllowed = false;
    m_bench->load();
    updateControls();
}

void RecordingPanel::showHeading()
{
    JvP11->setCaption(m_lexicons.D1.GetItem(localisation::RecordingHeading));
    Label_Fixture->setTexts(panel::FixtureTextsOf(m_lexicons));
    updateControls();
}

// --- exports -------------------------------------------------------------------------------

// In multi-part mode every part's row goes out, whatever was logged.
int RecordingPanel::exportedRows() const
{
    // E.g. a profile of 5 parts exports 6 grid rows, the header counted, whatever was logged.
    return mode() == LogMode::MultiPart ? m_profiles.partCount() + 1 : m_recording.loggedRows();
}

void RecordingPanel::Button4Click()
{
    // Recording stops and the button stays disabled until the export ends, so a second export
    // cannot start meanwhile; an empty path means the dialog was cancelled.
    stopRecording();
    Button4->setEnabled(false);
    const QString path = m_export->chooseFile(QStringLiteral("xlsx"));
    if (path.isEmpty()) {
        Button4->setEnabled(true);
        return;
    }
    std::unique_ptr<XlsxTarget> workbook;
    try {
        // A file that cannot be opened ends the export here with a toolkit error; no row count
        // changes.
        workbook = std::make_unique<XlsxTarget>(path);
    } catch (const FileError& error) {
        Button4->setEnabled(true);
        panel::showToolkitError(SG->window(), error.message());
        return;
    }
    const int rows = exportedRows();
    // The logged-row count is set to the rows exported before writing.
    m_recording.setLoggedRows(rows);
    QString failure;
    const bool written = m_export->write(
        rows, [&](const ExportProgress& progress) { ExportLog(log(), rows, *workbook, progress); }, failure);
    // The workbook is destroyed before the result is reported and before the file is handed to the
    // desktop.
    workbook.reset();
    Button4->setEnabled(true);
    if (!written) {
        // As after any failure while the cells go out: the next export starts afresh.
        m_recording.setLoggedRows(0);
        panel::showPlainMessage(m_lexicons.D4.GetItem(localisation::FileNotWritten) + failure);
        return;
    }
    emit statusLine(m_lexicons.D4.GetItem(localisation::ExcelWritten) + QDir::toNativeSeparators(path));
    // If no application opens the file, the path is shown in a message; the file stays written.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        panel::showPlainMessage(m_lexicons.D4.GetItem(localisation::NoApplicationToOpen)
                                + QDir::toNativeSeparators(path));
}

void RecordingPanel::Button_CSVClick()
{
    // Unlike the Excel export, recording keeps running, the button stays enabled and the
    // logged-row count is left unchanged.
    const QString path = m_export->chooseFile(QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    const int rows = exportedRows();
    QString failure;
    const bool written = m_export->write(
        rows, [&](const ExportProgress& progress) { ExportLogCsv(log(), rows, path, progress); }, failure);
    if (!written) {
        panel::showPlainMessage(m_lexicons.D4.GetItem(localisation::FileNotWritten) + failure);
        return;
    }
    emit statusLine(m_lexicons.D4.GetItem(localisation::CsvWritten) + QDir::toNativeSeparators(path));
}

} // namespace recording
