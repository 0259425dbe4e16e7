/*
 * Builds a recording's headings from the lexicons in their current language and hands them to the
 * log model: ten column titles, the bin title, the verdict marks and the system separators.
 */
#include "recording/log_headings.h"

#include "localisation/main_lexicons.h"
#include "recording/log_formats.h"
#include "recording/measurement_log_model.h"

namespace recording {

// The titles of D2 follow the log's columns in order.
LogHeadings LogHeadingsOf(const localisation::MainLexicons& lexicons)
{
    using namespace localisation;
    LogHeadings headings;
    for (int column = 0; column < MeasurementLogModel::ColumnCount; ++column)
        headings.titles << lexicons.D2.GetItem(PositionTitle + column);
    headings.binTitle = lexicons.D4.GetItem(BinHeading);
    // Braced initialisation fills fields in declaration order, so this order must match
    // LogDisplayTexts.
    headings.texts = {lexicons.D3.GetItem(RejectMark), lexicons.D3.GetItem(PassMark), SystemDecimalSeparator(),
                      SystemTimeSeparator()};
    return headings;
}

void ShowLogHeadings(MeasurementLogModel& log, const LogHeadings& headings)
{
    // titles needs at least ColumnCount entries, as LogHeadingsOf makes them.
    for (int column = 0; column < MeasurementLogModel::ColumnCount; ++column)
        log.setHeaderText(column, headings.titles[column]);
    log.setBinHeaderText(headings.binTitle);
    log.setDisplayTexts(headings.texts);
}

} // namespace recording
