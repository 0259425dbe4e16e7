/*
 * Reads and writes the bench settings file as name=value lines. ReadBenchSettings splits the bytes
 * into lines, skips blanks and # lines, and sends each name to one of three handlers in turn: the
 * capture word, the table of part-telling keys that parse and check their own values, or the table
 * of plain text fields, whose database value is checked first. A line that cannot be taken becomes
 * a numbered problem. Saving runs BenchSettingsProblem before BenchSettingsBytes, which writes the
 * header, the text keys, capture when not the default and the part-telling keys that are set, and
 * hands the bytes to WriteWholeFile.
 */
#include "store/bench_settings.h"

#include "platform/whole_file.h"
#include "recording/row_numbers.h"
#include "store/database_url.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <array>

namespace store {
namespace {

// Written as the first line of every saved file; because it starts with #, reading it back skips
// it like any comment.
constexpr char kHeader[] = "# what the logger keeps about its bench\n";
// Handled on its own before either table, since its value is a mode word rather than free text or
// a number.
constexpr char kCaptureKey[] = "capture";

// How parts are told apart: each key reads its value as typed, or says why it cannot.
struct CaptureKey {
    const char* name;
    QString (*take)(BenchSettings& settings, const QString& value); // empty, or the problem
    // Returns nullopt for a setting left unset, so BenchSettingsBytes leaves that key out of the
    // file altogether.
    std::optional<QString> (*written)(const BenchSettings& settings);
};

// A set int or double goes through NumberText as a double, so settle and the two real-valued keys
// are formatted the same way; unset stays unset.
template <typename T> std::optional<QString> numberText(const std::optional<T>& value)
{
    return value ? std::optional<QString>(recording::NumberText(double(*value))) : std::nullopt;
}

// Each take stores whatever its parser returned and reports the message when that is empty; the
// reader adds ", not '<value>'" to it. The order of this array is the order the keys are written.
const std::array<CaptureKey, 3> kCaptureKeys{{
    {"presence",
     [](BenchSettings& settings, const QString& value) {
         settings.presence = recording::PresenceOfText(value);
         return settings.presence ? QString() : QStringLiteral("presence is a level above 0 in Ω, H or F");
     },
     [](const BenchSettings& settings) { return numberText(settings.presence); }},
    {"settle",
     [](BenchSettings& settings, const QString& value) {
         settings.settleReadings = recording::SettleReadingsOfText(value);
         return settings.settleReadings ? QString()
                                        : QStringLiteral("settle is a number of readings from %1 to %2")
                                              .arg(recording::kFewestSettleReadings)
                                              .arg(recording::kMostSettleReadings);
     },
     [](const BenchSettings& settings) { return numberText(settings.settleReadings); }},
    {"settle_tolerance",
     [](BenchSettings& settings, const QString& value) {
         settings.settleTolerancePct = recording::SettleToleranceOfText(value);
         return settings.settleTolerancePct ? QString()
                                            : QStringLiteral("settle_tolerance is a percentage above 0 and below 100");
     },
     [](const BenchSettings& settings) { return numberText(settings.settleTolerancePct); }},
}};

// Exact, case-sensitive match against the names above; nullptr tells the reader to try the plain
// text keys next.
const CaptureKey* captureKeyNamed(QStringView name)
{
    for (const CaptureKey& key : kCaptureKeys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

struct Key {
    const char* name;
    // A pointer to member, so one loop can check, write and read all four text fields.
    QString BenchSettings::*field;
};

// Also the order in which these keys are written to the file.
const std::array<Key, 4> kKeys{{
    {"database", &BenchSettings::database},
    {"station", &BenchSettings::station},
    {"operator", &BenchSettings::operatorName},
    {"lot", &BenchSettings::lot},
}};

// Same exact match as captureKeyNamed; nullptr means the name is unknown and the line becomes a
// problem.
const Key* keyNamed(QStringView name)
{
    for (const Key& key : kKeys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

// Why a database setting cannot be kept, or empty.
QString databaseProblem(const QString& text)
{
    // An empty database means the default is used, so there is nothing to check.
    if (text.isEmpty())
        return {};
    const auto read = ReadDatabaseUrl(text);
    if (const auto* problem = std::get_if<QString>(&read))
        return *problem;
    const DatabaseUrl& url = std::get<DatabaseUrl>(read);
    // A URL that reads fine is still refused when it carries a password, so no password is ever
    // written to the file.
    if (url.carriesPassword())
        return QStringLiteral("the database URL carries a password, which is not kept; put it in ~/.pgpass or "
                              "PGPASSWORD instead");
    return {};
}

} // namespace

BenchSettingsReading ReadBenchSettings(const QByteArray& bytes)
{
    BenchSettingsReading reading;
    // A line ends as on any system, so a carriage return is never taken into a value.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n?|\\n"));
    const QStringList lines = QString::fromUtf8(bytes).split(lineEnd);
    // index + 1 is the line's 1-based number in the problem text, counting blank and comment lines
    // too.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Trimmed first, so indented comments are skipped and spaces around the name and value do
        // not count.
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto problem = [&](const QString& what) {
            reading.problems << QStringLiteral("line %1: %2").arg(index + 1).arg(what);
        };
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            problem(QStringLiteral("'%1' is no setting=value").arg(line));
            continue;
        }
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Capture is tried before both tables, so its name never reaches keyNamed.
        if (name == QLatin1String(kCaptureKey)) {
            if (const std::optional<recording::CaptureMode> mode = recording::CaptureModeOfWord(value))
                reading.settings.capture = *mode;
            else
                problem(QStringLiteral("capture is readings or parts, not '%1'").arg(value));
            continue;
        }
        if (const CaptureKey* key = captureKeyNamed(name)) {
            if (const QString why = key->take(reading.settings, value); !why.isEmpty())
                problem(why + QStringLiteral(", not '%1'").arg(value));
            continue;
        }
        const Key* key = keyNamed(name);
        if (!key) {
            problem(QStringLiteral("there is no setting '%1'").arg(name));
            continue;
        }
        // Only the database gets a check before it is taken; a refused value is not assigned, so
        // the field keeps what it had.
        if (key->field == &BenchSettings::database) {
            if (const QString why = databaseProblem(value); !why.isEmpty()) {
                problem(why);
                continue;
            }
        }
        // Assigns through the member pointer; a name that appears twice ends with the later line's
        // value.
        reading.settings.*key->field = value;
    }
    return reading;
}

QString BenchSettingsProblem(const BenchSettings& settings)
{
    // A line break in a value would be written as a second line of the file and read back as
    // another setting or as a problem.
    for (const Key& key : kKeys) {
        const QString& value = settings.*key.field;
        if (value.contains(u'\n') || value.contains(u'\r'))
            return QStringLiteral("the %1 must fit on one line").arg(QLatin1String(key.name));
    }
    // Trimmed because BenchSettingsBytes writes the trimmed value, so the text checked is the text
    // that would be kept.
    return databaseProblem(settings.database.trimmed());
}

QByteArray BenchSettingsBytes(const BenchSettings& settings)
{
    QByteArray bytes(kHeader);
    for (const Key& key : kKeys) {
        const QString& value = settings.*key.field;
        // Blank values are left out, so reading the file back leaves those fields at their empty
        // default.
        if (!value.trimmed().isEmpty())
            bytes += QByteArray(key.name) + '=' + value.trimmed().toUtf8() + '\n';
    }
    // A file that never chose keeps the bytes it had.
    if (settings.capture != recording::CaptureMode::EveryReading)
        bytes += QByteArray(kCaptureKey) + '=' + recording::CaptureModeWord(settings.capture).toUtf8() + '\n';
    // Writes only the part-telling keys that are set, in table order.
    for (const CaptureKey& key : kCaptureKeys) {
        if (const std::optional<QString> value = key.written(settings))
            bytes += QByteArray(key.name) + '=' + value->toUtf8() + '\n';
    }
    return bytes;
}

QString DefaultBenchSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/RLC_Data/bench.conf");
}

BenchSettingsReading LoadBenchSettings(const QString& path)
{
    QFile file(path);
    // A missing file yields a default reading: default settings and no problems.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("cannot read the bench settings %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return ReadBenchSettings(file.readAll());
}

void SaveBenchSettings(const QString& path, const BenchSettings& settings)
{
    // fail always throws, so each check below stops the save once it fails.
    const auto fail = [&path](const QString& reason) {
        throw StoreError(
            QStringLiteral("cannot write the bench settings %1: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    // Checked before any writing, so refused settings never replace the file that is already
    // there.
    if (const QString problem = BenchSettingsProblem(settings); !problem.isEmpty())
        fail(problem);
    // WriteWholeFile returns a reason on failure and nullopt on success.
    if (const std::optional<QString> problem = platform::WriteWholeFile(path, BenchSettingsBytes(settings)))
        fail(*problem);
}

} // namespace store
