#pragma once
// A lot of R1k (990 to 1010 Ω, bin 1 within ±1 %) in two recordings, as a journal each and
// as rows of the measurement database, worked out by hand:
// - held values logged while recording was stopped (every reading): four holds of 1000,
//   1006, 994 and 1003 Ω, each a row logged "held" and three "held again";
// - one row per part: 1000, 1002 and 998 Ω, and two parts taken away before they settled.
//
// A hold counts once. Folded, the held recording is n 4, mean 1000.75, squared distances
// 0.5625 + 27.5625 + 45.5625 + 5.0625 = 78.75, σ = √(78.75 / 3) = √26.25, moving ranges
// 6, 12, 9 (average 9, within σ 9 / 1.128): Pp = 20 / 6σ = 0.651 and Cp = 20 / (6 × 9 / 1.128)
// = 0.418, so the lot is less capable within than overall, as its spread says. Unfolded,
// the twelve repeated rows add moving ranges of 0: average 27 / 15, within σ 1.60, and
// Cp 2.09 beside Pp 0.727 (σ = √(4 × 78.75 / 15)), a capability the parts never had.
#include "hand_lot.h"
#include "recording/row_columns.h"
#include "recording/row_origin.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace held_lot {

struct Row {
    const char* takenAt;
    double value;
    recording::LoggedHow how;
};

inline const std::vector<Row>& HeldRows()
{
    using recording::LoggedHow;
    static const std::vector<Row> rows{
        {"2026-12-10T08:00:01.000Z", 1000, LoggedHow::Held},
        {"2026-12-10T08:00:02.000Z", 1000, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:03.000Z", 1000, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:04.000Z", 1000, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:05.000Z", 1006, LoggedHow::Held},
        {"2026-12-10T08:00:06.000Z", 1006, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:07.000Z", 1006, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:08.000Z", 1006, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:09.000Z", 994, LoggedHow::Held},
        {"2026-12-10T08:00:10.000Z", 994, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:11.000Z", 994, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:12.000Z", 994, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:13.000Z", 1003, LoggedHow::Held},
        {"2026-12-10T08:00:14.000Z", 1003, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:15.000Z", 1003, LoggedHow::HeldAgain},
        {"2026-12-10T08:00:16.000Z", 1003, LoggedHow::HeldAgain},
    };
    return rows;
}

inline const std::vector<Row>& PartRows()
{
    using recording::LoggedHow;
    static const std::vector<Row> rows{
        {"2026-12-10T09:00:01.000Z", 1000, LoggedHow::Live},
        {"2026-12-10T09:00:05.000Z", 1002, LoggedHow::Live},
        {"2026-12-10T09:00:09.000Z", 998, LoggedHow::Live},
    };
    return rows;
}
// The moments the parts that did not settle were taken away.
inline const std::vector<const char*> kNotSettledAt{"2026-12-10T09:00:03.000Z", "2026-12-10T09:00:07.000Z"};

inline QStringList JournalHeader()
{
    return hand_lot::JournalHeader() << recording::OriginColumnNames();
}

inline QByteArray withOrigin(QByteArray line, const QString& how)
{
    line.chop(2); // the line end
    return line + ',' + how.toUtf8() + ",,\r\n";
}

inline QByteArray JournalRow(const Row& row)
{
    const hand_lot::Row numbers{row.takenAt, 1, "R1k", row.value, "\u03A9", "pass", "1", 1000, 990, 1010};
    return withOrigin(hand_lot::JournalRow(numbers), recording::LoggedHowWord(row.how));
}

inline QByteArray JournalEvent(const char* at, const QString& event)
{
    return withOrigin(hand_lot::JournalEvent(at, event, 1, "R1k"), QString());
}

// A journal of rows as the recorder writes it: the capture event that opens it, then the
// rows and the not-settled events in the order of their times.
inline QByteArray Journal(const std::vector<Row>& rows, const char* capture,
                          const std::vector<const char*>& notSettledAt = {})
{
    std::vector<std::pair<QByteArray, QByteArray>> timed; // a time and its line
    for (const Row& row : rows)
        timed.emplace_back(row.takenAt, JournalRow(row));
    for (const char* at : notSettledAt)
        timed.emplace_back(at, JournalEvent(at, QStringLiteral("not settled")));
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray journal = recording::Utf8ByteOrderMark + recording::CsvLine(JournalHeader());
    journal += JournalEvent(rows.front().takenAt, QString::fromUtf8(capture));
    for (const auto& line : timed)
        journal += line.second;
    return journal;
}

// Both recordings as rows of the measurement database, lot 24-200: the held one of every
// reading, the other of one row per part with its two parts that did not settle.
inline QStringList DatabaseInserts()
{
    const QString held = QStringLiteral("33333333-3333-3333-3333-333333333333");
    const QString parts = QStringLiteral("44444444-4444-4444-4444-444444444444");
    QStringList inserts;
    for (const auto& [id, capture, started] : {std::tuple{held, "readings", "2026-12-10T08:00:00.000Z"},
                                               std::tuple{parts, "parts", "2026-12-10T09:00:00.000Z"}})
        inserts << QStringLiteral("INSERT INTO recordings (recording_id, station, operator, lot, started_at, "
                                  "software_version, capture) VALUES ('%1', 'bench-3', 'ann', '24-200', '%2', '1.7', "
                                  "'%3')")
                       .arg(id, QLatin1String(started), QLatin1String(capture));
    int reading = 0;
    const auto insertRows = [&](const QString& recordingId, const std::vector<Row>& rows) {
        int position = 0;
        for (const Row& row : rows)
            inserts << QStringLiteral(
                           "INSERT INTO readings (reading_id, recording_id, position, taken_at, part_number, "
                           "part_name, primary_kind, primary_value, primary_overload, primary_unit, verdict, "
                           "bin, primary_nominal, primary_lsl, primary_usl, logged_how) VALUES "
                           "('55555555-0000-0000-0000-%1', '%2', %3, '%4', 1, 'R1k', 'R', %5, FALSE, "
                           "'\u03A9', 'pass', '1', 1000, 990, 1010, '%6')")
                           .arg(++reading, 12, 10, QLatin1Char('0'))
                           .arg(recordingId)
                           .arg(++position)
                           .arg(QLatin1String(row.takenAt), recording::NumberText(row.value),
                                recording::LoggedHowWord(row.how));
    };
    insertRows(held, HeldRows());
    insertRows(parts, PartRows());
    int event = 0;
    for (const char* at : kNotSettledAt)
        inserts << QStringLiteral("INSERT INTO events (event_id, recording_id, at, event) VALUES "
                                  "('66666666-0000-0000-0000-%1', '%2', '%3', 'not settled')")
                       .arg(++event, 12, 10, QLatin1Char('0'))
                       .arg(parts, QLatin1String(at));
    return inserts;
}

} // namespace held_lot
