// The lot read back from a recording journal: the hand-worked lot reproduced part by part,
// the bin table events, the filters, an older journal, a hold counted once, what each record
// made rows of and the parts that did not settle, and bad journals refused with the file,
// the line and the reason.
#include "hand_lot.h"
#include "held_lot.h"
#include "report/journal_source.h"
#include "report/lot_json.h"
#include "report/report_error.h"

#include <QJsonArray>
#include <QJsonValue>
#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("lot.csv");

QJsonObject partFigures(const report::Lot& lot, std::size_t part)
{
    return report::LotJson(lot).value("parts").toArray().at(qsizetype(part)).toObject();
}

TEST(JournalSource, ReproducesTheHandWorkedLotPartByPart)
{
    const report::Lot lot = report::ReadJournalBytes(hand_lot::Journal(), kName);
    ASSERT_EQ(lot.parts().size(), 2u);
    EXPECT_EQ(lot.parts()[0].name(), "R1k");
    EXPECT_EQ(lot.parts()[0].number(), 1);
    EXPECT_EQ(lot.parts()[0].unit(), "\u03A9");
    EXPECT_EQ(lot.parts()[0].nominal(), 1000);
    hand_lot::ExpectResistorFigures(partFigures(lot, 0));
    EXPECT_EQ(partFigures(lot, 0).value("part").toString(), "R1k");
    EXPECT_EQ(partFigures(lot, 0).value("part_number").toInt(), 1);
    hand_lot::ExpectCapacitorFigures(partFigures(lot, 1));
    // The overload and the 1012 Ω reading are the rejects, listed in the order taken.
    const auto& rejects = lot.parts()[0].listedRejects();
    ASSERT_EQ(rejects.size(), 2u);
    EXPECT_EQ(rejects[0].number, 5);
    EXPECT_FALSE(rejects[0].value);
    EXPECT_EQ(rejects[1].value, 1012);
}

TEST(JournalSource, PutsTheBinTableOfTheEventInForceForItsPartAndTakesItAwayAgain)
{
    report::Lot lot = report::ReadJournalBytes(hand_lot::Journal(), kName);
    ASSERT_TRUE(lot.parts()[0].binTable());
    ASSERT_EQ(lot.parts()[0].binTable()->bins.size(), 2u);
    EXPECT_EQ(lot.parts()[0].binTable()->bins[1].high, 1);
    EXPECT_FALSE(lot.parts()[1].binTable());

    const QByteArray removed = hand_lot::Journal()
        + hand_lot::JournalEvent("2026-12-10T08:00:09.000Z", QStringLiteral("bin table\n"), 1, "R1k");
    EXPECT_FALSE(report::ReadJournalBytes(removed, kName).parts()[0].binTable());
}

TEST(JournalSource, KeepsThePartAndTheSpanOfTimeAskedFor)
{
    report::LotFilter onePart;
    onePart.partName = QStringLiteral("C100n");
    const report::Lot capacitors = report::ReadJournalBytes(hand_lot::Journal(), kName, onePart);
    ASSERT_EQ(capacitors.parts().size(), 1u);
    hand_lot::ExpectCapacitorFigures(report::LotJson(capacitors));

    // 08:00:02 to 08:00:04, both ends included: 1004 and 996 of R1k, 100 nF of C100n.
    report::LotFilter span;
    span.from = QDateTime::fromString(QStringLiteral("2026-12-10T08:00:02Z"), Qt::ISODate);
    span.to = QDateTime::fromString(QStringLiteral("2026-12-10T08:00:04Z"), Qt::ISODate);
    const report::Lot early = report::ReadJournalBytes(hand_lot::Journal(), kName, span);
    ASSERT_EQ(early.parts().size(), 2u);
    EXPECT_EQ(early.parts()[0].values(), (std::vector<double>{1004, 996}));
    EXPECT_EQ(early.parts()[1].values(), (std::vector<double>{100e-9}));
}

TEST(JournalSource, ReadsAJournalOfAnOlderProgramAsOnePartWithoutLimits)
{
    QStringList header = hand_lot::JournalHeader();
    header.resize(header.size() - 6);
    QByteArray journal = recording::CsvLine(header);
    for (const auto& row : hand_lot::Rows()) {
        QStringList fields = QString::fromUtf8(hand_lot::JournalRow(row)).trimmed().split(u',');
        fields.resize(header.size());
        journal += recording::CsvLine(fields);
    }
    const report::Lot lot = report::ReadJournalBytes(journal, kName);
    ASSERT_EQ(lot.parts().size(), 1u);
    const QJsonObject figures = report::LotJson(lot);
    EXPECT_EQ(figures.value("n").toInteger(), 7);
    EXPECT_TRUE(figures.value("lsl").isNull());
    EXPECT_EQ(figures.value("bins").toObject(), QJsonObject());
}

QByteArray olderJournalOf(const std::vector<held_lot::Row>& rows)
{
    QByteArray journal = recording::CsvLine(hand_lot::JournalHeader());
    for (const held_lot::Row& row : rows)
        journal += hand_lot::JournalRow({row.takenAt, 1, "R1k", row.value, "\u03A9", "pass", "1", 1000, 990, 1010});
    return journal;
}

// The rows of a hold after its first are folded into it: the held lot's Cp no longer
// stands far above its Pp. A journal without logged_how folds nothing, as before.
TEST(JournalSource, CountsAHoldOnce)
{
    const double foldedWithin = 9 / 1.128;
    const double unfoldedWithin = 27.0 / 15 / 1.128;
    const struct {
        const char* what;
        QByteArray journal;
        report::LotFilter filter;
        qint64 n;
        qint64 folded;
        double stdev;
        double within;
    } cases[] = {
        {"held rows",
         held_lot::Journal(held_lot::HeldRows(), "capture: readings"),
         {},
         4,
         12,
         std::sqrt(26.25),
         foldedWithin},
        {"an older journal",
         olderJournalOf(held_lot::HeldRows()),
         {},
         16,
         0,
         std::sqrt(4 * 78.75 / 15),
         unfoldedWithin},
        // The span begins at the first hold's second row: that row stands for the hold.
        {"a hold cut by the span",
         held_lot::Journal(held_lot::HeldRows(), "capture: readings"),
         {{}, QDateTime::fromString(QStringLiteral("2026-12-10T08:00:02Z"), Qt::ISODate), {}},
         4,
         11,
         std::sqrt(26.25),
         foldedWithin},
    };
    for (const auto& lotCase : cases) {
        const report::Lot lot = report::ReadJournalBytes(lotCase.journal, kName, lotCase.filter);
        ASSERT_EQ(lot.parts().size(), 1u) << lotCase.what;
        const QJsonObject figures = report::LotJson(lot);
        EXPECT_EQ(figures.value("n").toInteger(), lotCase.n) << lotCase.what;
        EXPECT_EQ(figures.value("held_rows_folded").toInteger(), lotCase.folded) << lotCase.what;
        EXPECT_EQ(figures.value("bins").toObject(), (QJsonObject{{"1", lotCase.n}})) << lotCase.what;
        EXPECT_EQ(figures.value("verdicts").toObject(), (QJsonObject{{"pass", lotCase.n}})) << lotCase.what;
        hand_lot::ExpectNear(figures, "stdev", lotCase.stdev);
        hand_lot::ExpectNear(figures, "pp", 20 / (6 * lotCase.stdev));
        hand_lot::ExpectNear(figures, "cp", 20 / (6 * lotCase.within));
    }
}

QJsonObject recordingJson(const char* id, const QJsonValue& capture, qint64 rows, qint64 notSettled)
{
    return {{"recording", id}, {"capture", capture}, {"rows", rows}, {"not_settled", notSettled}};
}

// Each record says what it made rows of, an older journal nothing; two records of different
// kinds make a mixed lot; the parts that did not settle are counted within the lot's times.
TEST(JournalSource, SaysWhatEachRecordMadeRowsOfAndCountsThePartsThatDidNotSettle)
{
    const QByteArray parts = held_lot::Journal(held_lot::PartRows(), "capture: parts", held_lot::kNotSettledAt);
    QByteArray twoRecords = held_lot::Journal(held_lot::HeldRows(), "capture: readings");
    twoRecords += parts.sliced(parts.indexOf("\r\n") + 2);
    const struct {
        const char* what;
        QByteArray journal;
        report::LotFilter filter;
        QJsonArray recordings;
        bool mixed;
        qint64 notSettled;
    } cases[] = {
        {"one row per part", parts, {}, {recordingJson("lot.csv", "parts", 3, 2)}, false, 2},
        {"an older journal", hand_lot::Journal(), {}, {recordingJson("lot.csv", QJsonValue::Null, 8, 0)}, false, 0},
        {"two records",
         twoRecords,
         {},
         {recordingJson("lot.csv", "readings", 16, 0), recordingJson("lot.csv, record 2", "parts", 3, 2)},
         true,
         2},
        // Up to 09:00:04: the first part and the first that did not settle.
        {"a span",
         parts,
         {{}, {}, QDateTime::fromString(QStringLiteral("2026-12-10T09:00:04Z"), Qt::ISODate)},
         {recordingJson("lot.csv", "parts", 1, 1)},
         false,
         1},
    };
    for (const auto& lotCase : cases) {
        const QJsonObject json = report::LotJson(report::ReadJournalBytes(lotCase.journal, kName, lotCase.filter));
        EXPECT_EQ(json.value("recordings").toArray(), lotCase.recordings) << lotCase.what;
        EXPECT_EQ(json.value("mixed_capture").toBool(), lotCase.mixed) << lotCase.what;
        EXPECT_EQ(json.value("not_settled").toInteger(), lotCase.notSettled) << lotCase.what;
    }
    // Positions count the rows of their own record.
    const report::Lot lot = report::ReadJournalBytes(twoRecords, kName);
    const auto& places = lot.parts().front().places();
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[3].recording, 0u);
    EXPECT_EQ(places[3].position, 13);
    EXPECT_EQ(places[4].recording, 1u);
    EXPECT_EQ(places[4].position, 1);
}

// Each bad journal is refused whole, naming the file, the line and what is wrong there.
TEST(JournalSource, RefusesABadJournalNamingTheFileTheLineAndTheReason)
{
    const QByteArray header = recording::CsvLine(hand_lot::JournalHeader());
    const QByteArray good = hand_lot::JournalRow(hand_lot::Rows()[0]);
    const auto replaced = [&good](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    const struct {
        const char* what;
        QByteArray journal;
        const char* expected;
    } cases[] = {
        {"empty", QByteArray(), "lot.csv: the file is empty"},
        {"no journal", "a,b,c\r\n1,2,3\r\n", "lot.csv, line 1: the first line names no column Timestamp"},
        {"a field short", header + good.left(good.lastIndexOf(',')) + "\r\n",
         "lot.csv, line 2: 27 fields where the first line names 28"},
        {"a value that is no number", header + good + replaced(",1000,\xCE\xA9", ",1e999,\xCE\xA9"),
         "lot.csv, line 3: primary_value holds '1e999', which is not a finite number"},
        {"a verdict unknown", header + replaced(",pass,", ",fine,"),
         "line 2: verdict holds 'fine', which is not a verdict"},
        {"a bin unknown", header + replaced(",1,1,R1k", ",10,1,R1k"), "line 2: bin holds '10', which is not a bin"},
        {"a time that is none", header + replaced("2026-12-10T08", "yesterday 08"),
         "line 2: Timestamp holds 'yesterday 08"},
        {"a unit unknown", header + replaced("\xCE\xA9", "V"), "line 2: primary_unit holds 'V'"},
        {"text after a closing quote", header + good + "\"quoted\"text" + good.mid(good.indexOf(',')),
         "line 3: text after the closing quote of field 1"},
        {"a bad bin table", header + hand_lot::JournalEvent("2026-12-10T08:00:00Z", "bin table\nnonsense", 1, "R1k"),
         "line 2: the bin table in the Event column cannot be read (line 1:"},
        {"a row logged no known way",
         held_lot::Journal(held_lot::HeldRows(), "capture: readings").replace(",held again,", ",held twice,"),
         "line 4: logged_how holds 'held twice', which is not how a row was logged"},
        {"a capture unknown", held_lot::Journal(held_lot::HeldRows(), "capture: everything"),
         "line 2: Event holds 'everything', which is not a capture mode"},
    };
    for (const auto& bad : cases) {
        try {
            report::ReadJournalBytes(bad.journal, kName);
            ADD_FAILURE() << bad.what << " was read";
        } catch (const report::ReportError& error) {
            EXPECT_EQ(error.code(), platform::UsageError) << bad.what;
            EXPECT_TRUE(error.message().contains(QLatin1String(bad.expected)))
                << bad.what << ": " << error.message().toStdString();
        }
    }
}

// A recorder stopped while it wrote a line leaves that line torn, without its line end, and a
// quote of a bin table event maybe still open: cut anywhere, the journal reads as it did
// before the line was begun, and the lot names the line left out.
TEST(JournalSource, PassesOverALastLineCutOffAnywhere)
{
    const QByteArray journal = hand_lot::Journal();
    const QJsonObject before = report::LotJson(report::ReadJournalBytes(journal, kName));
    const qsizetype lastLine = journal.count('\n') + 1;
    const QByteArray lastLines[] = {
        hand_lot::JournalRow(hand_lot::Rows()[0]),
        hand_lot::JournalEvent("2026-12-10T08:00:09.000Z",
                               QStringLiteral("bin table\n") + QString::fromUtf8(hand_lot::kBinTable), 1, "R1k"),
    };
    for (const QByteArray& line : lastLines) {
        for (qsizetype cut = 1; cut < line.size(); ++cut) {
            SCOPED_TRACE(line.left(cut).toStdString());
            const report::Lot lot = report::ReadJournalBytes(journal + line.left(cut), kName);
            EXPECT_EQ(report::LotJson(lot), before);
            EXPECT_TRUE(lot.origin().leftOut.startsWith(QStringLiteral("line %1, cut off").arg(lastLine)))
                << lot.origin().leftOut.toStdString();
        }
    }
}

TEST(JournalSource, SaysWhenTheJournalCannotBeRead)
{
    try {
        report::ReadJournal(QStringLiteral("/nonexistent/lot.csv"));
        ADD_FAILURE() << "a missing journal was read";
    } catch (const report::ReportError& error) {
        EXPECT_EQ(error.code(), platform::UsageError);
        EXPECT_TRUE(error.message().startsWith(QLatin1String("cannot read the journal /nonexistent/lot.csv: ")))
            << error.message().toStdString();
    }
}

} // namespace
