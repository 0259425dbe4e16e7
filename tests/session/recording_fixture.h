#pragma once
// A recording without a window or a program around it: the meter reports through the
// session, the link is told up and down by hand, time passes by hand for the silence watch,
// and the journal and the database go into a data folder of the test's own.
#include "hand_turned_alarm.h"
#include "link/dongle_link.h"
#include "localisation/main_lexicons.h"
#include "resistor_frame.h"
#include "session/meter_session.h"
#include "session/recording.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class RecordingFixture : public testing::Test {
protected:
    RecordingFixture()
    {
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        recording.setPartSource([this] { return part; });
    }
    ~RecordingFixture() override { qunsetenv("XDG_DATA_HOME"); }

    // The meter reports a resistor: a row as the recording's rule makes one while recording
    // runs, or one taken by hand while it does not.
    void logReading(double ohm)
    {
        session.DispatchFrame(resistorFrame(ohm));
        if (!recording.isRecording())
            recording.recordByHand();
    }

    int saidCount(const QString& start) const
    {
        return int(
            std::count_if(said.begin(), said.end(), [&](const QString& line) { return line.startsWith(start); }));
    }

    QTemporaryDir dataHome;
    localisation::MainLexicons lexicons; // the designed texts
    dongle::DongleLink link;
    session::MeterSession session{link, lexicons};
    QStringList said;
    recording::PartInForce part;                  // the part readings are taken for
    HandTurnedAlarm* alarm = new HandTurnedAlarm; // owned by the recording's silence watch
    session::Recording recording{link, session, lexicons, [this](const QString& line) { said << line; },
                                 std::unique_ptr<session::Alarm>(alarm)};
};
