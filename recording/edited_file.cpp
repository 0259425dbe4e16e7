/*
 * Keeps the whole file in memory, applies writes there, and puts it on disk only in save.
 */
#include "recording/edited_file.h"

#include "recording/file_error.h"

namespace recording {

EditedFile::EditedFile(const QString& path, platform::OldFile old) : m_path(path), m_file(path, old)
{
    ThrowOnProblem(m_path, m_file.failure());
    m_content = m_file.oldContent();
}

void EditedFile::writeAt(qint64 offset, const QByteArray& bytes)
{
    if (offset > m_content.size())
        m_content.append(QByteArray(offset - m_content.size(), '\0'));
    m_content.replace(offset, std::min<qint64>(bytes.size(), m_content.size() - offset), bytes);
}

void EditedFile::save(const std::function<void(const QByteArray& content)>& beforeReplacing)
{
    if (beforeReplacing)
        beforeReplacing(m_content);
    m_file.write(m_content);
    ThrowOnProblem(m_path, m_file.commit());
}

} // namespace recording
