#include "traced_run.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace {

// strace's line: the thread's number, the call's name, its arguments and result. A call that
// another thread's interrupted shows twice, as "<unfinished ...>" and "<... resumed>"; the
// first line names it.
const QRegularExpression kCallLine(QStringLiteral(R"(^(\d+)\s+(\w+)\((.*)$)"));
const QRegularExpression kTemporaryName(QStringLiteral(R"(\.[a-z0-9]{6}\.tmp)"));
const QRegularExpression kResult(QStringLiteral(R"(\)\s+=\s+.*$|\s*<unfinished \.\.\.>$)"));
// The files a call names: a descriptor with its path, or a path.
const QRegularExpression kFileArgument(QStringLiteral(R"(\d+<[^>]*>|"/[^"]*")"));
// strace names the working folder beside AT_FDCWD, whatever file the call names.
const QRegularExpression kWorkingFolder(QStringLiteral(R"(AT_FDCWD<[^>]*>)"));
constexpr int kTraceMinutes = 5;
constexpr int kMillisecondsPerMinute = 60'000;

QStringList straceArguments(const QString& logPath, const std::optional<Injection>& injection)
{
    // Strings are cut to a byte, so that a write's data never looks like a path; paths are
    // written whole whatever the length.
    QStringList arguments{QStringLiteral("-f"),  QStringLiteral("-qq"),
                          QStringLiteral("-s1"), QStringLiteral("-y"),
                          QStringLiteral("-o"),  logPath,
                          QStringLiteral("-e"),  QStringLiteral("trace=execve,") + FileSystemCallNames().join(u',')};
    if (injection)
        arguments << QStringLiteral("-e")
                  << QStringLiteral("inject=%1:%2:when=%3")
                         .arg(injection->call, injection->effect)
                         .arg(injection->occurrence);
    return arguments;
}

QList<TracedCall> mainThreadCalls(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<TracedCall> calls;
    QString mainThread;
    QHash<QString, int> occurrences;
    for (const QByteArray& bytes : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        const QRegularExpressionMatch match = kCallLine.match(line);
        if (!match.hasMatch())
            continue;
        if (mainThread.isEmpty())
            mainThread = match.captured(1); // its execve comes first
        if (match.captured(1) != mainThread || match.captured(2) == QLatin1String("execve"))
            continue;
        const QString name = match.captured(2);
        calls.append({name, ++occurrences[name], name + u'(' + match.captured(3)});
    }
    return calls;
}

} // namespace

QString TracedCall::shape() const
{
    QStringList files;
    for (const QRegularExpressionMatch& file :
         kFileArgument.globalMatch(QString(text).remove(kWorkingFolder).remove(kResult)))
        files << file.captured().replace(kTemporaryName, QStringLiteral(".XXXXXX.tmp"));
    return name + u'(' + files.join(QStringLiteral(", ")) + u')';
}

bool TracedCall::touches(const QString& folder) const
{
    const QString arguments = QString(text).remove(kWorkingFolder);
    return arguments.contains(u'"' + folder) || arguments.contains(u'<' + folder);
}

const QStringList& FileSystemCallNames()
{
    static const QStringList names{
        QStringLiteral("open"),     QStringLiteral("openat"),    QStringLiteral("creat"),
        QStringLiteral("write"),    QStringLiteral("pwrite64"),  QStringLiteral("writev"),
        QStringLiteral("fsync"),    QStringLiteral("fdatasync"), QStringLiteral("rename"),
        QStringLiteral("renameat"), QStringLiteral("renameat2"), QStringLiteral("ftruncate"),
        QStringLiteral("truncate"), QStringLiteral("unlink"),    QStringLiteral("unlinkat"),
        QStringLiteral("mkdir"),    QStringLiteral("mkdirat"),   QStringLiteral("fchmod"),
        QStringLiteral("fchown"),
    };
    return names;
}

TracedRun RunTraced(const QString& program, const QStringList& arguments, const QString& logPath,
                    const std::optional<Injection>& injection)
{
    QProcess process;
    // The leak check of the sanitizer build cannot work under ptrace and ends the program
    // with a failure of its own; the code traced here is checked for leaks by its unit tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("strace"), straceArguments(logPath, injection) + QStringList{program} + arguments);
    TracedRun run;
    if (!process.waitForFinished(kTraceMinutes * kMillisecondsPerMinute)) {
        process.kill();
        process.waitForFinished();
        run.standardError = QStringLiteral("strace did not end: ") + process.errorString();
        run.exitCode = -1;
        return run;
    }
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    run.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    run.calls = mainThreadCalls(logPath);
    return run;
}

QList<TracedCall> CallsTouching(const TracedRun& run, const QString& folder)
{
    QList<TracedCall> touching;
    for (const TracedCall& call : run.calls)
        if (call.touches(folder))
            touching.append(call);
    return touching;
}
