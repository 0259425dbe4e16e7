/*
 * Derives the capture rule for one quantity from what the user set and the reference in force. The
 * presence level and the settle tolerance each take the user's value when it is set, else a share
 * of the reference, else a fixed fallback. Settled readings are always taken as set. The
 * empty-fixture level of the quantity is the floor for a presence taken from the nominal, and the
 * fallback when there is no usable nominal.
 */
#include "session/capture_rule.h"

#include "recording/reference_kind.h"

#include <algorithm>
#include <cmath>

namespace session {
namespace {

constexpr double kEmptyResistanceOhm = 0.01;
constexpr double kEmptyInductanceHenry = 1e-7;
constexpr double kEmptyCapacitanceFarad = 10e-12;
constexpr double kPresenceShareOfNominal = 0.1;
constexpr double kToleranceShare = 0.25;
constexpr double kLeastTolerancePct = 0.2;
constexpr double kToleranceWithoutPercentPct = 0.5;

} // namespace

double EmptyFixtureLevel(meter::PrimaryParameter quantity)
{
    switch (quantity) {
    case meter::PrimaryParameter::Inductance: return kEmptyInductanceHenry;
    case meter::PrimaryParameter::Capacitance: return kEmptyCapacitanceFarad;
    case meter::PrimaryParameter::Resistance:
    case meter::PrimaryParameter::Impedance:
    case meter::PrimaryParameter::None: break;
    }
    // Resistance, impedance and None all break out of the switch to the resistance level.
    return kEmptyResistanceOhm;
}

CaptureRuleChoice CaptureRuleFor(const CaptureSettings& settings, const recording::ReferenceValues& reference,
                                 meter::PrimaryParameter quantity)
{
    const recording::PrimaryReferenceValue& primary = reference.primary;
    // The nominal may set the presence only when the tolerance is on and of the same reference
    // kind as the shown quantity; a quantity with no reference kind never matches.
    const bool judgesThisQuantity =
        primary.tolerance.isOn() && recording::ReferenceKindOf(quantity) == std::optional(primary.kind);
    const bool nominalUsable = primary.nominal && *primary.nominal != 0 && std::isfinite(*primary.nominal);

    CaptureRuleChoice choice;
    const double empty = EmptyFixtureLevel(quantity);
    if (settings.presence)
        choice.rule.presence = *settings.presence;
    else if (judgesThisQuantity && nominalUsable)
        choice.rule.presence = std::max(std::abs(*primary.nominal) * kPresenceShareOfNominal, empty);
    else
        choice.rule.presence = empty;
    // This is true only when the nominal would have been used but is missing, zero or not finite,
    // and the user set no presence.
    choice.nominalUnusable = !settings.presence && judgesThisQuantity && !nominalUsable;

    choice.rule.settleReadings = settings.settleReadings;
    if (settings.settleTolerancePct)
        choice.rule.tolerancePct = *settings.settleTolerancePct;
    else if (primary.tolerance.kind == recording::ToleranceRule::Kind::Percent)
        choice.rule.tolerancePct = std::max(primary.tolerance.percent * kToleranceShare, kLeastTolerancePct);
    else
        choice.rule.tolerancePct = kToleranceWithoutPercentPct;
    return choice;
}

} // namespace session
