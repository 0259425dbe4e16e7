#pragma once
// What the export benchmark's log holds, for the references that write the same cells
// without the log: a header row, then rows that differ in their position, their verdict
// mark and their primary deviation only. Each row is the sample reading (a 1.012 kΩ
// resistor with a Q of 56 at 1 kHz and 1 V, its secondary 12.3456 % off), judged.
namespace bench {

constexpr int kExportedLogRows = 100000; // the log's longest single-part recording
constexpr double kPrimaryOhm = 1012;
constexpr double kQuality = 56;
constexpr double kFrequencyHz = 1000;
constexpr double kLevelV = 1;
constexpr double kSecondaryDeviationPercent = 12.3456;

// The log row (from 1) of each reading i (from 0), and what changes with it.
inline int positionOf(int reading)
{
    return reading + 1;
}
inline bool rejectedAt(int reading)
{
    return reading % 4 != 0;
}
inline double primaryDeviationAt(int reading)
{
    return reading * 0.01;
}

} // namespace bench
