/*
 * Holds the bench settings and moves them between their file, the recording and the bench window.
 * load reads the file, reports each problem, and applies whatever was read; keep saves confirmed
 * settings and applies them, and offer and chooseCapture both end in keep or the window that leads
 * to it. apply hands the recording its bench names, database, capture mode and capture figures,
 * and namedDatabase chooses the database from the settings, then the environment. The window is
 * built only when first offered and is parented to the main window.
 */
#include "ui/recording/bench_keeper.h"

#include "localisation/main_lexicons.h"
#include "rlc_version.h"
#include "session/recording.h"
#include "store/measurement_store.h"
#include "store/store_error.h"
#include "ui/recording/bench_dialog.h"

#include <QDir>

namespace recording {
namespace {

// Read only when the settings name no database; its name also appears in the status line when its
// value cannot be read.
const QString kDatabaseVariable = QStringLiteral("RLC_DATABASE");

} // namespace

BenchKeeper::BenchKeeper(session::Recording& recording, const localisation::MainLexicons& lexicons, QWidget* window) :
    QObject(window), m_recording(recording), m_lexicons(lexicons),
    m_dialog(
        [this, window] {
            // The dialog is parented to the main window, and its confirmed settings come back
            // through keep, so they are both saved and applied.
            auto* dialog = new BenchDialog(window);
            connect(dialog, &BenchDialog::settingsChosen, this, &BenchKeeper::keep);
            return dialog;
        },
        // A dialog keeps its inner widgets from the translating client; ours are named to be
        // translated, so each is taken in by itself.
        [this](QWidget* dialog) {
            for (QWidget* part : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                emit partBuilt(part);
        })
{
}

void BenchKeeper::load()
{
    const QString path = store::DefaultBenchSettingsPath();
    // Problems in a file that could still be read are logged one per line with the file's path
    // while its settings are still used; a StoreError leaves m_settings as it was. apply runs in
    // every case, so the recording always gets settings.
    try {
        const store::BenchSettingsReading reading = store::LoadBenchSettings(path);
        for (const QString& problem : reading.problems)
            emit statusLine(m_lexicons.D4.GetItem(localisation::BenchNotRead) + QDir::toNativeSeparators(path)
                            + QStringLiteral(", ") + problem);
        m_settings = reading.settings;
    } catch (const store::StoreError& error) {
        emit statusLine(m_lexicons.D4.GetItem(localisation::BenchNotRead) + error.message());
    }
    apply();
}

// What the settings leave empty, the computer and the environment name.
void BenchKeeper::apply()
{
    m_recording.setBench(
        session::NamedBench(m_settings.station, m_settings.operatorName, m_settings.lot, QStringLiteral(RLC_VERSION)));
    m_recording.useDatabase(namedDatabase());
    m_recording.setCaptureMode(m_settings.capture);
    // Unset settle readings become kDefaultSettleReadings here, while presence and tolerance are
    // passed on unset.
    m_recording.setCaptureSettings({m_settings.presence,
                                    m_settings.settleReadings.value_or(session::kDefaultSettleReadings),
                                    m_settings.settleTolerancePct});
}

// A name that cannot be read is said with where it came from, and the default file used.
std::optional<store::DatabaseUrl> BenchKeeper::namedDatabase()
{
    // The settings' name wins over the environment: with the settings empty and RLC_DATABASE set,
    // the variable's text is read; with both empty, no database is named.
    const bool fromSettings = !m_settings.database.isEmpty();
    const QString text = fromSettings ? m_settings.database : qEnvironmentVariable(qPrintable(kDatabaseVariable));
    if (text.isEmpty())
        return std::nullopt;
    const auto read = store::ReadDatabaseUrl(text);
    if (const auto* url = std::get_if<store::DatabaseUrl>(&read))
        return *url;
    // The status line names the source of the bad text, the settings file's path or the variable's
    // name, followed by the reader's message.
    emit statusLine(m_lexicons.D4.GetItem(localisation::DatabaseNotKept)
                    + (fromSettings ? QDir::toNativeSeparators(store::DefaultBenchSettingsPath()) : kDatabaseVariable)
                    + QStringLiteral(": ") + std::get<QString>(read));
    return std::nullopt;
}

void BenchKeeper::offer()
{
    BenchDialog* dialog = m_dialog.get();
    dialog->setWindowTitle(m_lexicons.D4.GetItem(localisation::BenchTitle));
    // The database placeholder shows what an empty field falls back to: the environment's value
    // when set, else the store's default path.
    const QString environment = qEnvironmentVariable(qPrintable(kDatabaseVariable));
    dialog->offer(m_settings,
                  {session::DefaultStation(), session::DefaultOperator(),
                   environment.isEmpty() ? store::MeasurementStore::defaultPath() : environment});
}

void BenchKeeper::chooseCapture(CaptureMode mode)
{
    // Only the capture mode changes, and it goes through keep, so the file and the recording both
    // get it.
    store::BenchSettings settings = m_settings;
    settings.capture = mode;
    keep(settings);
}

// The settings apply from the next recording on, kept or not.
void BenchKeeper::keep(const store::BenchSettings& settings)
{
    // m_settings is replaced before saving, so a failed save is reported while the settings still
    // apply in this session.
    m_settings = settings;
    try {
        store::SaveBenchSettings(store::DefaultBenchSettingsPath(), settings);
    } catch (const store::StoreError& error) {
        emit statusLine(m_lexicons.D4.GetItem(localisation::BenchNotKept) + error.message());
    }
    apply();
}

} // namespace recording
