// The one way files are replaced, on real files in a temporary folder: the new content takes
// the old one's place whole or not at all, a file the user may not write is refused, symbolic
// links, permissions and owner are kept, and temporary files a crash left behind are
// removed once their writer is gone.
#include "platform/file_replacement.h"
#include "platform/whole_file.h"
#include "file_size_limit.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileReplacement;
using platform::OldFile;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr mode_t kOwnerReadsAndWritesGroupReads = 0640;

class FileReplacementTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    }

    void put(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Everything in the folder, hidden files included.
    QStringList names() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(FileReplacementTest, NewContentTakesThePlaceOfTheOldOneAndNothingElseStays)
{
    put("parts.hex1", "old content, longer than the new one");
    FileReplacement file(path("parts.hex1"), OldFile::Read);
    EXPECT_EQ(file.oldContent(), "old content, longer than the new one");
    file.write("new");
    EXPECT_EQ(bytes("parts.hex1"), "old content, longer than the new one") << "nothing changes before the commit";
    EXPECT_EQ(file.commit(), std::nullopt);
    EXPECT_EQ(bytes("parts.hex1"), "new");
    EXPECT_EQ(names(), QStringList{"parts.hex1"});

    EXPECT_EQ(platform::WriteWholeFile(path("new/folder/table.csv"), "made"), std::nullopt);
    EXPECT_EQ(bytes("new/folder/table.csv"), "made");
}

// Whatever stops a replacement before its commit is through, the old file is as it was and
// no temporary file stays; the reason names what failed.
TEST_F(FileReplacementTest, AReplacementThatFailsOrIsAbandonedLeavesTheOldFile)
{
    const struct {
        const char* what;
        std::function<std::optional<QString>(const QString& file)> replace;
        const char* reason; // the start of the failure's words; null: no failure, just no commit
    } cases[] = {
        {"a write beyond what the disk takes",
         [](const QString& file) {
             const FileSizeLimit limit(8);
             FileReplacement replacement(file, OldFile::NotRead);
             replacement.write("far more than eight bytes");
             return replacement.commit();
         },
         "cannot write (File too large)"},
        {"a replacement never committed",
         [](const QString& file) {
             FileReplacement replacement(file, OldFile::Read);
             replacement.write("never committed");
             return std::optional<QString>();
         },
         nullptr},
        {"a folder in the file's place",
         [this](const QString&) {
             QDir().mkpath(path("folder.hex1"));
             FileReplacement replacement(path("folder.hex1"), OldFile::NotRead);
             replacement.write("new");
             return replacement.commit();
         },
         "cannot open (Is a directory)"},
        {"a file that must be there and is not",
         [this](const QString&) {
             FileReplacement replacement(path("missing.hex1"), OldFile::Read);
             replacement.write("new");
             return replacement.commit();
         },
         "cannot open (No such file or directory)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        put("parts.hex1", "old");
        const std::optional<QString> failure = test.replace(path("parts.hex1"));
        if (test.reason) {
            EXPECT_TRUE(failure && failure->startsWith(QLatin1String(test.reason)))
                << failure.value_or(QStringLiteral("no failure")).toStdString();
        }
        EXPECT_EQ(bytes("parts.hex1"), "old");
        EXPECT_FALSE(QFile::exists(path("missing.hex1")));
        for (const QString& name : names())
            EXPECT_FALSE(name.endsWith(".tmp")) << name.toStdString();
    }
}

// A file the user may not write is refused as a writer that changed it in place was refused,
// although the folder would let a new file take its place.
TEST_F(FileReplacementTest, AFileTheUserMayNotWriteIsRefusedInAFolderTheyMayWrite)
{
    put("parts.hex1", "read-only");
    ASSERT_EQ(::chmod(QFile::encodeName(path("parts.hex1")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    for (const OldFile old : {OldFile::Read, OldFile::ReadIfThere, OldFile::NotRead}) {
        std::optional<QString> failure;
        {
            // The superuser may write anything: the replacement runs with a plain user's rights.
            const bool superuser = ::geteuid() == 0;
            if (superuser) {
                ASSERT_EQ(::seteuid(kNobody), 0);
            }
            FileReplacement file(path("parts.hex1"), old);
            file.write("replaced");
            failure = file.commit();
            if (superuser) {
                ASSERT_EQ(::seteuid(0), 0);
            }
        }
        EXPECT_EQ(failure, QStringLiteral("cannot open (Permission denied)"));
        EXPECT_EQ(bytes("parts.hex1"), "read-only");
        EXPECT_EQ(names(), QStringList{"parts.hex1"});
    }
}

// A symbolic link keeps leading to the file, which gets the new content: through a chain of
// links, relative ones included, and to a file that is not there yet.
TEST_F(FileReplacementTest, SymbolicLinksKeepLeadingToTheFileTheyNamed)
{
    QDir().mkpath(path("profiles"));
    put("profiles/parts.hex1", "old");
    ASSERT_TRUE(QFile::link("profiles/parts.hex1", path("link.hex1")));
    ASSERT_TRUE(QFile::link(path("link.hex1"), path("link to link.hex1")));
    ASSERT_TRUE(QFile::link("profiles/new.hex1", path("dangling.hex1")));

    EXPECT_EQ(platform::WriteWholeFile(path("link to link.hex1"), "new"), std::nullopt);
    EXPECT_EQ(platform::WriteWholeFile(path("dangling.hex1"), "made"), std::nullopt);

    EXPECT_TRUE(QFileInfo(path("link to link.hex1")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("link.hex1")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("dangling.hex1")).isSymLink());
    EXPECT_EQ(bytes("profiles/parts.hex1"), "new");
    EXPECT_EQ(bytes("profiles/new.hex1"), "made");
}

TEST_F(FileReplacementTest, PermissionsAndOwnerOfTheOldFileAreKept)
{
    put("bench.conf", "old");
    const QByteArray name = QFile::encodeName(path("bench.conf"));
    ASSERT_EQ(::chmod(name.constData(), kOwnerReadsAndWritesGroupReads), 0);
    const bool superuser = ::geteuid() == 0;
    if (superuser) {
        ASSERT_EQ(::chown(name.constData(), kNobody, kNoGroup), 0);
    }

    EXPECT_EQ(platform::WriteWholeFile(path("bench.conf"), "new"), std::nullopt);

    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, kOwnerReadsAndWritesGroupReads);
    if (superuser) {
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNoGroup);
    }
    EXPECT_EQ(bytes("bench.conf"), "new");
}

// What a crash leaves behind is a hidden ".NAME.XXXXXX.tmp", never the file itself. The next
// replacement of the file removes those whose writer is gone; one whose writer still holds
// its lock is alive, and so are the temporary files of other files.
TEST_F(FileReplacementTest, TemporaryFilesACrashLeftAreRemovedByTheNextReplacement)
{
    put("parts.hex1", "old");
    put(".parts.hex1.abc123.tmp", "abandoned");
    put(".parts.hex1.def456.tmp", "being written");
    put(".other.hex1.abc123.tmp", "another file's");
    const int alive = ::open(QFile::encodeName(path(".parts.hex1.def456.tmp")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(alive, 0);
    ASSERT_EQ(::flock(alive, LOCK_EX), 0);

    EXPECT_EQ(platform::WriteWholeFile(path("parts.hex1"), "new"), std::nullopt);
    ::close(alive);

    EXPECT_EQ(bytes("parts.hex1"), "new");
    EXPECT_EQ(names(), (QStringList{".other.hex1.abc123.tmp", ".parts.hex1.def456.tmp", "parts.hex1"}));
}

// However long the file's name, its temporary file's name stays within the system's limit.
TEST_F(FileReplacementTest, TheLongestNameIsReplacedToo)
{
    constexpr int kLongestName = 255;
    const QString name = QString(kLongestName - 5, u'x') + QStringLiteral(".hex1");
    put(name, "old");
    EXPECT_EQ(platform::WriteWholeFile(path(name), "new"), std::nullopt);
    EXPECT_EQ(bytes(name), "new");
}

} // namespace
