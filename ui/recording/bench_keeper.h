#pragma once
#include "store/bench_settings.h"
#include "store/database_url.h"
#include "ui/panel/built_on_first_use.h"

#include <QObject>

#include <optional>

class QWidget;

namespace localisation {
struct MainLexicons;
}
namespace session {
class Recording;
}

namespace recording {

class BenchDialog;

// The bench's settings (lot, station, operator, database, capture) between their file, the recording
// and the bench window: read at the start, applied to the recording (what they leave empty
// the computer and the environment name: RLC_DATABASE for the database), offered in the
// window, and kept in the file and applied from the next recording on once the user
// confirms them. A file or a database name that cannot be read is said in the status log.
// The window is built on first use.
class BenchKeeper : public QObject {
    Q_OBJECT
public:
    BenchKeeper(session::Recording& recording, const localisation::MainLexicons& lexicons, QWidget* window);

    // Reads the settings' file and applies them.
    void load();
    // The bench window comes up with the settings.
    void offer();
    // What recordings make rows of, from the next recording on, kept with the settings.
    void chooseCapture(recording::CaptureMode mode);
    recording::CaptureMode capture() const { return m_settings.capture; }

signals:
    // A line for the status log.
    void statusLine(const QString& line);
    // A part of the bench window was built, to be translated.
    void partBuilt(QWidget* part);

private:
    void apply();
    void keep(const store::BenchSettings& settings);
    std::optional<store::DatabaseUrl> namedDatabase();

    session::Recording& m_recording;
    const localisation::MainLexicons& m_lexicons;
    store::BenchSettings m_settings;
    panel::BuiltOnFirstUse<BenchDialog> m_dialog;
};

} // namespace recording
