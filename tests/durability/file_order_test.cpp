// What a profile store asks of the file system, in order, as strace sees it: the new content
// goes into a file of its own, which is synced before it is renamed over the profile, and the
// folder is synced after the rename; nothing ever writes to the profile's own name.
#include "traced_run.h"
#include "work_folder.h"

#include <gtest/gtest.h>

namespace {

// The helper program built beside the tests, which runs one file operation of the window or the
// recorder.
const QString kOperation = QStringLiteral(RLC_BIN_DIR "/file_operation");

bool isRename(const TracedCall& call)
{
    // A prefix match, so rename, renameat and renameat2 all count.
    return call.name.startsWith(QLatin1String("rename"));
}

bool isWrite(const TracedCall& call)
{
    // Truncating calls count as writes too, since they change a file's content as much as a write
    // does.
    return call.name == QLatin1String("write") || call.name == QLatin1String("pwrite64")
        || call.name == QLatin1String("writev") || call.name.contains(QLatin1String("truncate"));
}

// Returns the index of the first call at or after from that matches, or -1 if none does.
qsizetype indexOf(const QList<TracedCall>& calls, const std::function<bool(const TracedCall&)>& matches,
                  qsizetype from = 0)
{
    for (qsizetype index = from; index < calls.size(); ++index)
        if (matches(calls[index]))
            return index;
    return -1;
}

TEST(FileOrder, AProfileStoreSyncsTheNewFileBeforeItsRenameAndTheFolderAfterIt)
{
    WorkFolder work;
    ASSERT_TRUE(work.isValid());
    // Stores part 2 of the state file's profile as B under strace, with the trace log kept beside
    // the work folder rather than in it.
    const TracedRun run =
        RunTraced(kOperation, {QStringLiteral("store"), work.statePath(), QStringLiteral("2"), QStringLiteral("B")},
                  work.path(QStringLiteral("../store.strace")));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QList<TracedCall>& calls = run.calls;
    const QString profile = work.profilePath();
    const QString quotedProfile = u'"' + profile + u'"';

    // The rename whose arguments quote the profile's path is the one that puts the new file in its
    // place.
    const qsizetype rename =
        indexOf(calls, [&](const TracedCall& call) { return isRename(call) && call.text.contains(quotedProfile); });
    ASSERT_GE(rename, 0) << "no rename over the profile";
    const QString& renameText = calls[rename].text;
    const qsizetype temporaryStart = renameText.indexOf(work.path(QStringLiteral(".parts.hex1.")));
    ASSERT_GE(temporaryStart, 0) << renameText.toStdString();
    // The temporary's name runs from the work folder's ".parts.hex1." prefix up to the closing
    // quote of that argument in the rename.
    const QString temporary = renameText.mid(temporaryStart, renameText.indexOf(u'"', temporaryStart) - temporaryStart);

    // With strace's -y a descriptor is shown with its path in angle brackets, so "<temporary>"
    // picks the calls made through the new file's descriptor.
    const qsizetype lastWrite = [&] {
        qsizetype last = -1;
        for (qsizetype index = 0; index < rename; ++index)
            if (isWrite(calls[index]) && calls[index].text.contains(u'<' + temporary + u'>'))
                last = index;
        return last;
    }();
    const qsizetype fileSync = indexOf(calls, [&](const TracedCall& call) {
        return call.name.contains(QLatin1String("sync")) && call.text.contains(u'<' + temporary + u'>');
    });
    // The search starts at the rename, so any sync of the folder before it is not counted.
    const qsizetype folderSync = indexOf(
        calls,
        [&](const TracedCall& call) {
            return call.name.contains(QLatin1String("sync")) && call.text.contains(u'<' + work.path() + u'>');
        },
        rename);
    EXPECT_GE(lastWrite, 0) << "the new content went elsewhere";
    EXPECT_GT(fileSync, lastWrite) << "the new file is synced once written";
    EXPECT_LT(fileSync, rename) << "the new file is synced before it takes the profile's place";
    EXPECT_GT(folderSync, rename) << "the folder is synced after the rename";

    // The profile's name is neither written through nor opened with O_TRUNC or O_CREAT, so the old
    // content stays whole until the rename.
    for (const TracedCall& call : calls) {
        EXPECT_FALSE(isWrite(call) && call.text.contains(u'<' + profile + u'>')) << call.text.toStdString();
        const bool opensProfile = call.name.startsWith(QLatin1String("open")) && call.text.contains(quotedProfile);
        EXPECT_FALSE(opensProfile
                     && (call.text.contains(QLatin1String("O_TRUNC")) || call.text.contains(QLatin1String("O_CREAT"))))
            << call.text.toStdString();
    }
}

} // namespace
