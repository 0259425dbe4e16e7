/*
 * Reads and rewrites profile files made of a 100-byte header, whose first four bytes hold the part
 * count, followed by fixed-size part records. Operations on a part first derive the working count
 * with partCountOf and check the part number against it through the require functions. Only then
 * do they edit an EditedFile copy of the content with writeRecord, writeCount or raw moves, and
 * save it once. Plain reads use BinaryFile. The checks throw FileError through refuse, prefixed
 * with the path.
 */
#include "recording/profile_file.h"

#include "recording/binary_file.h"
#include "recording/edited_file.h"
#include "recording/file_error.h"

#include <QFileInfo>
#include <algorithm>

namespace recording::profile_file {
namespace {

int heldRecords(qint64 fileSize)
{
    // Counts whole records after the header: a 172-byte file holds 1, a 243-byte one still 1, and
    // a file shorter than the header none. The min keeps a huge file from overflowing int.
    return fileSize < HeaderSize ? 0 : int(std::min<qint64>((fileSize - HeaderSize) / PartRecord::Size, INT_MAX));
}

constexpr int kCountBytes = 4;

int partCountOf(const QByteArray& countBytes, qint64 fileSize)
{
    // Fewer than four bytes is read as no count, 0. The clamp then limits the count to what the
    // file holds, so a stored 5 in a 172-byte file gives 1, and a negative one gives 0.
    const int stored = countBytes.size() == kCountBytes ? DecodeInt32(countBytes, 0) : 0;
    return std::clamp(stored, 0, heldRecords(fileSize));
}

int partCountOf(BinaryFile& file)
{
    return partCountOf(file.readUpTo(0, kCountBytes), file.size());
}

int partCountOf(const EditedFile& file)
{
    return partCountOf(file.content().left(kCountBytes), file.content().size());
}

QByteArray recordIn(const EditedFile& file, int partNumber)
{
    // Reads the edited content, so it sees moves already made in the same change.
    return file.content().mid(RecordOffset(partNumber), PartRecord::Size);
}

[[noreturn]] void refuse(const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("%1: %2").arg(path, reason));
}

void requirePart(const QString& path, int partNumber, int partCount)
{
    if (partNumber < 1 || partNumber > partCount)
        refuse(path, QStringLiteral("there is no part %1, the profile holds %2 parts").arg(partNumber).arg(partCount));
}

void requireNewOrExistingPart(const QString& path, int partNumber, int partCount)
{
    // One past the count is accepted as the position that appends.
    if (partNumber < 1 || partNumber > partCount + 1)
        refuse(path,
               QStringLiteral("part %1 cannot be stored, the profile holds %2 parts").arg(partNumber).arg(partCount));
}

void writeRecord(EditedFile& file, int partNumber, const PartRecord& record)
{
    file.writeAt(RecordOffset(partNumber), EncodePartRecord(record));
}

void writeCount(EditedFile& file, int partCount)
{
    file.writeAt(0, EncodeInt32(partCount));
}

} // namespace

QString PathForChosenName(const QString& chosenName)
{
    return chosenName + Extension;
}

QString ProfileTitle(const QString& profilePath)
{
    const QString fileName = QFileInfo(profilePath).fileName();
    // Drops as many trailing characters as the extension has, without checking them: "Line.hex1"
    // gives " Line", and a shorter name gives " ".
    return u' ' + fileName.left(std::max<qsizetype>(fileName.size() - Extension.size(), 0));
}

qint64 RecordOffset(int partNumber)
{
    // Part 1 lies at 100 and part 3 at 100 + 2 * 72 = 244; qint64 keeps the product from
    // overflowing.
    return HeaderSize + qint64(partNumber - 1) * PartRecord::Size;
}

int ReadPartCount(const QString& path)
{
    BinaryFile file(path);
    return partCountOf(file);
}

PartRecord LoadPart(const QString& path, int partNumber)
{
    BinaryFile file(path);
    requirePart(path, partNumber, partCountOf(file));
    return DecodePartRecord(file.readAt(RecordOffset(partNumber), PartRecord::Size));
}

void WritePartRecord(const QString& path, int partNumber, const PartRecord& record)
{
    EditedFile file(path, platform::OldFile::Read);
    requireNewOrExistingPart(path, partNumber, partCountOf(file));
    writeRecord(file, partNumber, record);
    file.save();
}

int StorePart(const QString& path, int partNumber, const PartRecord& record, const BeforeReplacing& beforeReplacing)
{
    EditedFile file(path, platform::OldFile::Read);
    const int count = partCountOf(file);
    requireNewOrExistingPart(path, partNumber, count);
    writeRecord(file, partNumber, record);
    // Replacing part 2 of 3 keeps 3 and leaves the count bytes alone, while storing part 4 of 3
    // makes the count 4.
    const int newCount = std::max(count, partNumber);
    if (newCount != count)
        writeCount(file, newCount);
    file.save(beforeReplacing);
    return newCount;
}

int InsertPart(const QString& path, int partNumber, const PartRecord& record)
{
    EditedFile file(path, platform::OldFile::Read);
    const int count = partCountOf(file);
    requireNewOrExistingPart(path, partNumber, count);
    // Records move from the last down to n, so each is copied before the one below overwrites it.
    // Inserting at 2 of 3 moves 3 to 4, then 2 to 3, and the new record takes slot 2.
    for (int k = count; k >= partNumber; --k)
        file.writeAt(RecordOffset(k + 1), recordIn(file, k));
    writeRecord(file, partNumber, record);
    writeCount(file, count + 1);
    file.save();
    return count + 1;
}

int DeletePart(const QString& path, int partNumber, const BeforeReplacing& beforeReplacing)
{
    EditedFile file(path, platform::OldFile::Read);
    const int count = partCountOf(file);
    requirePart(path, partNumber, count);
    // Upward order, for the same reason: deleting 2 of 4 moves 3 to 2, then 4 to 3, and record 4's
    // bytes stay behind the new count of 3.
    for (int k = partNumber + 1; k <= count; ++k)
        file.writeAt(RecordOffset(k - 1), recordIn(file, k));
    writeCount(file, count - 1);
    file.save(beforeReplacing);
    return count - 1;
}

void CreateProfile(const QString& path, const PartRecord& firstPart)
{
    // NotRead starts from empty content, so nothing of a file already at path is kept.
    EditedFile file(path, platform::OldFile::NotRead);
    writeCount(file, 1);
    writeRecord(file, 1, firstPart); // the header's unused bytes become zeros
    file.save();
}

OpenResult OpenOrCreateProfile(const QString& path, const PartRecord& firstPart)
{
    if (!QFileInfo::exists(path)) {
        CreateProfile(path, firstPart);
        return {1, true};
    }
    return {ReadPartCount(path), false};
}

void CopyProfile(const QString& source, const QString& target, const BeforeReplacing& beforeReplacing)
{
    BinaryFile from(source);
    // The whole source is read before the target is opened, so copying onto the same path writes
    // back the bytes just read.
    const QByteArray content = from.readAt(0, from.size());
    EditedFile to(target, platform::OldFile::NotRead);
    to.writeAt(0, content);
    to.save(beforeReplacing);
}

} // namespace recording::profile_file
