#include "ui/recording/lot_report_writer.h"

#include "localisation/main_lexicons.h"
#include "report/database_source.h"
#include "report/report_error.h"
#include "report/report_files.h"
#include "session/recording.h"
#include "ui/recording/trend_feed.h"

#include <QDir>

namespace recording {

LotReportWriter::LotReportWriter(TrendFeed& trend, const session::Recording& recording,
                                 const localisation::MainLexicons& lexicons, QObject* parent) :
    QObject(parent),
    m_trend(trend), m_recording(recording), m_lexicons(lexicons)
{
    connect(&m_trend, &TrendFeed::lotReportRequested, this, &LotReportWriter::writeLotReport);
}

// A database that failed holds part of the recording at most: a report of it would
// misstate the lot.
void LotReportWriter::writeLotReport(const QString& htmlPath)
{
    using namespace localisation;
    const std::optional<session::StoredRecording> stored = m_recording.lastStored();
    if (m_recording.databaseFailed()) {
        m_trend.showReportOutcome(m_lexicons.D4.GetItem(LotReportNotWritten)
                                  + m_lexicons.D4.GetItem(RecordingNotStoredWhole));
        return;
    }
    if (!stored) {
        m_trend.showReportOutcome(m_lexicons.D4.GetItem(NothingToReport));
        return;
    }
    try {
        const report::ReportPaths paths = report::HtmlAndPdfBeside(htmlPath);
        report::WriteReport(report::ReadStoredRecording(stored->databasePath, stored->recordingId), paths);
        m_trend.showReportOutcome(m_lexicons.D4.GetItem(LotReportWritten) + QDir::toNativeSeparators(paths.html)
                                  + QStringLiteral(", ") + QDir::toNativeSeparators(paths.pdf));
    } catch (const report::ReportError& error) {
        // The reason names the file and what went wrong with it, in the report's own words.
        m_trend.showReportOutcome(m_lexicons.D4.GetItem(LotReportNotWritten) + error.message());
    }
}

} // namespace recording
