/*
 * Tracks the gap one keeper leaves while it cannot write. writeFailed opens the gap once and
 * reports it, close ends it, clear resets everything for a new keeper, and recordOpened carries a
 * gap that is still open into the next record.
 */
#include "session/keeper_gap.h"

#include <QDir>

#include <utility>

namespace session {

KeeperGap::KeeperGap(const localisation::MainLexicons& lexicons, localisation::AdditionItem notKept,
                     localisation::AdditionItem keptAgain, Say say, Opened opened) :
    m_lexicons(lexicons),
    m_notKept(notKept), m_keptAgain(keptAgain), m_say(std::move(say)), m_opened(std::move(opened))
{
}

void KeeperGap::writeFailed(const QDateTime& when, const QString& reason)
{
    // This is set even when the gap is already open, so every failure counts against the record.
    m_failedInRecord = true;
    if (isOpen())
        return;
    m_since = when;
    m_say(m_lexicons.D4.GetItem(m_notKept) + reason + m_lexicons.D4.GetItem(localisation::KeptAgainWhenWritable));
    m_opened(when);
}

void KeeperGap::close(const QString& file)
{
    m_since.reset();
    m_say(m_lexicons.D4.GetItem(m_keptAgain) + QDir::toNativeSeparators(file));
}

void KeeperGap::clear()
{
    m_since.reset();
    m_failedInRecord = false;
}

void KeeperGap::recordOpened(const QDateTime& when)
{
    // A gap carried over is redated to the record's opening and counts as this record's failure;
    // otherwise the flag starts false.
    if (isOpen())
        m_since = when;
    m_failedInRecord = isOpen();
}

} // namespace session
