#pragma once
#include "sim/fixture_feeder.h"
#include "sim/meter_simulator.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <optional>

namespace sim {

// rlc-sim's commands, read from a descriptor (its standard input) one per line; help()
// lists them. The deliver ways add up until "deliver normal". Each command is answered on
// standard output, "help" with the list and the others with one line, or with one line on
// standard error when it is not a command or cannot be done (placing by hand while a lot is
// fed, a value that is no number, removing from an empty fixture). When the input ends the
// simulator runs on.
class ConsoleCommands : public QObject {
    Q_OBJECT
public:
    // A frame trailer with no frame before it, then a noise byte.
    static inline const QByteArray kStrayBytes = QByteArrayLiteral("\x31\x0A\xFF");

    // The commands, one a line, each with what it does.
    static QString help();

    ConsoleCommands(MeterSimulator& simulator, FixtureFeeder& feeder, int inputDescriptor);

private:
    void readInput();
    void execute(const QString& line);
    // What the command did, or nullopt when the words are not a command.
    std::optional<QString> run(const QStringList& words);
    std::optional<QString> runFixtureCommand(const QStringList& words);

    MeterSimulator& m_simulator;
    FixtureFeeder& m_feeder;
    QSocketNotifier m_inputNotifier;
    QByteArray m_pendingLine;
};

} // namespace sim
