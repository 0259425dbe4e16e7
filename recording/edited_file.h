#pragma once
#include "platform/file_replacement.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace recording {

// A small file read whole, changed in memory by positioned writes, then written back whole
// in place of the old one (platform::FileReplacement): a crash or a failure leaves the old
// content or the new, never a file changed halfway. Each byte not written keeps what the old
// file held there. Failures come as FileError naming the file and the reason.
class EditedFile {
public:
    // Opens the file as FileReplacement does, which refuses one the user may not write.
    EditedFile(const QString& path, platform::OldFile old);

    const QByteArray& content() const { return m_content; }
    // Writes at `offset`; a gap behind the current end is filled with zeros.
    void writeAt(qint64 offset, const QByteArray& bytes);
    // Puts the content in the old file's place; beforeReplacing is given the content first,
    // and what it throws leaves the old file as it is.
    void save(const std::function<void(const QByteArray& content)>& beforeReplacing = {});

private:
    QString m_path;
    platform::FileReplacement m_file;
    QByteArray m_content;
};

} // namespace recording
