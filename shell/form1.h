#pragma once

#include "recording/part_in_force.h"

#include <QWidget>

#include <memory>

namespace bins {
class SortingFeed;
}
namespace dongle {
class ConnectionBox;
class DongleLink;
} // namespace dongle
namespace localisation {
struct MainLexicons;
class TLangManClient;
class TLangManEngine;
} // namespace localisation
namespace panel {
class FrontPanel;
}
namespace recording {
class ProfileBox;
class ProfileController;
class ProfileStore;
class RecordingPanel;
class ReferenceBox;
class TrendFeed;
struct StateFileReading;
} // namespace recording
namespace session {
class MeterSession;
class Recording;
} // namespace session

// The main window "Form1": the composition of the program's components. It creates them,
// lays them out as designed, connects them, and runs the window's creation, first showing,
// language switch and closing. The components own their controls, their state and the
// rules that derive one from the other.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The window's designed inside size; it opens at this size.
    static constexpr QSize kDesignedClientSize{1014, 636};

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Runs the creation handler and shows the window (which runs FormShow once).
    void createAndShow();

    // The components, for whoever drives the window as a whole (tests, benchmarks).
    dongle::DongleLink& link() const { return *m_link; }
    session::MeterSession& session() const { return *m_session; }
    recording::ProfileStore& profiles() const { return *m_profiles; }
    panel::FrontPanel& frontPanel() const { return *m_frontPanel; }
    recording::ReferenceBox& referenceBox() const { return *m_referenceBox; }
    recording::RecordingPanel& recordingPanel() const { return *m_recordingPanel; }
    session::Recording& recording() const { return *m_recording; }
    const localisation::MainLexicons& lexicons() const { return *m_lexicons; }
    localisation::TLangManEngine& languageManager() const { return *m_languages; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void layOut();
    void wireLink();
    void wireMeter();
    void wireRecording();
    void setUpLocalisation();

    void FormCreate();
    void FormShow();
    void showNoModemMessage();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void FormResize();
    void FormKeyDown(int key);
    void LangManChangeLangQuery(bool& Continue);
    void LangManChangeLanguage();

    void applyStateReading(const recording::StateFileReading& reading);
    void wireSorting();
    recording::PartInForce partInForce() const;
    void storeAutoConnectFlag(bool on);
    void rememberLanguageIndex();
    QList<class QComboBox*> savedComboBoxes() const;

    std::unique_ptr<localisation::TLangManEngine> m_languages; // LangMan
    std::unique_ptr<localisation::MainLexicons> m_lexicons;
    std::unique_ptr<localisation::TLangManClient> m_translator; // LangManClient1
    dongle::DongleLink* m_link = nullptr;
    session::MeterSession* m_session = nullptr;
    recording::ProfileStore* m_profiles = nullptr;
    recording::ProfileBox* m_profileBox = nullptr;
    panel::FrontPanel* m_frontPanel = nullptr;
    dongle::ConnectionBox* m_connectionBox = nullptr;
    recording::ReferenceBox* m_referenceBox = nullptr;
    recording::RecordingPanel* m_recordingPanel = nullptr;
    recording::ProfileController* m_profileController = nullptr;
    recording::TrendFeed* m_trendFeed = nullptr;
    bins::SortingFeed* m_sortingFeed = nullptr;
    session::Recording* m_recording = nullptr;
    QList<int> m_savedComboIndexes; // SavedComboIndexes, in the order of savedComboBoxes()
    bool m_shownOnce = false;
};
