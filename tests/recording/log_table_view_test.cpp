#include "ui/recording/log_table_view.h"

#include "recording/measurement_log_model.h"

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace recording;

namespace {

constexpr int ReadingColumn = MeasurementLogModel::PrimaryColumn;
constexpr int FirstRows = 20;           // more than the view shows: it has scrolled
const QSize ViewSize(500, 8 * 24 + 30); // some eight rows under the column titles
const LogDisplayTexts Texts{"+", "-", u'.', u':'};

// A reading logged as the recording logs it: the row is appended if it is new, written,
// and made the current one, which scrolls the table to it.
void logReading(MeasurementLogModel& log, QTableView& view, int gridRow, const QString& text)
{
    MeasurementLogModel::RowWrite write;
    write.cells[MeasurementLogModel::PositionColumn] = gridRow;
    write.cells[ReadingColumn] = text;
    write.cells[MeasurementLogModel::RejectColumn] = LogVerdictMark{gridRow % 3 ? VerdictPass : VerdictPrimaryOut};
    write.verdict = gridRow % 3 ? VerdictPass : VerdictPrimaryOut;
    log.ensureGridRows(gridRow + 1);
    log.writeGridRow(gridRow, write);
    view.setCurrentIndex(log.index(gridRow - 1, ReadingColumn));
}

// The layout waits for a timer of its own, and the repaint it asks for is posted after it.
void paintPendingChanges()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What the window shows of the table's viewport, and the viewport painted afresh.
QImage shownViewport(QTableView& view)
{
    QWidget* viewport = view.viewport();
    const QRect area(viewport->mapTo(&view, QPoint()), viewport->size());
    return view.screen()
        ->grabWindow(view.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage freshViewport(QTableView& view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Something done to a log and its view between two paintings, named for the trace.
struct LogChange {
    const char* what;
    std::function<void(MeasurementLogModel&, QTableView&)> change;
};

// A log and its view, shown, after FirstRows readings, each painted as it came: more rows
// than the view shows, so it has scrolled.
struct ShownLog {
    MeasurementLogModel log;
    LogTableView view;

    bool showFirstRows()
    {
        log.ResetLog(1);
        log.setDisplayTexts(Texts);
        view.setModel(&log);
        view.resize(ViewSize);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        for (int row = 1; row <= FirstRows; ++row) {
            logReading(log, view, row, QString("R %1").arg(row * 100));
            paintPendingChanges();
        }
        return true;
    }
};

// Whatever changes come together between two paintings (rows appended and written, an
// earlier row rewritten, the texts of every row changed, the log emptied), the window
// shows what a repaint of the whole table shows.
TEST(LogTableView, ShowsWhatAWholeRepaintShowsAfterEachTurnOfChanges)
{
    const LogChange cases[] = {
        {"one reading appended", [](auto& log, auto& view) { logReading(log, view, FirstRows + 1, "R 1"); }},
        {"three readings appended at once",
         [](auto& log, auto& view) {
             for (int row = FirstRows + 1; row <= FirstRows + 3; ++row)
                 logReading(log, view, row, "R 3");
         }},
        {"a shown row rewritten, then one appended",
         [](auto& log, auto& view) {
             logReading(log, view, FirstRows - 2, "R rewritten");
             logReading(log, view, FirstRows + 1, "R 1");
         }},
        {"one appended, then a shown row rewritten",
         [](auto& log, auto& view) {
             logReading(log, view, FirstRows + 1, "R 1");
             logReading(log, view, FirstRows - 2, "R rewritten");
         }},
        {"a row above the shown ones rewritten and one appended",
         [](auto& log, auto& view) {
             log.setGridCell(1, ReadingColumn, QString("R first"));
             logReading(log, view, FirstRows + 1, "R 1");
         }},
        {"the texts of every row changed as one is appended",
         [](auto& log, auto& view) {
             logReading(log, view, FirstRows + 1, "R 1");
             log.setDisplayTexts({"Reject", "Pass", u',', u'.'});
         }},
        {"the log emptied and a reading logged",
         [](auto& log, auto& view) {
             log.ResetLog(4);
             logReading(log, view, 5, "R after reset");
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        ShownLog shown;
        ASSERT_TRUE(shown.showFirstRows());
        auto& [log, view] = shown;
        ASSERT_GT(view.verticalScrollBar()->value(), 0) << "the rows must have scrolled the table";

        testCase.change(log, view);
        paintPendingChanges();

        EXPECT_EQ(shownViewport(view), freshViewport(view));
    }
}

// The table's scroll bar keeps its groove painted between readings. Whatever changed since
// the last painting, the bar looks as the application's style paints a bar of that size,
// range, state and palette: a twin beside it, in the same window, is painted afresh.
TEST(LogTableView, ItsScrollBarLooksAsTheStylePaintsItAfterEveryChange)
{
    const LogChange steps[] = {
        {"rows shown", [](auto&, auto&) {}},
        {"rows appended, the slider moved",
         [](auto& log, auto& view) {
             for (int row = FirstRows + 1; row <= 2 * FirstRows; ++row)
                 logReading(log, view, row, "R more");
         }},
        {"the table made taller, the groove longer",
         [](auto&, auto& view) { view.resize(ViewSize + QSize(0, 4 * 24)); }},
        {"the table disabled", [](auto&, auto& view) { view.setEnabled(false); }},
        {"another button colour",
         [](auto&, auto& view) {
             QPalette palette = view.palette();
             palette.setColor(QPalette::Button, QColor(70, 130, 180));
             view.setPalette(palette);
         }},
        {"enabled again with the first palette",
         [](auto&, auto& view) {
             view.setEnabled(true);
             view.setPalette(QPalette());
         }},
    };
    ShownLog shown;
    ASSERT_TRUE(shown.showFirstRows());
    auto& [log, view] = shown;
    QScrollBar* bar = view.verticalScrollBar();
    QScrollBar twin(Qt::Vertical, &view);
    twin.hide();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(log, view);
        paintPendingChanges();
        ASSERT_TRUE(bar->isVisible());
        twin.resize(bar->size());
        twin.setRange(bar->minimum(), bar->maximum());
        twin.setPageStep(bar->pageStep());
        twin.setValue(bar->value());

        EXPECT_EQ(bar->grab().toImage(), twin.grab().toImage());
    }
}

} // namespace
