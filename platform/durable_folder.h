#pragma once
#include <QString>

#include <optional>

namespace platform {

// A folder's own changes, the files made, renamed or removed in it, reach the disk only when
// the folder itself is synced; until then a power cut may take them back. Each function
// returns why it failed, in words for the user, or nothing.

// Hands the folder's list of files to the disk.
std::optional<QString> SyncFolder(const QString& folder);

// Makes the folder and every missing folder above it, each one synced into its parent.
std::optional<QString> MakeFolders(const QString& folder);

// Removes the file and syncs its folder; a file that is not there is no failure.
std::optional<QString> RemoveFile(const QString& path);

} // namespace platform
