// Sorting and recording in the real window: which readings become rows and where, the
// verdict and deviations of each row and how they are painted, the space bar, and the
// filters of the reference box.
#include "file_size_limit.h"
#include "recording_window.h"

#include "ui/panel/display_view.h"
#include "recording/append_log_row.h"
#include "recording/capture_mode.h"
#include "csv_reader.h"
#include "logger_process.h"
#include "recording/log_formats.h"
#include "recording/recording_journal.h"
#include "recording/row_columns.h"
#include "recording/row_numbers.h"
#include "session/recording_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QSpinBox>

namespace {

// Painted pixels are compared for exact equality with these colours, so the rejected cells must be
// pure red and the pass mark this exact green, with no blending or antialiasing at the sampled
// point.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// Expected numbers are written with a point and turned into what the table shows on this system.
// For example, "-53.00" becomes "-53,00" where the system separator is a comma.
QString decimal(const QString& pointText)
{
    return QString(pointText).replace(u'.', recording::SystemDecimalSeparator());
}

} // namespace

// Adds record-button, pixel and space-bar helpers to the shared window fixture. Grid rows are
// 1-based here, as in cell(row, column).
class RecordingTest : public RecordingWindowTest {
protected:
    void startRecording()
    {
        ASSERT_TRUE(recordButton()->isEnabled());
        QTest::mouseClick(recordButton(), Qt::LeftButton);
        // The button's checked state is what these tests read as "recording runs"; the same button
        // stops it again.
        ASSERT_TRUE(recordButton()->isChecked());
    }

    void stopRecording()
    {
        QTest::mouseClick(recordButton(), Qt::LeftButton);
        ASSERT_FALSE(recordButton()->isChecked());
    }

    // The colour the table shows near the lower right corner of a cell, away from its text.
    QColor paintedColour(const QImage& table, int gridRow, int column) const
    {
        // The model index is 0-based while gridRow counts from 1, hence the minus one. The 4-pixel
        // step inward keeps the sample off the grid lines at the cell's edge.
        const QRect cellRect = child<QTableView>("SG")->visualRect(log().index(gridRow - 1, column));
        return table.pixelColor(cellRect.bottomRight() - QPoint(4, 4));
    }

    void pressSpace()
    {
        // Focus is put on Memo1 first and the key goes to whatever then holds focus, so the window
        // handles the space bar as it would a user's press, not an editor's.
        child("Memo1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
};

TEST_F(RecordingTest, RecordingWritesLiveReadingsIntoConsecutiveRowsOnlyWhileLinked)
{
    startQuietWindow();
    // Before the link exists the record button must stay disabled.
    EXPECT_FALSE(recordButton()->isEnabled()) << "no recording without the meter's link";
    connectByClick();
    // The readings below start only once no menu reports itself busy.
    ASSERT_TRUE(waitFor([&] { return menuBusy() == 0; }));

    measure(4700);
    EXPECT_EQ(cell(1, 0), QString()) << "a live reading is not logged while recording is stopped";

    startRecording();
    EXPECT_EQ(recordButton()->text(), lexicons().D1.GetItem(localisation::StopCaption));
    // Three readings while recording fill rows 1, 2 and 3 in turn.
    for (const double ohm : {4700.0, 4710.0, 4720.0})
        measure(ohm);

    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), QString::number(row));
        EXPECT_FALSE(cell(row, 1).isEmpty()) << "single-part rows carry the time";
        EXPECT_TRUE(cell(row, 2).startsWith(QStringLiteral("R "))) << cell(row, 2).toStdString();
    }
    // The first two rows differ, so each row took its own reading rather than a copy of the latest
    // one.
    EXPECT_NE(cell(1, 2), cell(2, 2));
    EXPECT_EQ(cell(3, 2), shownPrimary());
    EXPECT_EQ(cell(4, 0), QString());
    // The start position moves to the next free row: three rows written from 1 leave it at 4.
    EXPECT_EQ(startPosition()->value(), 4);
    // Three rows do not grow the grid past its 16 rows.
    EXPECT_EQ(log().gridRowCount(), 16);

    stopRecording();
    EXPECT_EQ(recordButton()->text(), lexicons().D1.GetItem(localisation::StartCaption));
}

TEST_F(RecordingTest, HeldReadingIsLoggedOnlyWhileRecordingIsStopped)
{
    startLinkedWindow();
    startRecording();
    measure(4700);
    // The live reading was logged in row 1, so the position stands at 2 before the held one is
    // tried.
    ASSERT_EQ(startPosition()->value(), 2);

    measureHeld(4800);
    EXPECT_EQ(startPosition()->value(), 2) << "a held reading is not logged while recording runs";
    EXPECT_EQ(cell(2, 0), QString());
    EXPECT_FALSE(recordButton()->isEnabled()) << "the hold state disables the record button";

    // A live reading after the held one brings back the record button and is logged in row 2,
    // moving the position to 3.
    measure(4700);
    EXPECT_TRUE(recordButton()->isEnabled());
    EXPECT_EQ(startPosition()->value(), 3);
    stopRecording();

    measure(4700);
    EXPECT_EQ(startPosition()->value(), 3) << "a live reading is not logged while recording is stopped";
    // Stopped, the roles swap: the live reading is ignored and the held one lands in row 3.
    measureHeld(4800);
    EXPECT_EQ(startPosition()->value(), 4) << "a held reading is logged while recording is stopped";
    EXPECT_EQ(cell(3, 0), QStringLiteral("3"));
}

TEST_F(RecordingTest, EachRowKeepsAndPaintsItsOwnVerdict)
{
    startLinkedWindow();
    startRecording();

    // A 4700 Ω reading against a 10000 Ω ±1 % primary is (4700 − 10000) / 10000 = −53 % off, a
    // primary reject. The secondary matches exactly.
    setPrimaryReference(QStringLiteral("10000"), QStringLiteral("1%"));
    setSecondaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    measure(4700);
    EXPECT_EQ(child<panel::DisplayView>("Panel_RLCD")->background(), panel::DisplayView::rejectColor());

    // The references are swapped, so the same reading is now a secondary reject at −53 % with a 0
    // % primary deviation.
    setPrimaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    setSecondaryReference(QStringLiteral("10000"), QStringLiteral("1%"));
    measure(4700);

    setSecondaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    measure(4700);
    EXPECT_EQ(child<panel::DisplayView>("Panel_RLCD")->background(), panel::DisplayView::designedColor())
        << "a pass restores the colour";
    stopRecording();

    // Each row keeps the verdict it got when taken, though the references changed between rows.
    EXPECT_EQ(verdictOf(1), recording::VerdictPrimaryOut);
    EXPECT_EQ(verdictOf(2), recording::VerdictSecondaryOut);
    EXPECT_EQ(verdictOf(3), recording::VerdictPass);
    const QString rejectMark = lexicons().D3.GetItem(localisation::RejectMark);
    EXPECT_EQ(cell(1, 7), rejectMark);
    // Deviations are shown with two decimals in the system's separator.
    EXPECT_EQ(cell(1, 8), decimal(QStringLiteral("-53.00")));
    EXPECT_EQ(cell(1, 9), decimal(QStringLiteral("0.00")));
    EXPECT_EQ(cell(2, 7), rejectMark);
    EXPECT_EQ(cell(2, 8), decimal(QStringLiteral("0.00")));
    EXPECT_EQ(cell(2, 9), decimal(QStringLiteral("-53.00")));
    EXPECT_EQ(cell(3, 7), lexicons().D3.GetItem(localisation::PassMark));

    // The latest verdict is a pass; the rejected rows must still show what failed in each.
    const QImage table = child<QTableView>("SG")->viewport()->grab().toImage();
    // Row 1 failed on its primary, so its verdict and primary deviation cells are red and its
    // secondary deviation is not. Row 2 is the mirror image, and the passing row 3 shows a green
    // mark.
    EXPECT_EQ(paintedColour(table, 1, 7), kRed);
    EXPECT_EQ(paintedColour(table, 1, 8), kRed);
    EXPECT_NE(paintedColour(table, 1, 9), kRed);
    EXPECT_EQ(paintedColour(table, 2, 7), kRed);
    EXPECT_NE(paintedColour(table, 2, 8), kRed);
    EXPECT_EQ(paintedColour(table, 2, 9), kRed);
    EXPECT_EQ(paintedColour(table, 3, 7), kGreen);
    EXPECT_NE(paintedColour(table, 3, 8), kRed);
}

// The journal can no longer be written in the middle of a recording (its file may not grow,
// as on a full disk): that is said once, the table goes on taking every reading, and no
// other journal is started before the next recording.
TEST_F(RecordingTest, JournalThatCannotBeWrittenMidwayIsSaidOnceAndTheTableGoesOn)
{
    startLinkedWindow();
    startRecording();
    measure(4700);
    // The first reading of the recording has started exactly one journal.
    const QStringList journals = journalFiles(dataHome.path());
    ASSERT_EQ(journals.size(), 1);
    const int rowsBefore = logRow();
    {
        // The limit is set to the journal's present size, so no further row fits. It lasts only to
        // the end of this block; after that the file could grow again.
        const FileSizeLimit full(QFileInfo(journals.first()).size());
        ASSERT_TRUE(full.isSet());
        for (int reading = 0; reading < 4; ++reading)
            measure(4700 + reading);
    }
    EXPECT_EQ(logRow(), rowsBefore + 4) << "every reading is in the table";
    const QString notKept = lexicons().D4.GetItem(localisation::JournalNotKept);
    // Four readings failed to reach the journal, yet the message appears once, and the table still
    // gained all four rows.
    EXPECT_EQ(memo().count(notKept), 1) << memo().toStdString();
    // With the limit lifted, a further reading still gives no second message and no new journal
    // file.
    measure(4800);
    EXPECT_EQ(memo().count(notKept), 1) << "not tried again within the recording";
    EXPECT_EQ(journalFiles(dataHome.path()), journals) << "no other journal";
}

// The recording journal on disk holds each row as the table shows it, with the row's own
// verdict.
TEST_F(RecordingTest, JournalHoldsEachRowAsTheTableShowsItWithItsVerdict)
{
    startLinkedWindow();
    startRecording();
    setPrimaryReference(QStringLiteral("10000"), QStringLiteral("1%"));
    setSecondaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    measure(4700);
    setPrimaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    measure(4700);
    stopRecording();

    const QDir folder(dataHome.path() + QStringLiteral("/RLC_Data/journal"));
    const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    QFile journal(folder.filePath(files.first()));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray bytes = journal.readAll();
    // The journal starts with a UTF-8 byte order mark, which is cut off before the text is parsed.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(3)));

    ASSERT_EQ(records.size(), 4); // the headers, what the record makes rows of, and two rows
    // Record 1 is the event row that names what the recording makes rows of. Its field 12 carries
    // the capture-mode event, so reading rows start at record 2.
    EXPECT_EQ(records[1][12], recording::CaptureModeEvent(recording::CaptureMode::EveryReading));
    const char* const verdicts[] = {"reject-primary", "pass"};
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        // Rows sit one record below their table row, after the headers and the event record.
        const QStringList& fields = records[row + 1];
        // Each row holds 13 leading fields: the table's columns, then the verdict word at 11 and
        // the event at 12. The numeric, part and origin columns follow, in that order.
        ASSERT_EQ(fields.size(),
                  13 + recording::kNumericColumnCount + recording::PartColumnNames().size()
                      + recording::OriginColumnNames().size());
        for (int column = 0; column < recording::MeasurementLogModel::ColumnCount; ++column)
            EXPECT_EQ(fields[column], cell(row, column)) << column;
        // The verdict is checked twice: once through the row's stored verdict code, and once
        // against the literal words for a primary reject and a pass.
        EXPECT_EQ(fields[11], recording::VerdictWord(recording::VerdictCode(verdictOf(row))));
        EXPECT_EQ(fields[12], QString()) << "a reading is no event";
        EXPECT_EQ(fields[11], QString::fromLatin1(verdicts[row - 1]));
        ASSERT_TRUE(log().gridRowNumbers(row).has_value());
        // From field 13 the journal holds the same numeric texts that the grid row's numbers give.
        EXPECT_EQ(fields.mid(13, recording::kNumericColumnCount), recording::NumericTexts(log().gridRowNumbers(row)));
        EXPECT_FALSE(fields[13].isEmpty()) << "the primary value as a number";
    }
}

TEST_F(RecordingTest, GridKeepsSixteenRowsUntilRowSixteenThenGrowsRowByRow)
{
    startLinkedWindow();
    // Starting at 15, the first reading fills row 15 and still fits in the 16-row grid.
    startPosition()->setValue(15);
    startRecording();
    measure(4700);
    EXPECT_EQ(log().gridRowCount(), 16);
    // Writing row 16 grows the grid to 17, one spare row past the last written. Each further
    // reading adds one more row.
    measure(4700);
    EXPECT_EQ(cell(16, 0), QStringLiteral("16"));
    EXPECT_EQ(log().gridRowCount(), 17);
    measure(4700);
    EXPECT_EQ(log().gridRowCount(), 18);
    EXPECT_EQ(cell(14, 0), QString()) << "rows before the start position stay as they were";
}

TEST_F(RecordingTest, StartPositionStopsAtTheLastRowWhichFurtherReadingsOverwrite)
{
    startLinkedWindow();
    // The first reading goes to row 99999 and the second to the last row. The position then cannot
    // advance, so the third reading lands on the last row again.
    startPosition()->setValue(99999);
    startRecording();
    measure(1000);
    const QString first = cell(99999, 2);
    measure(2000);
    measure(3000);
    EXPECT_EQ(startPosition()->value(), recording::MaxStartPosition);
    // The grid keeps one spare row past the last position, as it does at row 16.
    EXPECT_EQ(log().gridRowCount(), recording::MaxStartPosition + 1);
    EXPECT_EQ(cell(99999, 2), first);
    EXPECT_EQ(cell(100000, 0), QStringLiteral("100000"));
    EXPECT_EQ(cell(100000, 2), shownPrimary()) << "the third reading overwrote the second";
}

TEST_F(RecordingTest, SpaceBarTakesOneReadingOnlyWhenAllowed)
{
    startLinkedWindow();
    // The window is activated so the key events reach it.
    activateWindow();
    measure(4700);

    pressSpace();
    EXPECT_EQ(startPosition()->value(), 2) << "stopped, linked and no menu open: one reading";
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));

    startRecording();
    pressSpace();
    EXPECT_EQ(startPosition()->value(), 2) << "not while recording runs";
    stopRecording();

    // Opening the frequency list marks a menu busy, and choosing item 3 closes it again.
    clickField("L_freq_RLC");
    ASSERT_EQ(menuBusy(), 1);
    pressSpace();
    EXPECT_EQ(startPosition()->value(), 2) << "not while a menu is busy";
    clickItem("ListBox_freq_RLC", 3);
    ASSERT_TRUE(waitFor([&] { return menuBusy() == 0; }));

    // Reports are paused and the link loss injected. The test waits until the window itself sees
    // the link down before pressing.
    pauseReports();
    simulator->injectLinkLoss();
    ASSERT_TRUE(waitFor([&] { return !meterLinked(); }));
    pressSpace();
    EXPECT_EQ(startPosition()->value(), 2) << "not while the link is down";
}

TEST_F(RecordingTest, NominalEditKeepsDigitsAndOneSystemDecimalSeparator)
{
    startQuietWindow();
    activateWindow();
    const QChar separator = recording::SystemDecimalSeparator();
    const QChar other = separator == u'.' ? u',' : u'.';

    QLineEdit* nominal = primaryNominal();
    nominal->clear();
    nominal->setFocus();
    // Typing "12", a letter, the system separator, "5", the other separator, the system separator
    // again and "3" keeps only the digits and the first system separator. The letter and both
    // later separators are dropped, giving "12" + separator + "53".
    QTest::keyClicks(nominal, QStringLiteral("12a") + separator + u'5' + other + separator + u'3');
    EXPECT_EQ(nominal->text(), QStringLiteral("12") + separator + QStringLiteral("53"));

    nominal->clear();
    QTest::keyClicks(nominal, QString(separator) + u'5');
    EXPECT_EQ(nominal->text(), QStringLiteral("5")) << "a leading separator is dropped";
}

TEST_F(RecordingTest, TypedToleranceGetsItsPercentAndMovesTheFocusOn)
{
    startQuietWindow();
    activateWindow();
    QComboBox* tolerance = primaryTolerance();
    tolerance->setFocus();
    // The text is selected so that the typed 7 replaces it. The box then adds the percent sign and
    // passes focus to CBox2.
    tolerance->lineEdit()->selectAll();
    QTest::keyClick(tolerance->lineEdit(), Qt::Key_7);
    EXPECT_EQ(tolerance->currentText(), QStringLiteral("7%"));
    EXPECT_EQ(QApplication::focusWidget(), child("CBox2"));
}

// The listed items are written with a comma; choosing one must give a tolerance, never an
// unreadable text, whatever decimal separator the system uses.
TEST_F(RecordingTest, EveryListedPercentageIsReadAsATolerance)
{
    startLinkedWindow();
    activateWindow();
    primaryNominal()->setText(QStringLiteral("4700"));
    QComboBox* tolerance = primaryTolerance();
    // Item 0 is skipped, as is any item without a percent sign.
    for (int item = 1; item < tolerance->count(); ++item) {
        const QString listed = tolerance->itemText(item);
        if (!listed.endsWith(u'%'))
            continue;
        SCOPED_TRACE(listed.toStdString());
        chooseFromList(tolerance, item);
        EXPECT_EQ(tolerance->currentText(), listed) << "a choice from the list is not filtered";
        // A 4700 Ω reading against a 4700 Ω nominal passes at any tolerance. A reject here means
        // the chosen item's text was not read as a tolerance.
        measure(4700);
        EXPECT_EQ(rejectCode(), recording::VerdictPass);
    }
}

// Off is a tolerance box's state, set by what filled the box and never read from its text:
// a choice from the list (the item already chosen, too, after typing), typing, and a
// language switch, which gives the box back its chosen item in the new language.
TEST_F(RecordingTest, ToleranceBoxIsOffByWhatFilledItNotByItsWord)
{
    startLinkedWindow();
    activateWindow();
    primaryNominal()->setText(QStringLiteral("4700"));
    QComboBox* tolerance = primaryTolerance();
    const auto verdictAt = [&](double ohm) {
        measure(ohm);
        return rejectCode();
    };
    const auto typeSeven = [&] {
        tolerance->setFocus();
        tolerance->lineEdit()->selectAll();
        QTest::keyClick(tolerance->lineEdit(), Qt::Key_7);
        ASSERT_EQ(tolerance->currentText(), QStringLiteral("7%"));
    };
    // Index of the 1 % item in the tolerance list; item 0 is the off item.
    constexpr int OnePercentItem = 4;

    chooseFromList(tolerance, OnePercentItem);
    // 4800 Ω is about +2.1 % from 4700 Ω: a reject at 1 %, a pass with the tolerance off.
    EXPECT_EQ(verdictAt(4800), recording::VerdictPrimaryOut);
    chooseFromList(tolerance, 0);
    EXPECT_EQ(verdictAt(4800), recording::VerdictPass);
    typeSeven();
    EXPECT_EQ(verdictAt(5100), recording::VerdictPrimaryOut); // 8.5 % off
    chooseFromList(tolerance, 0);
    EXPECT_EQ(verdictAt(5100), recording::VerdictPass) << "the off item chosen again after typing";

    typeSeven();
    // Typed 7 % is replaced by the chosen off item, shown in the design language's word, so 5100 Ω
    // passes again.
    languageManager().setCurrentLanguage(languageManager().DesignLanguageName());
    EXPECT_EQ(tolerance->currentText(), QStringLiteral("выкл."));
    EXPECT_EQ(verdictAt(5100), recording::VerdictPass) << "the chosen off item, in the design language";
    chooseFromList(tolerance, OnePercentItem);
    // Switching back to English restores the chosen 1 % item, and 4800 Ω is rejected again.
    languageManager().setCurrentLanguage(QStringLiteral("English"));
    EXPECT_EQ(tolerance->currentText(), QStringLiteral("1%"));
    EXPECT_EQ(verdictAt(4800), recording::VerdictPrimaryOut);
}

// However little the table repaints as rows are appended and it scrolls, what the window
// shows of it must be what the table painted afresh shows.
TEST_F(RecordingTest, AppendedRowsLeaveTheTableAsAWholeRepaintShowsIt)
{
    startLinkedWindow();
    startRecording();
    setPrimaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    // Thirty readings are taken, enough rows to make the table scroll.
    for (const double ohm : {4700.0, 4800.0, 4650.0})
        for (int reading = 0; reading < 10; ++reading)
            measure(ohm + reading);
    QWidget* viewport = child<QTableView>("SG")->viewport();
    ASSERT_GT(log().gridRowCount() * child<QTableView>("SG")->rowHeight(0), viewport->height())
        << "the rows must have scrolled the table";
    // Posted paint events are flushed so the screen grab shows the table after its pending
    // repaints.
    QCoreApplication::sendPostedEvents(); // the pending repaints
    // The viewport's rectangle is mapped into the form's coordinates, the area grabWindow copies
    // from the screen.
    const QRect area(viewport->mapTo(form.get(), QPoint()), viewport->size());
    const QImage shown = form->screen()
                             ->grabWindow(form->winId(), area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Both images are converted to one format so that only the pixels are compared.
    EXPECT_EQ(shown, viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(RecordingTest, DISABLED_ScreenshotOfPassingAndRejectedRows)
{
    startLinkedWindow();
    startRecording();
    // Against 4700 Ω ±1 %, the readings 4650 (−1.06 %), 4760 (+1.28 %) and 5000 are rejects. 5000
    // is also +6.4 % off the 5 % secondary.
    setPrimaryReference(QStringLiteral("4700"), QStringLiteral("1%"));
    setSecondaryReference(QStringLiteral("4700"), QStringLiteral("5%"));
    for (const double ohm : {4700.0, 4650.0, 4760.0, 4705.0, 5000.0})
        measure(ohm);
    // A 10000 Ω secondary makes the last reading a secondary-only reject.
    setSecondaryReference(QStringLiteral("10000"), QStringLiteral("5%"));
    measure(4700.0);
    stopRecording();
    saveScreenshot(QStringLiteral("single_part_rows"));
}

// The lot set in the bench window goes with every reading of the next recording into the
// local database, beside the bench's and the user's names.
TEST_F(RecordingTest, ReadingsAreStoredWithTheLotOfTheBenchWindow)
{
    startLinkedWindow();
    setLot(QStringLiteral("24-117"));
    EXPECT_EQ(child<QLabel>("BenchLotCaption")->text(), QStringLiteral("Lot")) << "in the window's language";
    // Setting the lot writes the bench settings file at once, before any recording.
    EXPECT_TRUE(QFile::exists(dataHome.path() + QStringLiteral("/config/RLC_Data/bench.conf")));
    startRecording();
    measure(4700);
    measure(4800);
    stopRecording();

    const QList<QStringList> stored = storedReadings("lot, station, operator, position");
    const QList<std::optional<double>> values = storedNumbers("primary_value");
    ASSERT_EQ(stored.size(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(stored[row],
                  (QStringList{QStringLiteral("24-117"), session::DefaultStation(), session::DefaultOperator(),
                               QString::number(row + 1)}));
        // The stored primary value equals exactly the number behind the grid row.
        EXPECT_EQ(values[row], log().gridRowNumbers(row + 1)->values.primary->value);
    }
}

// Chosen one row per part, the window records a part once it has settled: the fixture's
// state shows above the table while the recording runs, the capture list waits until it
// stops, and the choice is kept with the bench's settings for the next start.
TEST_F(RecordingTest, OneRowPerPartShowsTheFixtureAndKeepsTheChoice)
{
    constexpr double kOpenFixtureOhm = 3e7; // past the meter's range: an overload
    startLinkedWindow();
    activateWindow();
    auto* capture = child<QComboBox>("CBox_Capture");
    EXPECT_EQ(capture->itemText(1), QStringLiteral("One row per part")) << "in the window's language";
    // Item 1 makes one row per part, and the choice is written straight away as capture=parts.
    chooseFromList(capture, 1);
    QFile bench(dataHome.path() + QStringLiteral("/config/RLC_Data/bench.conf"));
    ASSERT_TRUE(bench.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bench.readAll().contains("capture=parts\n"));

    auto* fixture = child<QLabel>("Label_Fixture");
    EXPECT_FALSE(fixture->isVisible()) << "nothing to show until a recording takes parts";
    startRecording();
    EXPECT_FALSE(capture->isEnabled()) << "a recording keeps what it makes rows of";
    EXPECT_TRUE(fixture->isVisible());
    // An overload reading means the fixture holds no part.
    measure(kOpenFixtureOhm);
    EXPECT_EQ(fixture->text(), QStringLiteral("Fixture empty: place a part"));
    measure(4710);
    EXPECT_EQ(fixture->text(), QStringLiteral("Part settling…"));
    // After 4710 Ω, four equal readings settle the part. The median of 4710 and four readings of
    // 4700 is 4700, the value its single row shows.
    for (const double ohm : {4700.0, 4700.0, 4700.0, 4700.0})
        measure(ohm);
    EXPECT_TRUE(fixture->text().startsWith(QStringLiteral("Part taken: R 4.7"))) << fixture->text().toStdString();
    // The open fixture again means the part was removed, and the label waits for the next one.
    measure(kOpenFixtureOhm);
    EXPECT_EQ(fixture->text(), QStringLiteral("Fixture empty: place a part"));
    stopRecording();
    EXPECT_TRUE(capture->isEnabled());
    EXPECT_FALSE(fixture->isVisible());

    EXPECT_EQ(cell(1, recording::MeasurementLogModel::PrimaryColumn), QStringLiteral("R 4.7000 kΩ"))
        << "the part's one row, the median reading as it came";
    EXPECT_TRUE(cell(2, recording::MeasurementLogModel::PrimaryColumn).isEmpty()) << "one row for six readings";
    // The database likewise gains a single reading for the part.
    EXPECT_EQ(storedNumbers("primary_value").size(), 1);
}

// How parts are told apart is typed into the bench window: what cannot be taken is said
// there and kept nowhere, what can is kept with the bench's settings.
TEST_F(RecordingTest, TheBenchWindowSetsHowPartsAreToldApart)
{
    startLinkedWindow();
    click("Button_Lot");
    ASSERT_TRUE(waitFor([&] { return child("BenchDialog") && child("BenchDialog")->isVisible(); }));
    // A settle count of 1 is outside the accepted range of 2 to 100. The dialog stays open and
    // says so, and nothing is written.
    child<QLineEdit>("BenchSettleEdit")->setText(QStringLiteral("1"));
    click("BenchOkButton");
    EXPECT_TRUE(child("BenchDialog")->isVisible()) << "a setting that cannot be taken keeps the window open";
    EXPECT_TRUE(child<QLabel>("BenchProblem")->text().contains(QStringLiteral("from 2 to 100")));
    child<QLineEdit>("BenchSettleEdit")->setText(QStringLiteral("4"));
    // The presence value is kept in its own number formatting, so 1e-8 is written as "1e-08".
    child<QLineEdit>("BenchPresenceEdit")->setText(QStringLiteral("1e-8"));
    click("BenchOkButton");
    EXPECT_FALSE(child("BenchDialog")->isVisible());
    QFile bench(dataHome.path() + QStringLiteral("/config/RLC_Data/bench.conf"));
    ASSERT_TRUE(bench.open(QIODevice::ReadOnly));
    const QByteArray kept = bench.readAll();
    EXPECT_TRUE(kept.contains("presence=1e-08\n")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("settle=4\n")) << kept.toStdString();
    // A field left empty is not written to the bench settings at all.
    EXPECT_FALSE(kept.contains("settle_tolerance")) << "an empty field is left to the part";
}
