#pragma once
#include "recording/log_cell_text.h"

#include <QString>
#include <QStringList>

namespace localisation {
struct MainLexicons;
}

namespace recording {

class MeasurementLogModel;

// What a recording's rows are titled and shown with, in the lexicons' current language: the
// single-part log's ten column titles and the bin column's, and the verdict marks and
// separators its cells are shown with (the user's separators).
struct LogHeadings {
    QStringList titles;
    QString binTitle;
    LogDisplayTexts texts;
};
LogHeadings LogHeadingsOf(const localisation::MainLexicons& lexicons);

// The table takes the titles and the texts its cells are shown with.
void ShowLogHeadings(MeasurementLogModel& log, const LogHeadings& headings);

} // namespace recording
