#pragma once
#include <QString>

namespace recording {

// What the journal marks between its rows: moments that are no reading but explain a gap,
// or explain the part a row stands for. The keepers of the whole recording, the journal and
// the database, mark each other's failures and returns; each marks its own failure, dated
// when it began, once it can write again, so that each tells where it misses readings.
// Taking one row per part, a part taken away before it settled is marked, and so is a
// single reading between empty ones (a bounce), a part that was settling when recording
// stopped (dropped), and a settled part put in where another was captured without the
// fixture being seen empty (marked before the row it makes).
enum class JournalEvent {
    LinkLost,
    LinkBack,
    NoReadings,
    ReadingsAgain,
    JournalFailed,
    JournalBack,
    DatabaseFailed,
    DatabaseBack,
    NotSettled,
    Bounce,
    SettlingDropped,
    ChangedWithoutEmpty,
};

// The words of the journal's Event column: untranslated, for the programs that read it.
inline QString JournalEventWord(JournalEvent event)
{
    switch (event) {
    case JournalEvent::LinkLost: return QStringLiteral("link lost");
    case JournalEvent::LinkBack: return QStringLiteral("link back");
    case JournalEvent::NoReadings: return QStringLiteral("no readings");
    case JournalEvent::ReadingsAgain: return QStringLiteral("readings again");
    case JournalEvent::JournalFailed: return QStringLiteral("journal failed");
    case JournalEvent::JournalBack: return QStringLiteral("journal back");
    case JournalEvent::DatabaseFailed: return QStringLiteral("database failed");
    case JournalEvent::DatabaseBack: return QStringLiteral("database back");
    case JournalEvent::NotSettled: return QStringLiteral("not settled");
    case JournalEvent::Bounce: return QStringLiteral("bounce");
    case JournalEvent::SettlingDropped: return QStringLiteral("settling dropped");
    case JournalEvent::ChangedWithoutEmpty: return QStringLiteral("changed without an empty fixture");
    }
    return {};
}

} // namespace recording
