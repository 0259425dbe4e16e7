// Runs the simulated dongle and meter until interrupted or terminated. The first line of
// output is the stable link to use as the serial port (e.g. through RLC_DONGLE_PORT); it
// names the simulator's pseudo-terminal while the dongle is plugged in. Standard input
// takes commands that place and remove parts, unplug and replug the dongle and change how
// frames are delivered (see console_commands.h); a counted lot says when it is fed.
#include "sim/console_commands.h"
#include "sim/fixture_feeder.h"
#include "sim/meter_simulator.h"
#include "sim/sim_options.h"
#include "platform/exit_code.h"
#include "platform/program_arguments.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace {

// A steady part's last digit wobbles by up to a count either way, as the meter's does.
constexpr double kNoiseCounts = 1;

void sayFed(int parts)
{
    std::printf("fed %d %s\n", parts, parts == 1 ? "part" : "parts");
    std::fflush(stdout);
}

int simulate(int argc, char** argv, const sim::SimOptions& options)
{
    const platform::TerminationSignals terminationSignals;
    QCoreApplication app(argc, argv);
    QSocketNotifier termination(terminationSignals.descriptor(), QSocketNotifier::Read);
    QObject::connect(&termination, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    sim::MeterSimulator simulator(options.linkPath);
    simulator.meter().setComponent(options.fixture.part);
    simulator.meter().setMode(options.mode);
    simulator.meter().setDisplayNoise(kNoiseCounts, options.lot.seed);
    simulator.setIntervalOverrideMs(options.intervalMs);
    auto* feeder = new sim::FixtureFeeder(simulator, options.fixture, options.lot);
    QObject::connect(feeder, &sim::FixtureFeeder::fed, &sayFed);
    if (options.feed)
        feeder->feedLot(options.feed->parts);
    else
        feeder->placeSettled(options.fixture.part.value);
    new sim::ConsoleCommands(simulator, *feeder, STDIN_FILENO);

    std::printf("%s\n", qPrintable(simulator.stablePath()));
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
try {
    const auto read = sim::ReadSimOptions(ProgramArguments(argc, argv));
    if (const auto* answer = std::get_if<platform::CommandLineAnswer>(&read)) {
        std::fputs(answer->text.toUtf8().constData(), answer->exitCode == platform::Done ? stdout : stderr);
        return answer->exitCode;
    }
    return simulate(argc, argv, std::get<sim::SimOptions>(read));
} catch (const std::system_error& error) {
    std::fprintf(stderr, "rlc-sim: %s\n", error.what());
    return 1;
}
