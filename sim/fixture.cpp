/*
 * Turns what the fixture holds for one reading into the meter model's component, lead state and
 * stray capacitance.
 */
#include "sim/fixture.h"

namespace sim {

void putOnLeads(MeterModel& meter, const Fixture& fixture, std::optional<double> partValue)
{
    Component part = fixture.part;
    Leads leads = Leads::OnComponent;
    if (!partValue)
        leads = fixture.empty == EmptyFixture::Open ? Leads::Open : Leads::Shorted;
    else if (*partValue == kOverload)
        leads = Leads::PoorContact;
    else
        part.value = *partValue;
    meter.setComponent(part);
    meter.setLeads(leads);
    meter.setStrayCapacitance(fixture.strayFarad);
}

} // namespace sim
