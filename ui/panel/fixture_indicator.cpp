/*
 * Shows in a label what the fixture holds while a recording takes one row per part, and flashes
 * its background at each capture. The texts come from the lexicons through FixtureTextsOf and
 * setTexts, the state from showState or showCapture, and every one of these calls redraws the
 * label from the stored texts and state. FollowFixture connects the label to a recording: it shows
 * or hides the label as recording starts and stops, passes on each state change, and turns every
 * captured row into a capture with its bin or primary value and its verdict.
 */
#include "ui/panel/fixture_indicator.h"

#include "localisation/main_lexicons.h"
#include "recording/measurement_log_model.h"
#include "session/recording.h"

namespace panel {
namespace {

const QString kPassCue = QStringLiteral("background: #3cb043; color: white;");
const QString kRejectCue = QStringLiteral("background: #d0312d; color: white;");

} // namespace

FixtureTexts FixtureTextsOf(const localisation::MainLexicons& lexicons)
{
    return {lexicons.D4.GetItem(localisation::FixtureEmpty), lexicons.D4.GetItem(localisation::FixtureSettling),
            lexicons.D4.GetItem(localisation::FixtureCaptured)};
}

// The single-shot timer clears the style sheet kCueMs (700 ms) after a cue; a new capture within
// that time restarts it, so the flash lasts from the last capture.
FixtureIndicator::FixtureIndicator(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    m_cueEnd.setSingleShot(true);
    m_cueEnd.setInterval(kCueMs);
    connect(&m_cueEnd, &QTimer::timeout, this, [this] { setStyleSheet({}); });
}

// Redrawing at once lets a language switch show in the current state without waiting for the next
// state change.
void FixtureIndicator::setTexts(const FixtureTexts& texts)
{
    m_texts = texts;
    showText();
}

void FixtureIndicator::showState(session::FixtureState state)
{
    m_state = state;
    showText();
}

void FixtureIndicator::showCapture(const QString& cameTo, bool rejected)
{
    m_state = session::FixtureState::Captured;
    m_cameTo = cameTo;
    showText();
    cue(rejected);
}

// Only the captured text takes an argument: with m_cameTo "A3" and a captured text "Captured: %1"
// the label reads "Captured: A3".
void FixtureIndicator::showText()
{
    switch (m_state) {
    case session::FixtureState::Empty: setText(m_texts.empty); break;
    case session::FixtureState::Settling: setText(m_texts.settling); break;
    case session::FixtureState::Captured: setText(m_texts.captured.arg(m_cameTo)); break;
    }
}

void FixtureIndicator::cue(bool rejected)
{
    setStyleSheet(rejected ? kRejectCue : kPassCue);
    m_cueEnd.start();
}

void FollowFixture(FixtureIndicator& indicator, session::Recording& followed)
{
    using recording::LogRow;
    // The label is visible only while the recording runs and takes one row per part; each toggle
    // also shows the state in force, so a restarted recording does not keep the last capture's
    // text.
    const auto show = [shown = &indicator, source = &followed](bool running) {
        shown->setVisible(running && source->captureMode() == recording::CaptureMode::OnePerPart);
        shown->showState(source->fixtureState());
    };
    // The first call matches the label to the recording as it already is, since recordingToggled
    // comes only on the next change.
    show(followed.isRecording());
    QObject::connect(&followed, &session::Recording::recordingToggled, &indicator, show);
    QObject::connect(&followed, &session::Recording::fixtureStateChanged, &indicator, &FixtureIndicator::showState);
    QObject::connect(&followed, &session::Recording::partCaptured, &indicator,
                     [shown = &indicator, source = &followed](const LogRow& row) {
                         // A sorted row shows its bin's word; an unsorted one shows its primary
                         // column's cell as the log shows it, using the recording's headings.
                         const QString cameTo = row.numbers->bin
                             ? bins::BinWord(*row.numbers->bin)
                             : recording::LogCellText(row.cells[recording::MeasurementLogModel::PrimaryColumn],
                                                      source->headings().texts);
                         // A row with no verdict counts as passed, so only a verdict other than
                         // VerdictPass gives the reject cue.
                         shown->showCapture(
                             cameTo, row.numbers->verdict.value_or(recording::VerdictPass) != recording::VerdictPass);
                     });
}

} // namespace panel
