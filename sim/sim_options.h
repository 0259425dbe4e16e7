#pragma once
#include "sim/fixture.h"
#include "sim/lot_draw.h"
#include "sim/meter_readings.h"
#include "platform/command_line_answer.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace sim {

// A lot fed from the start: this many parts, or without end.
struct LotFeed {
    std::optional<int> parts;
};

// rlc-sim's command line.
struct SimOptions {
    // Its part lies on the leads from the start, unless a lot is fed; its value is the lot's
    // nominal.
    Fixture fixture;
    MeterMode mode = MeterMode::Rlcd;
    int intervalMs = 0; // 0: the meter's own report interval
    QString linkPath;   // empty: in a temporary folder of the simulator's own
    std::optional<LotFeed> feed;
    LotSettings lot;
};

// The options, or the answer to give at once: the help, the version, or a mistake named.
std::variant<SimOptions, platform::CommandLineAnswer> ReadSimOptions(const QStringList& arguments);

} // namespace sim
