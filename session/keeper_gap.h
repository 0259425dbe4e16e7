#pragma once
#include "localisation/main_lexicons.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace session {

// The gap a keeper of the whole recording (the journal, the local database) leaves while it
// cannot write: a full disk, a drive pulled out or made read-only, a folder removed. The
// first write that fails opens it; that is said once, with the file, the reason and what to
// do, and whoever marks the recording's moments is told. The keeper writes nothing while it
// is open and tries again with each reading; the first that it can write closes the gap,
// which is said too.
class KeeperGap {
public:
    using Say = std::function<void(const QString& line)>;
    using Opened = std::function<void(const QDateTime& since)>;

    // notKept and keptAgain are the lexicons' words for the keeper's failure and its return.
    KeeperGap(const localisation::MainLexicons& lexicons, localisation::AdditionItem notKept,
              localisation::AdditionItem keptAgain, Say say, Opened opened);

    bool isOpen() const { return m_since.has_value(); }
    // When the first write that failed was to happen; only while open.
    const QDateTime& since() const { return *m_since; }
    // Whether a write failed in this record, even if the keeper writes again: the record it
    // keeps misses what the gap took.
    bool failedInRecord() const { return m_failedInRecord; }

    // The write due at when failed, for the reason given (the file named in it): the gap
    // opens, unless it is open already.
    void writeFailed(const QDateTime& when, const QString& reason);
    // The keeper writes again, into the file given.
    void close(const QString& file);
    // The keeper begins afresh (a new journal, another database): no gap, nothing failed.
    void clear();
    // A record opens: a gap still open is the record's from its opening on.
    void recordOpened(const QDateTime& when);

private:
    const localisation::MainLexicons& m_lexicons;
    localisation::AdditionItem m_notKept;
    localisation::AdditionItem m_keptAgain;
    Say m_say;
    Opened m_opened;
    std::optional<QDateTime> m_since;
    bool m_failedInRecord = false;
};

} // namespace session
