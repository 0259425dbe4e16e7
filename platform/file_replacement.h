#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace platform {

// What a replacement asks of the file it replaces.
enum class OldFile {
    Read,        // it must be there, and its whole content is read first
    ReadIfThere, // read whole where it is there; no file reads as empty
    NotRead,     // its content is not needed, and it need not be there
};

// The one way a program here changes a file the user keeps: the new content goes whole into
// a temporary file beside the old one, which takes the old one's place only once all of it is
// on the disk. In turn:
//  1. the file (for a symbolic link, the file it leads to) is opened as a writer that changed
//     it in place would open it, for reading and writing, or for writing alone where it is
//     not read: a file the user may not write is refused here, before anything is written;
//     where asked, its whole content is read;
//  2. the new content goes into ".NAME.XXXXXX.tmp" in the same folder, made when the first
//     bytes come (or temporaryPath() is asked for);
//  3. on commit() it takes the old file's permissions and owner, is synced to the disk and
//     renamed over the old file; then the folder is synced, so that the rename outlives a
//     power cut too, and temporary files of this file that a crash left behind are removed.
// A crash before the rename leaves the old file as it was, and after it the new one whole:
// nobody ever sees a file half written. A temporary file is hidden and ends in ".tmp", so no
// program here reads it for the file it stands beside.
//
// A failure is kept, the first one only, and said by failure() and commit() in words for the
// user ("cannot write (No space left on device): ..."), without the file's name, which the
// caller puts before them. A replacement that is not committed removes its temporary file.
class FileReplacement {
public:
    FileReplacement(const QString& path, OldFile old);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::optional<QString>& failure() const { return m_failure; }
    // Empty unless the old file was asked for and is there.
    const QByteArray& oldContent() const { return m_oldContent; }
    // Where a library that writes by name puts the new content. It must write into that file
    // (truncating it is fine); a file put in its place would lose the lock that tells a live
    // temporary file from one a crash left behind. Empty after a failure.
    QString temporaryPath();

    void write(QByteArrayView bytes);
    // Puts the new content in the old one's place; returns why it could not, or nothing.
    std::optional<QString> commit();

private:
    void openOld(OldFile old);
    bool makeTemporary();
    bool flush();
    bool takeOldFilesPermissions();
    void fail(const QString& doing, int errorNumber);
    void removeLeftovers() const;

    QString m_target; // the file replaced: the path, or where its symbolic links lead
    QString m_folder;
    QString m_temporary;
    int m_descriptor = -1; // of the temporary file
    bool m_oldExists = false;
    mode_t m_oldMode = 0;
    uid_t m_oldOwner = 0;
    gid_t m_oldGroup = 0;
    QByteArray m_oldContent;
    QByteArray m_pending; // written, not yet handed to the temporary file
    std::optional<QString> m_failure;
};

} // namespace platform
