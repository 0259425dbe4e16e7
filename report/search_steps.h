#pragma once
#include <cstdint>

namespace report {

// The steps a search for matched sets may take, shared by its parts: once they are spent,
// every part stops and the search says it did not finish.
class SearchSteps {
public:
    explicit SearchSteps(std::int64_t limit) : m_left(limit) {}
    // Steps more, one by default; false once none is left.
    bool take(std::int64_t steps = 1)
    {
        m_left -= steps;
        return m_left >= 0;
    }
    bool spent() const { return m_left < 0; }

private:
    std::int64_t m_left;
};

} // namespace report
