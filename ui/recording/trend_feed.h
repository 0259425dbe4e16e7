#pragma once
#include "session/recording_sink.h"
#include "ui/panel/built_on_first_use.h"

#include <QObject>

class QWidget;

namespace localisation {
struct MainLexicons;
}
namespace trend {
class TrendChartWindow;
}

namespace recording {

// Feeds the trend chart with the recording's rows: each row's primary value as the meter
// showed it, overloads left out, with the band of the primary reference it was judged
// against while that judges the same quantity; a new chart for each recording. The chart's
// window is built when it is first needed: when a recording starts, a row is recorded
// outside one, or the user asks for the chart.
class TrendFeed : public QObject, public session::RecordingSink {
    Q_OBJECT
public:
    TrendFeed(const localisation::MainLexicons& lexicons, QWidget* window);

    void rowRecorded(const LogRow& row) override;
    // A recording starts a new chart.
    void recordingToggled(bool running);
    // The chart's window comes up.
    void show();
    // What became of the lot report asked for in the chart's window.
    void showReportOutcome(const QString& outcome);

signals:
    // The chart's window was built, the first time it was needed.
    void partBuilt(QWidget* part);
    // The user asked for the lot report in these files: the HTML named and the PDF beside it.
    void lotReportRequested(const QString& htmlPath);

private:
    void showTexts();

    const localisation::MainLexicons& m_lexicons;
    panel::BuiltOnFirstUse<trend::TrendChartWindow> m_window;
};

} // namespace recording
