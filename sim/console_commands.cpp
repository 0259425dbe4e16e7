/*
 * Reads rlc-sim's console commands from a descriptor and acts on the simulator and the fixture
 * feeder. readInput gathers bytes as the notifier reports them and hands each complete line to
 * execute. execute splits the line into words and calls run, which tries place and remove first,
 * then help, unplug, replug and deliver, and returns the answer text or nullopt for an unknown
 * command. Answers go to standard output. Unknown commands and any thrown std::system_error or
 * std::logic_error go to standard error, so a refused command does not stop the event loop.
 */
#include "sim/console_commands.h"

#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace sim {
namespace {

// The most bytes one read takes; a longer line is gathered across reads in m_pendingLine.
constexpr int kInputChunk = 4096;
// Enough digits to tell a part's value from its neighbours in a lot.
constexpr int kValueDigits = 6;

// Flushes after every answer, so a process reading the pipe sees each answer at once rather than
// when the buffer fills.
void answer(std::FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", qPrintable(line));
    std::fflush(stream);
}

// Lists every way in force, since the ways add up: paired with a split of 5 gives "delivery:
// paired, split 5", and none at all gives "normal".
QString describe(const FrameDelivery& delivery)
{
    QStringList ways;
    if (delivery.paired)
        ways << QStringLiteral("paired");
    if (delivery.splitAt > 0)
        ways << QStringLiteral("split %1").arg(delivery.splitAt);
    if (!delivery.strayBefore.isEmpty())
        ways << QStringLiteral("garbage");
    return QStringLiteral("delivery: ") + (ways.isEmpty() ? QStringLiteral("normal") : ways.join(QStringLiteral(", ")));
}

// The delivery after "deliver <way>"; nullopt when the words name no way.
std::optional<FrameDelivery> changedDelivery(FrameDelivery delivery, const QStringList& way)
{
    // way.value(1) is an empty string when there is no second word, so isNumber stays false. It is
    // parsed ahead of the checks so the split branch can use it; "split 0" parses but is refused
    // by splitAt > 0.
    bool isNumber = false;
    const int splitAt = way.value(1).toInt(&isNumber);
    // Only "normal" resets every way; each of the others changes one field of the delivery passed
    // in and keeps the rest.
    if (way == QStringList{QStringLiteral("normal")})
        delivery = FrameDelivery();
    else if (way == QStringList{QStringLiteral("paired")})
        delivery.paired = true;
    else if (way == QStringList{QStringLiteral("garbage")})
        delivery.strayBefore = ConsoleCommands::kStrayBytes;
    else if (way.size() == 2 && way.first() == QStringLiteral("split") && isNumber && splitAt > 0)
        delivery.splitAt = splitAt;
    else
        return std::nullopt;
    return delivery;
}

// A part's value as typed after "place"; throws std::invalid_argument, saying what to type,
// for anything but a number above zero.
double typedValue(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    // The isfinite check keeps out infinite or NaN values even where the text parses as a number.
    if (!isNumber || !std::isfinite(value) || value <= 0)
        throw std::invalid_argument("VALUE is a number above zero in ohm, farad or henry, such as 4.7e3");
    return value;
}

QString describe(const FixtureReading& part)
{
    // With 6 significant digits, part 3 of 4712.345 ohm reads "part 3 (4712.35)".
    return QStringLiteral("part %1 (%2)").arg(part.part).arg(part.value, 0, 'g', kValueDigits);
}

} // namespace

QString ConsoleCommands::help()
{
    return QStringLiteral("  place [VALUE]       a part goes on the fixture, of VALUE (ohm, farad or henry) or drawn\n"
                          "                      from the lot; its contact settles first, and it lies there until\n"
                          "                      removed or swapped for the next one placed (not while a lot is fed)\n"
                          "  remove              the part is taken off the fixture (not while a lot is fed)\n"
                          "  unplug              the dongle vanishes as if pulled out\n"
                          "  replug              it comes back on a fresh device, behind the same stable link\n"
                          "  deliver normal      one write per frame, the other ways off\n"
                          "  deliver paired      two frames in one write\n"
                          "  deliver split N     every write cut after N bytes, the rest a moment later\n"
                          "  deliver garbage     stray bytes ahead of the frames in each write\n"
                          "  help                these lines\n");
}

// The simulator is the QObject parent, so it owns these commands.
ConsoleCommands::ConsoleCommands(MeterSimulator& simulator, FixtureFeeder& feeder, int inputDescriptor) :
    QObject(&simulator), m_simulator(simulator), m_feeder(feeder),
    m_inputNotifier(inputDescriptor, QSocketNotifier::Read)
{
    connect(&m_inputNotifier, &QSocketNotifier::activated, this, &ConsoleCommands::readInput);
}

void ConsoleCommands::readInput()
{
    char chunk[kInputChunk];
    // One read per activation; bytes left unread wake the notifier again.
    const ssize_t count = ::read(int(m_inputNotifier.socket()), chunk, sizeof chunk);
    // An interrupted read is not the end of input; wait for the next activation.
    if (count < 0 && errno == EINTR)
        return;
    // Zero is end of file and a negative count is an error; a descriptor at end of file stays
    // readable, so the notifier would keep firing if it were left on.
    if (count <= 0) {
        m_inputNotifier.setEnabled(false); // the input has ended (or failed): run on without it
        return;
    }
    // Each complete line runs and is removed along with its newline, and a partial tail waits for
    // later reads: "remove\npla" runs remove and keeps "pla". trimmed also drops a carriage
    // return.
    m_pendingLine.append(chunk, count);
    for (qsizetype end = m_pendingLine.indexOf('\n'); end >= 0; end = m_pendingLine.indexOf('\n')) {
        execute(QString::fromLocal8Bit(m_pendingLine.left(end)).trimmed());
        m_pendingLine.remove(0, end + 1);
    }
}

void ConsoleCommands::execute(const QString& line)
{
    // SkipEmptyParts stops doubled spaces from making empty words; a blank line does nothing.
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    try {
        if (const std::optional<QString> done = run(words))
            answer(stdout, *done);
        else
            answer(stderr, QStringLiteral("rlc-sim: not a command: %1 (help lists them)").arg(line));
    } catch (const std::system_error& error) {
        answer(stderr, QStringLiteral("rlc-sim: ") + QString::fromLocal8Bit(error.what()));
    } catch (const std::logic_error& refused) {
        answer(stderr, QStringLiteral("rlc-sim: %1: %2").arg(line, QString::fromUtf8(refused.what())));
    }
}

std::optional<QString> ConsoleCommands::run(const QStringList& words)
{
    // Fixture commands go first; anything that is not place or remove falls through as nullopt.
    if (const std::optional<QString> done = runFixtureCommand(words))
        return done;
    if (words == QStringList{QStringLiteral("help")})
        return help().chopped(1);
    if (words == QStringList{QStringLiteral("unplug")}) {
        m_simulator.unplug();
        return QStringLiteral("unplugged");
    }
    if (words == QStringList{QStringLiteral("replug")}) {
        m_simulator.replug();
        return QStringLiteral("plugged in: ") + m_simulator.slavePath();
    }
    // words is never empty here, because execute drops empty lines.
    if (words.first() != QStringLiteral("deliver"))
        return std::nullopt;
    // The change is applied to the current delivery so the ways add up. "deliver" alone leaves an
    // empty list, which names no way.
    const std::optional<FrameDelivery> delivery = changedDelivery(m_simulator.frameDelivery(), words.mid(1));
    if (!delivery)
        return std::nullopt;
    m_simulator.setFrameDelivery(*delivery);
    return describe(*delivery);
}

std::optional<QString> ConsoleCommands::runFixtureCommand(const QStringList& words)
{
    // remove throws std::logic_error during a feed or on an empty fixture, and execute reports it.
    if (words == QStringList{QStringLiteral("remove")})
        return QStringLiteral("removed ") + describe(m_feeder.remove());
    // "place" with more than one argument is not a command.
    if (words.first() != QStringLiteral("place") || words.size() > 2)
        return std::nullopt;
    // typedValue throws before place runs, so a bad value leaves the fixture as it was.
    const std::optional<double> value = words.size() == 2 ? std::optional(typedValue(words[1])) : std::nullopt;
    return QStringLiteral("placed ") + describe(m_feeder.place(value));
}

} // namespace sim
