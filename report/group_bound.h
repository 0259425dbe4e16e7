#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace report {

// What bounds the sets of a run of magnitudes in ascending order from above: for each
// position, the largest value a set whose smallest value stands there can hold (its reach;
// −∞ where it is the smallest of none). From it, φ at each position is the largest reach of
// the positions up to it, so that φ grows with the value and every set's largest value is
// within φ of its smallest.
class GroupBound {
public:
    GroupBound(std::span<const double> run, std::vector<double> reach, std::size_t setSize);

    // At least as many as the sets the free positions (ascending) can make: the groups of K
    // whose largest value is within φ of their smallest. Whether a group is one depends on its
    // ends alone and stays so when it narrows, so consecutive groups taken greedily from the
    // smallest make the most of them.
    std::size_t of(const std::vector<std::size_t>& free) const;
    std::size_t ofAll() const;

private:
    std::span<const double> m_run;
    std::vector<double> m_phi;
    std::size_t m_setSize;
};

// Where a run falls apart into pieces that no set spans: the positions whose value lies
// beyond the reach of every position before them. The first piece starts at 0.
std::vector<std::size_t> PieceStarts(std::span<const double> run, const std::vector<double>& reach);

} // namespace report
