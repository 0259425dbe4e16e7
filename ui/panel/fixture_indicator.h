#pragma once
#include "session/part_capture.h"

#include <QLabel>
#include <QTimer>

namespace localisation {
struct MainLexicons;
}
namespace session {
class Recording;
}

namespace panel {

// The indicator's words, in the interface language; captured takes %1, what the part came to
// (its bin, or its primary value where nothing sorts it).
struct FixtureTexts {
    QString empty, settling, captured;
};
FixtureTexts FixtureTextsOf(const localisation::MainLexicons& lexicons);

// What the fixture holds while one row is taken per part (empty, settling, captured), and a
// short flash at each capture, green for a part that passed and red for a reject, so that the
// operator can place the next part without looking at the table.
class FixtureIndicator : public QLabel {
    Q_OBJECT
public:
    static constexpr int kCueMs = 700;

    explicit FixtureIndicator(QWidget* parent = nullptr);

    void setTexts(const FixtureTexts& texts);
    void showState(session::FixtureState state);
    // A part was captured: what it came to, and whether it was rejected.
    void showCapture(const QString& cameTo, bool rejected);

private:
    void showText();
    void cue(bool rejected);

    FixtureTexts m_texts;
    session::FixtureState m_state = session::FixtureState::Empty;
    QString m_cameTo;
    QTimer m_cueEnd;
};

// The indicator shows the recording's fixture while it runs taking one row per part, and is
// hidden otherwise.
void FollowFixture(FixtureIndicator& indicator, session::Recording& recording);

} // namespace panel
