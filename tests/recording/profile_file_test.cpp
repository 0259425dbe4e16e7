/*
 * Tests the profile file: a 100-byte header whose first four bytes hold the part count in
 * little-endian order, followed by 72-byte part records, the first at byte 100. Helpers build one
 * fixed PartRecord and read or write raw bytes, so each test can check the exact layout, how texts
 * are cut to their fields and stored in the code page, and what storing, inserting and deleting
 * do. Other tests cover truncated and foreign files, which are read for the records they actually
 * hold. A golden test compares the result of each sequence of writer calls byte for byte with
 * files kept in the source tree. Failures surface as FileError.
 */
#include "recording/file_error.h"
#include "recording/part_record.h"
#include "recording/profile_file.h"
#include "qt_printers.h"

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace recording;
namespace pf = recording::profile_file;

namespace {

// Sets every field, so a load compared with part() checks all of them; only the name differs from
// call to call.
PartRecord part(const QString& name)
{
    PartRecord r;
    r.name = name;
    r.startPosition = 5;
    r.primaryTolerance = StoredToleranceOff;
    r.primaryKind = 2;
    r.primaryUnit = 1;
    r.primaryNominal = "100";
    r.secondaryTolerance = "10%";
    r.secondaryKind = 1;
    r.secondaryUnit = 0;
    r.secondaryNominal = "50";
    r.settings = {1, 4, 1, 2, 1, 1, 0, 1, 1, 0, 2, 0, 0, 1, 0xAB};
    return r;
}

// Builds a length-prefixed field: one length byte, the text, then zeros up to capacity, e.g.
// shortText("R1", 10) is 11 bytes.
QByteArray shortText(const QByteArray& text, int capacity)
{
    return char(text.size()) + text + QByteArray(capacity - text.size(), '\0');
}

class ProfileFileTest : public testing::Test {
protected:
    QString path(const QString& name = "Batch7.hex1") const { return dir.filePath(name); }

    QByteArray bytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Truncate lets a shorter content replace a longer file instead of leaving its old tail.
    void writeBytes(const QString& file, const QByteArray& content) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // A profile with the named parts, in order.
    QString profileOf(const QStringList& names) const
    {
        const QString file = path();
        // The first name is part 1; each later n equals the count plus one, so StorePart appends
        // it.
        pf::CreateProfile(file, part(names.front()));
        for (int n = 2; n <= names.size(); ++n)
            pf::StorePart(file, n, part(names[n - 1]));
        return file;
    }

    // Decodes raw records by offset, ignoring the count, which is how the delete tests see the
    // stale copy past the count.
    QStringList namesIn(const QString& file, int records) const
    {
        QStringList names;
        const QByteArray content = bytes(file);
        for (int n = 1; n <= records; ++n)
            names << DecodePartRecord(content.mid(pf::RecordOffset(n), PartRecord::Size)).name;
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(ProfileFileTest, NewProfileIsTheOnePartFileByteForByte)
{
    pf::CreateProfile(path(), part("R1"));

    QByteArray record;
    // Eleven bytes for the name field and one spare make the 12 bytes before the start position;
    // all fields together must add up to 72.
    record += shortText("R1", 10) + '\0';                                                     // 0: name, 11: unused
    record += QByteArray("\x05\x00\x00\x00", 4);                                              // 12: start position
    record += shortText("OFF", 5);                                                            // 16: primary tolerance
    record += QByteArray("\x02\x01", 2);                                                      // 22: kind C, unit nF
    record += shortText("100", 10);                                                           // 24: primary nominal
    record += shortText("10%", 5);                                                            // 35: secondary tolerance
    record += QByteArray("\x01\x00", 2);                                                      // 41: kind Q, no unit
    record += shortText("50", 10);                                                            // 43: secondary nominal
    record += QByteArray("\x01\x04\x01\x02\x01\x01\x00\x01\x01\x00\x02\x00\x00\x01\xAB", 15); // 54
    record += QByteArray(3, '\0');                                                            // 69: unused
    ASSERT_EQ(record.size(), 72);
    // A count of 1, the 96 remaining header bytes zero, then the one record.
    const QByteArray expected = QByteArray("\x01\x00\x00\x00", 4) + QByteArray(96, '\0') + record;

    EXPECT_EQ(bytes(path()), expected);
    EXPECT_EQ(bytes(path()).mid(100 + 16, 4), QByteArray("\x03OFF"));
    EXPECT_EQ(pf::LoadPart(path(), 1), part("R1"));
}

TEST_F(ProfileFileTest, TextsAreCutToTheirFieldsAndStoredInTheCodePage)
{
    // Fourteen characters in a field of ten come back as the first ten.
    PartRecord r = part("ABCDEFGHIJKLMN");
    r.primaryTolerance = "12,55%";
    pf::CreateProfile(path(), r);
    PartRecord back = pf::LoadPart(path(), 1);
    EXPECT_EQ(back.name, "ABCDEFGHIJ");
    // "12,55%" has six characters, the tolerance field holds five, so the percent sign is dropped.
    EXPECT_EQ(back.primaryTolerance, "12,55");

    pf::StorePart(path(), 1, part("Резистор"));
    // Eight characters give a length byte of 8 followed by one byte per character.
    EXPECT_EQ(bytes(path()).mid(100, 9), QByteArray("\x08\xD0\xE5\xE7\xE8\xF1\xF2\xEE\xF0")); // Windows-1251
    EXPECT_EQ(pf::LoadPart(path(), 1).name, "Резистор");

    pf::StorePart(path(), 1, part("R漢1"));
    // A character the code page lacks is stored as a question mark.
    EXPECT_EQ(pf::LoadPart(path(), 1).name, "R?1");
}

TEST_F(ProfileFileTest, ForeignLengthByteStaysInsideItsField)
{
    pf::CreateProfile(path(), part("R1"));
    QByteArray content = bytes(path());
    // The length byte claims more than the five-byte field holds; reading stops at the field's
    // end, so the two padding zeros come back as characters.
    content[100 + 16] = char(200); // primary tolerance claims 200 bytes
    writeBytes(path(), content);
    EXPECT_EQ(pf::LoadPart(path(), 1).primaryTolerance, QStringLiteral("OFF") + QString(2, QChar(0)));
}

TEST_F(ProfileFileTest, StoreReplacesOrAppendsButNeverLeavesAGap)
{
    const QString file = profileOf({"A", "B", "C"});
    // Storing over an existing part keeps the count at 3; storing at count plus one appends and
    // gives 4.
    EXPECT_EQ(pf::StorePart(file, 2, part("b")), 3);
    EXPECT_EQ(pf::StorePart(file, 4, part("D")), 4);
    const QByteArray before = bytes(file);
    // Part 6 would leave part 5 empty and part 0 does not exist; both are refused, and the file
    // must stay byte for byte as it was.
    EXPECT_THROW(pf::StorePart(file, 6, part("F")), FileError);
    EXPECT_THROW(pf::WritePartRecord(file, 6, part("F")), FileError);
    EXPECT_THROW(pf::StorePart(file, 0, part("Z")), FileError);
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(namesIn(file, 4), (QStringList{"A", "b", "C", "D"}));
}

TEST_F(ProfileFileTest, InsertMovesLaterPartsUp)
{
    const QString file = profileOf({"A", "B", "C"});
    // Insert returns the new count; with A, B, C inserting at 2 moves B and C to 3 and 4.
    EXPECT_EQ(pf::InsertPart(file, 2, part("new")), 4);
    EXPECT_EQ(pf::ReadPartCount(file), 4);
    EXPECT_EQ(namesIn(file, 4), (QStringList{"A", "new", "B", "C"}));
    // With four parts, 5 is count plus one, so this appends; 7 would leave a gap and throws.
    EXPECT_EQ(pf::InsertPart(file, 5, part("end")), 5);
    EXPECT_EQ(namesIn(file, 5).last(), "end");
    EXPECT_THROW(pf::InsertPart(file, 7, part("X")), FileError);
}

TEST_F(ProfileFileTest, DeleteMovesLaterPartsDownAndKeepsTheFileLength)
{
    const QString file = profileOf({"A", "B", "C"});
    const qint64 size = bytes(file).size();
    // Records 3 moves to 2 and the last record stays where it was, so the raw names are A, C, C
    // while the count drops to 2.
    EXPECT_EQ(pf::DeletePart(file, 2), 2);
    EXPECT_EQ(bytes(file).size(), size);
    EXPECT_EQ(namesIn(file, 3), (QStringList{"A", "C", "C"}));
    EXPECT_EQ(pf::ReadPartCount(file), 2);
    EXPECT_THROW(pf::LoadPart(file, 3), FileError); // the stale copy is not a part
}

TEST_F(ProfileFileTest, DeletingFromAnEmptyProfileIsRefused)
{
    const QString file = profileOf({"A"});
    // Deleting the only part leaves a count of 0; a second delete finds no part 1 and throws.
    EXPECT_EQ(pf::DeletePart(file, 1), 0);
    EXPECT_THROW(pf::DeletePart(file, 1), FileError);
    EXPECT_EQ(pf::ReadPartCount(file), 0);
    // At a count of 0, part 1 is count plus one, so storing it appends again.
    EXPECT_EQ(pf::StorePart(file, 1, part("again")), 1);
}

TEST_F(ProfileFileTest, PartsOutsideTheFileAreRefusedWithAClearMessage)
{
    const QString file = profileOf({"A"});
    try {
        pf::LoadPart(file, 2);
        FAIL() << "part 2 was read";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("Batch7.hex1")) << e.what();
        EXPECT_TRUE(e.message().contains("part 2")) << e.what();
    }
    EXPECT_THROW(pf::LoadPart(file, 0), FileError);
    // Loading from a missing file throws and must not create it.
    EXPECT_THROW(pf::LoadPart(path("missing.hex1"), 1), FileError);
    EXPECT_FALSE(QFile::exists(path("missing.hex1")));
}

TEST_F(ProfileFileTest, TruncatedOrForeignFilesCountOnlyTheRecordsTheyHold)
{
    const QString file = profileOf({"A", "B"});
    QByteArray content = bytes(file);

    // The count says nine but only two whole records follow; ReadPartCount gives the smaller.
    content[0] = 9; // claims nine parts, holds two
    writeBytes(file, content);
    EXPECT_EQ(pf::ReadPartCount(file), 2);
    EXPECT_EQ(pf::LoadPart(file, 2).name, "B");
    EXPECT_THROW(pf::LoadPart(file, 3), FileError);

    // 100 header bytes, one full record and 40 bytes of the second: one whole record.
    writeBytes(file, content.left(100 + 72 + 40)); // second record cut short
    EXPECT_EQ(pf::ReadPartCount(file), 1);
    EXPECT_THROW(pf::LoadPart(file, 2), FileError);

    // All four bytes 0xFF read as -1 in little-endian order, and a negative count gives 0.
    writeBytes(file, QByteArray("\xFF\xFF\xFF\xFF", 4)); // negative count, no records
    EXPECT_EQ(pf::ReadPartCount(file), 0);
    // One byte is shorter than the count field itself; the count is 0 and the file is left
    // unchanged.
    writeBytes(file, QByteArray("\x01", 1));
    EXPECT_EQ(pf::ReadPartCount(file), 0);
    EXPECT_EQ(bytes(file), QByteArray("\x01", 1)); // reading rewrote nothing
}

TEST_F(ProfileFileTest, OpenCreatesAOnePartProfileOnlyWhereThereIsNone)
{
    const pf::OpenResult created = pf::OpenOrCreateProfile(path("new.hex1"), part("N"));
    EXPECT_TRUE(created.created);
    EXPECT_EQ(created.partCount, 1);
    // 100 header bytes plus one 72-byte record.
    EXPECT_EQ(bytes(path("new.hex1")).size(), 172);

    const QString file = profileOf({"A", "B", "C"});
    const pf::OpenResult opened = pf::OpenOrCreateProfile(file, part("N"));
    EXPECT_FALSE(opened.created);
    EXPECT_EQ(opened.partCount, 3);
    EXPECT_EQ(namesIn(file, 3), (QStringList{"A", "B", "C"}));
}

TEST_F(ProfileFileTest, CopyTakesTheWholeFileAndSurvivesCopyingOntoItself)
{
    const QString file = profileOf({"A", "B", "C"});
    // Afterwards B and C are parts 1 and 2 and a second copy of C lies past the count; the copy
    // must carry it too.
    pf::DeletePart(file, 1); // leaves a stale record behind the count
    const QByteArray original = bytes(file);

    // The target starts out longer than the source, so equal bytes afterwards show the copy
    // replaced the whole file.
    writeBytes(path("copy.hex1"), QByteArray(1000, 'x'));
    pf::CopyProfile(file, path("copy.hex1"));
    EXPECT_EQ(bytes(path("copy.hex1")), original);

    // Copying a file onto itself must not empty it before it is read.
    pf::CopyProfile(file, file);
    EXPECT_EQ(bytes(file), original);
}

// What each writer leaves, byte for byte, as the writers that changed the file in place left
// it: other programs read these files. Each case starts from a file (or none) and runs a few
// operations; the golden files were written by the in-place writers. Foreign files keep the
// bytes the writers do not touch: a short header's tail, a count beyond the records, a
// partial record behind the last one.
struct GoldenCase {
    const char* name;
    // A default-constructed QByteArray is null, unlike an empty one, and the test writes a start
    // file only when it is not null.
    QByteArray start; // the file before the operations; null: there is none
    std::function<void(const QString&)> operations;
};

// Puts the count in little-endian order in four bytes and appends the rest unchanged.
QByteArray header(qint32 count, const QByteArray& rest)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(count, bytes.data());
    return bytes + rest;
}

QByteArray recordOf(const char* name)
{
    return EncodePartRecord(part(QString::fromLatin1(name)));
}

std::vector<GoldenCase> goldenCases()
{
    return {
        {"create", {}, [](const QString& file) { pf::CreateProfile(file, part("R1")); }},
        {"create_over_a_longer_file", QByteArray(500, 'x'),
         [](const QString& file) { pf::CreateProfile(file, part("R1")); }},
        {"open_missing", {}, [](const QString& file) { pf::OpenOrCreateProfile(file, part("N")); }},
        {"store_replaces_and_appends",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             pf::StorePart(file, 2, part("B"));
             pf::StorePart(file, 3, part("C"));
             // Parts 2 and 3 are appended in turn, then part 2 is replaced, giving A, b, C.
             pf::StorePart(file, 2, part("b"));
         }},
        {"insert_before_and_at_the_end",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             pf::StorePart(file, 2, part("B"));
             pf::InsertPart(file, 1, part("first"));
             pf::InsertPart(file, 2, part("second"));
             // Counts run 2, 3, 4; at four parts, 5 appends, giving first, second, A, B, end.
             pf::InsertPart(file, 5, part("end"));
         }},
        {"delete_leaves_the_last_record_behind",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             pf::StorePart(file, 2, part("B"));
             pf::StorePart(file, 3, part("C"));
             pf::StorePart(file, 4, part("D"));
             pf::DeletePart(file, 2);
             // After the first delete the records are A, C, D, D with a count of 3; after the
             // second, C, D, D, D with a count of 2.
             pf::DeletePart(file, 1);
         }},
        {"store_over_a_record_left_behind",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             pf::StorePart(file, 2, part("B"));
             pf::StorePart(file, 3, part("C"));
             pf::DeletePart(file, 3);
             pf::StorePart(file, 3, part("new C"));
             pf::DeletePart(file, 1);
             // Store at 3 writes over the stale C, giving A, B, new C; then B, new C, new C with a
             // count of 2; the insert gives B, between, new C.
             pf::InsertPart(file, 2, part("between"));
         }},
        {"record_written_without_its_count",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             // With a count of 1, part 2 is count plus one and is accepted; the golden file fixes
             // what the header holds afterwards.
             pf::WritePartRecord(file, 2, part("uncounted"));
             pf::WritePartRecord(file, 1, part("a"));
         }},
        {"short_foreign_header", header(7, "foreign header bytes"),
         [](const QString& file) { pf::StorePart(file, 1, part("one")); }},
        {"count_beyond_the_records_and_a_partial_record",
         header(9, QByteArray(96, 'h') + recordOf("X") + recordOf("Y") + QByteArray(30, 't')),
         [](const QString& file) {
             // The claimed nine is cut to the two whole records, so Z at 3 appends; the insert
             // then gives W, X, Y, Z and the delete W, Y, Z.
             pf::StorePart(file, 3, part("Z"));
             pf::InsertPart(file, 1, part("W"));
             pf::DeletePart(file, 2);
         }},
        {"negative_count", header(-5, QByteArray(96, '\0') + recordOf("X") + recordOf("Y")),
         [](const QString& file) { pf::StorePart(file, 1, part("first")); }},
        {"emptied_profile_refilled",
         {},
         [](const QString& file) {
             pf::CreateProfile(file, part("A"));
             pf::DeletePart(file, 1);
             pf::StorePart(file, 1, part("again"));
         }},
    };
}

TEST_F(ProfileFileTest, WritersLeaveTheBytesTheInPlaceWritersLeft)
{
    for (const GoldenCase& golden : goldenCases()) {
        SCOPED_TRACE(golden.name);
        const QString file = path(QStringLiteral("%1.hex1").arg(golden.name));
        // A null start means no file exists before the operations run.
        if (!golden.start.isNull())
            writeBytes(file, golden.start);
        golden.operations(file);
        // The macro is a string literal joined to the pattern at compile time; a missing golden
        // file reads as empty bytes, so the check fails.
        const QString goldenPath = QStringLiteral(RLC_TEST_SOURCE_DIR "/golden/%1.hex1").arg(golden.name);
        EXPECT_EQ(bytes(file), bytes(goldenPath));
    }
}

TEST(ProfileNames, ExtensionIsAlwaysAppendedAndTheTitleDropsIt)
{
    EXPECT_EQ(pf::PathForChosenName("C:/Work/Batch7"), "C:/Work/Batch7.hex1");
    // The extension is appended even when the chosen name already ends in it.
    EXPECT_EQ(pf::PathForChosenName("C:/Work/Batch7.hex1"), "C:/Work/Batch7.hex1.hex1");
    // The title drops one extension and starts with a space.
    EXPECT_EQ(pf::ProfileTitle("C:/Work/Batch7.hex1"), " Batch7");
    EXPECT_EQ(pf::ProfileTitle("C:/Work/Batch7.hex1.hex1"), " Batch7.hex1");
}

} // namespace
