#pragma once
#include <QObject>

namespace localisation {
struct MainLexicons;
}
namespace session {
class Recording;
}

namespace recording {

class TrendFeed;

// The lot report of the recording last stored, asked for in the trend's window: read back
// from the local database, which holds every row with its part and limits, every bin
// table put in force, and who recorded it where and with what; written as the HTML named
// and the PDF beside it. The trend's window shows the files written, or why they were not.
class LotReportWriter : public QObject {
    Q_OBJECT
public:
    LotReportWriter(TrendFeed& trend, const session::Recording& recording, const localisation::MainLexicons& lexicons,
                    QObject* parent);

private:
    void writeLotReport(const QString& htmlPath);

    TrendFeed& m_trend;
    const session::Recording& m_recording;
    const localisation::MainLexicons& m_lexicons;
};

} // namespace recording
