#pragma once
// A program run under strace, which notes its file system calls and may kill it at one of
// them or make one fail, and the calls it noted.
#include <QString>
#include <QStringList>

#include <optional>

// One file system call of the program's main thread, as strace wrote it: "openat(AT_FDCWD,
// \"/tmp/x/a.hex1\", O_RDWR|O_CLOEXEC) = 3", file descriptors followed by their paths.
struct TracedCall {
    QString name;   // "openat"
    int occurrence; // among the main thread's calls of that name, from 1
    QString text;   // the whole call, the name included, with its result
    // The call as it would be made again: its name and the files it names, without the random
    // part of temporary files' names, nor the data it writes, nor its result.
    QString shape() const;
    bool touches(const QString& folder) const;
};

struct TracedRun {
    bool killed = false; // by the signal strace was asked to send
    int exitCode = 0;
    QString standardError;
    QString standardOutput;
    QList<TracedCall> calls;
};

// What strace is asked to do to one call.
struct Injection {
    QString call;   // "write"
    int occurrence; // the main thread's how manieth call of that name
    QString effect; // "signal=KILL", "error=ENOSPC"
};

// The calls strace notes and injects into: those that open, write, sync, rename, truncate and
// remove files, and make folders or change files' permissions. execve tells the main
// thread's number.
const QStringList& FileSystemCallNames();

// Runs program with its arguments under strace; the trace is written into logPath.
TracedRun RunTraced(const QString& program, const QStringList& arguments, const QString& logPath,
                    const std::optional<Injection>& injection = std::nullopt);

// The calls of a run that touch a file in the folder or below it, or the folder itself.
QList<TracedCall> CallsTouching(const TracedRun& run, const QString& folder);
