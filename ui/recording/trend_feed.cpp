#include "ui/recording/trend_feed.h"

#include "localisation/main_lexicons.h"
#include "meter/unit_texts.h"
#include "recording/primary_band.h"
#include "recording/reference_kind.h"
#include "ui/trend/trend_chart_window.h"

#include <optional>

namespace recording {
namespace {

// The band of the reference the reading was judged against, where it is of the quantity
// the reading shows.
std::optional<trend::Reference> bandOf(const LogRow& row)
{
    const PrimaryReferenceValue& reference = row.reference.primary;
    if (ReferenceKindOf(row.numbers->values.primaryKind) != reference.kind)
        return std::nullopt;
    const std::optional<PrimaryBand> band = PrimaryToleranceBand(reference);
    if (!band)
        return std::nullopt;
    return trend::Reference{band->nominal, band->lower, band->upper};
}

} // namespace

TrendFeed::TrendFeed(const localisation::MainLexicons& lexicons, QWidget* window) :
    QObject(window), m_lexicons(lexicons),
    m_window(
        [window] {
            auto* chart = new trend::TrendChartWindow(window);
            chart->hide();
            return chart;
        },
        [this](QWidget* chart) {
            connect(static_cast<trend::TrendChartWindow*>(chart), &trend::TrendChartWindow::lotReportRequested, this,
                    &TrendFeed::lotReportRequested);
            emit partBuilt(chart);
        })
{
}

void TrendFeed::showTexts()
{
    m_window.get()->setTexts(m_lexicons.D4.GetItem(localisation::TrendTitle),
                             m_lexicons.D2.GetItem(localisation::TimeTitle),
                             m_lexicons.D1.GetItem(localisation::FailedMessage));
}

void TrendFeed::rowRecorded(const LogRow& row)
{
    const ReadingValues& values = row.numbers->values;
    const std::optional<QString> letter = meter::PrimaryLetter(values.primaryKind);
    // A hold is one value, drawn once however many rows it makes.
    if (!letter || !values.primary || values.primary->overload || RepeatsAHold(row.how))
        return;
    showTexts();
    trend::TrendChartWindow* chart = m_window.get();
    chart->setQuantity(*letter, meter::UnitTexts::From(m_lexicons).unitOf(values.primaryKind));
    chart->setReference(bandOf(row));
    chart->addReading(row.when, values.primary->value, row.numbers->verdict.value_or(VerdictPass) != VerdictPass);
}

// The chart is built as the recording starts rather than at its first reading, so that
// building it never holds up the readings coming in.
void TrendFeed::recordingToggled(bool running)
{
    if (running)
        m_window.get()->clear();
}

void TrendFeed::show()
{
    showTexts();
    trend::TrendChartWindow* chart = m_window.get();
    chart->show();
    chart->raise();
    chart->activateWindow();
}

void TrendFeed::showReportOutcome(const QString& outcome)
{
    m_window.get()->showReportOutcome(outcome);
}

} // namespace recording
