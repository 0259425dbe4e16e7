/*
 * Turns each user action on a profile into calls on profile_file and state_file. Its fields hold
 * only the open profile's path, title and part count, which setProfile and setPartCount update and
 * announce through profileChanged. Actions that rename or drop a part, or copy the profile, first
 * collect their bin-table work in a BinTableChanges. They then run the profile change through
 * changeProfile, which has that work written down just before the new profile content replaces the
 * old, and carries it out after. Opening any profile calls BinTableChanges::Settle first, so that
 * work left by an interrupted change is finished or dropped.
 */
#include "recording/profile_store.h"

#include "recording/bin_table_changes.h"
#include "recording/bin_table_place.h"
#include "recording/file_error.h"
#include "recording/profile_file.h"
#include "recording/state_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace recording {
namespace {

QByteArray tableContent(const QString& path)
{
    QFile table(path);
    // A table that cannot be opened stops the action with a FileError naming it. This happens
    // before the profile is changed.
    if (!table.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot read the bin table %1: %2")
                            .arg(QDir::toNativeSeparators(path), table.errorString()));
    return table.readAll();
}

// Every table of the profile's folder goes along into the copy's folder.
void copyBinTables(const QString& profilePath, BinTableChanges& copy)
{
    const QDir source(BinTableFolder(profilePath));
    // Only plain files matching *.csv are taken, each under its name inside the folder.
    for (const QString& name : source.entryList({QStringLiteral("*.csv")}, QDir::Files))
        copy.put(name, tableContent(source.filePath(name)));
}

} // namespace

ProfileStore::ProfileStore(QString stateFilePath, QObject* parent) :
    QObject(parent), m_statePath(std::move(stateFilePath))
{
}

StateFileReading ProfileStore::LoadState()
{
    StateFileReading reading;
    try {
        // A state file just made holds nothing to read, so the reading comes back with every field
        // false.
        reading.existed = state_file::EnsureExists(m_statePath);
        if (!reading.existed)
            return reading;
        const state_file::Contents state = state_file::Read(m_statePath);
        reading.read = true;
        reading.autoConnect = state.autoConnect;
        // A named profile that no longer exists is skipped without a message.
        if (state.profilePath.isEmpty() || !QFileInfo::exists(state.profilePath))
            return reading;
        setProfile(state.profilePath, profile_file::ReadPartCount(state.profilePath));
        reading.profileReopened = true;
    } catch (const FileError& error) {
        // Fields set before the failure stay set: read and autoConnect remain true when only
        // reopening the profile failed.
        emit problem(error.message());
    }
    return reading;
}

void ProfileStore::storeAutoConnect(bool on)
{
    // The file is made first when it is missing, so that the setting has somewhere to go.
    state_file::EnsureExists(m_statePath);
    state_file::SaveAutoConnect(m_statePath, on);
}

void ProfileStore::storeLanguageIndex(int index)
{
    state_file::EnsureExists(m_statePath);
    state_file::SaveLanguageIndex(m_statePath, index);
}

void ProfileStore::rememberProfilePath()
{
    state_file::SaveProfilePath(m_statePath, m_profilePath);
}

void ProfileStore::create(const QString& chosenName, const PartRecord& firstPart)
{
    const QString path = profile_file::PathForChosenName(chosenName);
    profile_file::CreateProfile(path, firstPart);
    setProfile(path, 1);
}

bool ProfileStore::open(const QString& path, const PartRecord& firstPart)
{
    const profile_file::OpenResult opened = profile_file::OpenOrCreateProfile(path, firstPart);
    setProfile(path, opened.partCount);
    // created is true only when no file was there, so an existing profile gives true.
    return !opened.created;
}

void ProfileStore::saveAs(const QString& chosenName)
{
    const QString target = profile_file::PathForChosenName(chosenName);
    BinTableChanges tables(target);
    // QFileInfo equality asks whether both name the same file. When they do, the tables are
    // already in that folder and none are copied.
    if (QFileInfo(target) != QFileInfo(m_profilePath))
        copyBinTables(m_profilePath, tables);
    changeProfile(tables, [&](const profile_file::BeforeReplacing& beforeReplacing) {
        profile_file::CopyProfile(m_profilePath, target, beforeReplacing);
    });
    // Reached only when the copy succeeded, so a throw leaves the old profile open. The copy keeps
    // the source's part count.
    setProfile(target, m_partCount);
}

PartRecord ProfileStore::loadPart(int partNumber) const
{
    return profile_file::LoadPart(m_profilePath, partNumber);
}

void ProfileStore::storePart(int partNumber, const PartRecord& part)
{
    // An appended part has no old name, so its new name is used and no table moves: storing part 4
    // of 3 carries nothing.
    const QString oldName = partNumber <= m_partCount ? loadPart(partNumber).name : part.name;
    BinTableChanges tables(m_profilePath);
    if (oldName != part.name)
        carryBinTable(tables, partNumber, oldName, part.name);
    changeProfile(tables, [&](const profile_file::BeforeReplacing& beforeReplacing) {
        // The count is set inside the change, so a throw leaves the store's count as it was.
        setPartCount(profile_file::StorePart(m_profilePath, partNumber, part, beforeReplacing));
    });
}

void ProfileStore::insertPart(int partNumber, const PartRecord& part)
{
    // No bin table moves, because tables are found by part name, not number.
    setPartCount(profile_file::InsertPart(m_profilePath, partNumber, part));
}

void ProfileStore::deletePart(int partNumber)
{
    // The name is read before anything changes; a missing part throws here and leaves everything
    // untouched.
    const QString name = loadPart(partNumber).name;
    BinTableChanges tables(m_profilePath);
    // The table goes only when no other part keeps its name and a file exists; otherwise the
    // changes stay empty and the deletion runs alone.
    if (!anyOtherPartNamed(name, partNumber) && QFile::exists(binTablePath(name)))
        tables.remove(PartBinTableFileName(name));
    changeProfile(tables, [&](const profile_file::BeforeReplacing& beforeReplacing) {
        setPartCount(profile_file::DeletePart(m_profilePath, partNumber, beforeReplacing));
    });
}

QString ProfileStore::binTablePath(const QString& partName) const
{
    return hasProfile() ? PartBinTablePath(m_profilePath, partName) : SinglePartBinTablePath();
}

bool ProfileStore::anyOtherPartNamed(const QString& name, int partNumber) const
{
    // Each part is read from the file, one LoadPart per part, so this opens the profile once per
    // part it checks.
    for (int number = 1; number <= m_partCount; ++number)
        if (number != partNumber && loadPart(number).name == name)
            return true;
    return false;
}

// The renamed part's table replaces whatever table its new name had; the old name keeps it
// too while another part bears that name.
void ProfileStore::carryBinTable(BinTableChanges& tables, int partNumber, const QString& oldName,
                                 const QString& newName) const
{
    const QString table = binTablePath(oldName);
    // Without a table under the old name nothing moves, and any table the new name has stays.
    if (!QFile::exists(table))
        return;
    tables.put(PartBinTableFileName(newName), tableContent(table));
    if (!anyOtherPartNamed(oldName, partNumber))
        tables.remove(PartBinTableFileName(oldName));
}

// The profile first, then its tables (BinTableChanges says why and how). A change that fails
// may have replaced the profile after all, when only the folder's sync failed: settling then
// makes the tables follow, or drops what was written down. What settling cannot do now stays
// written down and is said at the next opening of the profile; the failure of the change
// itself is what the user is told here.
void ProfileStore::changeProfile(const BinTableChanges& tables, const ProfileChange& change)
{
    if (tables.isEmpty()) {
        // With no table work nothing needs writing down, so the change gets an empty
        // BeforeReplacing.
        change({});
        return;
    }
    try {
        change([&tables](const QByteArray& newProfile) { tables.writeDown(newProfile); });
    } catch (const FileError&) {
        // The failed change is settled at once, then rethrown for the caller to report.
        BinTableChanges::Settle(tables.profilePath());
        throw;
    }
    // Reached only after the profile was replaced.
    tables.make();
}

void ProfileStore::setProfile(const QString& path, int partCount)
{
    // Leftovers of an interrupted change are settled before the path is taken, and what was done
    // is announced.
    if (const std::optional<QString> settled = BinTableChanges::Settle(path))
        emit notice(*settled);
    m_profilePath = path;
    m_title = profile_file::ProfileTitle(path);
    m_partCount = partCount;
    emit profileChanged();
}

void ProfileStore::setPartCount(int partCount)
{
    m_partCount = partCount;
    emit profileChanged();
}

} // namespace recording
