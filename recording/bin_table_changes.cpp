/*
 * Makes a batch of bin-table file writes and removals recoverable after an interruption. Steps are
 * queued with put and remove; writeDown stores them in a record file in the bin-table folder
 * together with a SHA-256 digest of the new profile, and make carries them out in order and then
 * deletes the record. Settle, given a profile path, looks for a leftover record and decides by
 * that digest: if the profile on disk matches it, the steps are made again; if not, no step is
 * made and only the record is removed. It returns a message for each outcome, or nullopt when no
 * record exists.
 */
#include "recording/bin_table_changes.h"

#include "platform/durable_folder.h"
#include "platform/whole_file.h"
#include "recording/bin_table_place.h"
#include "recording/file_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace recording {
namespace {

// The record: a title line, the profile's digest, then a line a step. Names and contents are
// percent-encoded, so that no field holds a space or a line end.
const QString kRecordName = QStringLiteral(".pending-table-changes");
// The title must be the first line of a record; read refuses any record whose first line differs.
constexpr QByteArrayView kTitle("bin table changes of a profile");
constexpr QByteArrayView kProfileWord("profile");
constexpr QByteArrayView kPutWord("put");
constexpr QByteArrayView kRemoveWord("remove");
// Space and line end can serve as separators because toPercentEncoding encodes both inside names
// and contents.
constexpr char kSeparator = ' ';
constexpr char kLineEnd = '\n';

// Hex digits hold neither separator, so the digest fits in one field of the profile line.
QByteArray digestOf(const QByteArray& profile)
{
    return QCryptographicHash::hash(profile, QCryptographicHash::Sha256).toHex();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A name from a record that names a file of the folder itself, and nothing above or below it.
bool isPlainFileName(const QString& name)
{
    // The name is joined to the folder with filePath in make, so the empty name, ".", ".." and any
    // name with a slash are refused.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

QString failedRecord(const QString& profilePath, const QString& record, const QString& reason)
{
    return QStringLiteral("an operation on the profile %1 was interrupted, and what it wrote down in %2 cannot be read "
                          "(%3): its bin tables may not belong to the parts they are named for. Check them in the "
                          "bins window, then delete %2.")
        .arg(shown(profilePath), shown(record), reason);
}

} // namespace

BinTableChanges::BinTableChanges(QString profilePath) : m_profilePath(std::move(profilePath)) {}

void BinTableChanges::put(const QString& fileName, const QByteArray& content)
{
    // Steps are kept, and later made, in the order given; nothing touches the disk until make.
    m_steps.push_back({fileName, content});
}

void BinTableChanges::remove(const QString& fileName)
{
    m_steps.push_back({fileName, std::nullopt});
}

void BinTableChanges::writeDown(const QByteArray& newProfile) const
{
    // The digest is of the profile as it is to be saved; Settle compares the profile found on disk
    // with it.
    if (const auto problem = platform::WriteWholeFile(recordPath(), record(digestOf(newProfile))))
        throw FileError(QStringLiteral("cannot write down the changes of the bin tables in %1: %2")
                            .arg(shown(recordPath()), *problem));
}

void BinTableChanges::make() const
{
    const QDir folder(BinTableFolder(m_profilePath));
    for (const Step& step : m_steps) {
        const QString path = folder.filePath(step.fileName);
        // A step with content is a write and one without is a removal; the first that fails
        // throws, leaving the later steps and the record in place for Settle.
        const auto problem = step.content ? platform::WriteWholeFile(path, *step.content) : platform::RemoveFile(path);
        if (problem)
            throw FileError(
                QStringLiteral("cannot %1 the bin table %2: %3")
                    .arg(step.content ? QStringLiteral("write") : QStringLiteral("delete"), shown(path), *problem));
    }
    // The record is removed only after every step has succeeded.
    if (const auto problem = platform::RemoveFile(recordPath()))
        throw FileError(QStringLiteral("cannot strike out the changes of the bin tables: %1").arg(*problem));
}

std::optional<QString> BinTableChanges::Settle(const QString& profilePath)
{
    BinTableChanges changes(profilePath);
    QFile record(changes.recordPath());
    // Without a record there is nothing to settle.
    if (!record.exists())
        return std::nullopt;
    if (!record.open(QIODevice::ReadOnly))
        return failedRecord(profilePath, record.fileName(), record.errorString());
    const std::optional<QByteArray> digest = changes.read(record.readAll());
    if (!digest)
        return failedRecord(profilePath, record.fileName(), QStringLiteral("it is damaged"));
    QFile profile(profilePath);
    // A profile that cannot be opened counts as not replaced.
    const bool replaced = profile.open(QIODevice::ReadOnly) && digestOf(profile.readAll()) == *digest;
    if (!replaced)
        changes.m_steps.clear(); // no table was touched: only the record goes
    try {
        // With its steps cleared make only removes the record; with them kept it repeats every
        // step from the first, including any already made before the interruption.
        changes.make();
    } catch (const FileError& error) {
        // The record stays when a step fails, so the next Settle tries again.
        return QStringLiteral("an operation on the profile %1 was interrupted, and its bin tables cannot be settled "
                              "now: %2. They are tried again at the next opening of the profile.")
            .arg(shown(profilePath), error.message());
    }
    if (!replaced)
        return QStringLiteral("an operation on the profile %1 was interrupted before it changed the profile: the "
                              "profile and its bin tables are as they were before it.")
            .arg(shown(profilePath));
    return QStringLiteral("an operation on the profile %1 was interrupted after it changed the profile and before its "
                          "bin tables followed: they follow its parts now.")
        .arg(shown(profilePath));
}

QString BinTableChanges::recordPath() const
{
    return QDir(BinTableFolder(m_profilePath)).filePath(kRecordName);
}

QByteArray BinTableChanges::record(const QByteArray& profileDigest) const
{
    // Example: one put of a.txt holding "x y" gives the title line, "profile" and the hex digest,
    // then "put a.txt x%20y", each line ending in a newline.
    QByteArray text = kTitle.toByteArray() + kLineEnd;
    text += kProfileWord.toByteArray() + kSeparator + profileDigest + kLineEnd;
    for (const Step& step : m_steps) {
        // The name is converted to UTF-8 before encoding; read decodes it and then reads it back
        // as UTF-8.
        const QByteArray name = step.fileName.toUtf8().toPercentEncoding();
        text += step.content
            ? kPutWord.toByteArray() + kSeparator + name + kSeparator + step.content->toPercentEncoding()
            : kRemoveWord.toByteArray() + kSeparator + name;
        text += kLineEnd;
    }
    return text;
}

std::optional<QByteArray> BinTableChanges::read(const QByteArray& record)
{
    // Every line ends with a newline, so split leaves an empty last element; without it the record
    // was cut short and is refused.
    QList<QByteArray> lines = record.split(kLineEnd);
    if (lines.size() < 3 || lines.takeLast() != QByteArray() || lines.takeFirst() != kTitle)
        return std::nullopt;
    // The profile line must be exactly the word and one digest; the digest is not checked here,
    // only compared in Settle.
    const QList<QByteArray> profile = lines.takeFirst().split(kSeparator);
    if (profile.size() != 2 || profile[0] != kProfileWord)
        return std::nullopt;
    for (const QByteArray& line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.split(kSeparator);
        // For a line with a single field, value(1) gives an empty array, so such a line, an empty
        // one included, fails the name check.
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value(1)));
        if (!isPlainFileName(name))
            return std::nullopt;
        // Steps read back are appended through put and remove, so they add to any steps already
        // held; Settle calls read on a new object that holds none.
        if (fields.size() == 3 && fields[0] == kPutWord)
            put(name, QByteArray::fromPercentEncoding(fields[2]));
        else if (fields.size() == 2 && fields[0] == kRemoveWord)
            remove(name);
        else
            return std::nullopt;
    }
    return profile[1];
}

} // namespace recording
