/*
 * Turns an action and a system error number into words for the user, adding what to do when a disk
 * or quota is full.
 */
#include "platform/system_reason.h"

#include <cerrno>
#include <cstring>

namespace platform {

QString FailureWords(const QString& doing, int errorNumber)
{
    QString words = QStringLiteral("%1 (%2)").arg(doing, QString::fromLocal8Bit(std::strerror(errorNumber)));
    // Only these two errors get the advice, as only room on the disk can cure them.
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        words += QStringLiteral("; the file keeps what it held before: make room on its disk, then do it again");
    return words;
}

} // namespace platform
