#include "report/run_search.h"

#include "report/set_completions.h"

#include <algorithm>
#include <unordered_map>

namespace report {
namespace {

// What opening a state costs besides a step for each free value: its key made, hashed and
// kept, about as long as trying a few dozen choices.
constexpr std::int64_t kStateSteps = 64;

// A state of the search: the smallest value not yet decided, then the values above it
// already taken into sets, ascending.
using State = std::vector<std::size_t>;

struct StateHash {
    std::size_t operator()(const State& state) const
    {
        std::size_t hash = state.size();
        for (const std::size_t position : state)
            hash ^= position + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        return hash;
    }
};

// What is known of a state: it makes at least `least` sets, the first of them by leaving
// its first value out or by a set of it with the completion, and at most `most`.
struct Known {
    std::size_t least = 0;
    std::size_t most = std::size_t(-1);
    bool makesSet = false;
    std::vector<std::size_t> completion;
};

class RunSearch {
public:
    RunSearch(std::span<const double> run, const MatchRule& rule, const std::vector<double>& reach,
              const GroupBound& bound, SearchSteps& steps) :
        m_run(run),
        m_rule(rule), m_bound(bound), m_steps(steps), m_candidatesEnd(run.size())
    {
        for (std::size_t first = 0; first < run.size(); ++first)
            m_candidatesEnd[first] = std::size_t(std::upper_bound(run.begin(), run.end(), reach[first]) - run.begin());
    }

    std::optional<PositionSets> most(PositionSets known)
    {
        std::size_t count = known.size();
        while (true) {
            const std::optional<bool> made = makes(count + 1);
            if (!made)
                return std::nullopt;
            if (!*made)
                break;
            ++count;
        }
        if (count == known.size())
            return known;
        return setsAlongTheWay(count);
    }

private:
    struct Frame {
        State state;
        std::size_t asked;
        SetCompletions completions;
        bool completionsTried = false;
        bool tryingSet = false;
        std::vector<std::size_t> trying;
    };

    // Whether the whole run makes that many sets; none once the steps are spent.
    std::optional<bool> makes(std::size_t asked)
    {
        std::optional<bool> answer = open(settled({0}), asked);
        while (!m_frames.empty()) {
            if (!m_steps.take())
                return std::nullopt;
            Frame& frame = m_frames.back();
            if (answer && *answer) {
                Known& known = m_known[frame.state];
                known.least = frame.asked;
                known.makesSet = frame.tryingSet;
                known.completion = frame.tryingSet ? frame.trying : std::vector<std::size_t>();
                m_frames.pop_back();
                continue;
            }
            if (!frame.completionsTried) {
                frame.tryingSet = frame.completions.next(frame.trying, m_steps);
                if (m_steps.spent())
                    return std::nullopt;
                frame.completionsTried = !frame.tryingSet;
                answer = frame.tryingSet ? open(with(frame.state, frame.trying), frame.asked - 1)
                                         : open(without(frame.state), frame.asked);
                continue;
            }
            m_known[frame.state].most = frame.asked - 1;
            answer = false;
            m_frames.pop_back();
        }
        if (m_steps.spent())
            return std::nullopt;
        return answer;
    }

    // Whether a state makes what is asked, where that is known at once; otherwise it is put on
    // the stack.
    std::optional<bool> open(State state, std::size_t asked)
    {
        if (asked == 0)
            return true;
        if (state.front() >= m_run.size())
            return false;
        Known& known = m_known[state];
        if (asked <= known.least)
            return true;
        const std::vector<std::size_t> free = freeOf(state);
        if (!m_steps.take(kStateSteps + std::int64_t(free.size())))
            return false;
        known.most = std::min(known.most, m_bound.of(free));
        if (asked > known.most)
            return false;
        const std::size_t first = state.front();
        std::vector<std::size_t> candidates;
        for (std::size_t position = first + 1; position < m_candidatesEnd[first]; ++position) {
            if (!std::binary_search(state.begin() + 1, state.end(), position))
                candidates.push_back(position);
        }
        SetCompletions completions(m_run, first, std::move(candidates), m_rule);
        m_frames.push_back(Frame{std::move(state), asked, std::move(completions), false, false, {}});
        return std::nullopt;
    }

    std::vector<std::size_t> freeOf(const State& state) const
    {
        std::vector<std::size_t> free;
        auto taken = state.begin() + 1;
        for (std::size_t position = state.front(); position < m_run.size(); ++position) {
            if (taken != state.end() && *taken == position)
                ++taken;
            else
                free.push_back(position);
        }
        return free;
    }

    // The state after the first value made a set with the completion, or was left out.
    static State with(const State& state, const std::vector<std::size_t>& completion)
    {
        State next{state.front() + 1};
        std::merge(state.begin() + 1, state.end(), completion.begin(), completion.end(), std::back_inserter(next));
        return settled(std::move(next));
    }
    static State without(const State& state)
    {
        State next(state);
        ++next.front();
        return settled(std::move(next));
    }
    // Values already taken are decided: the first is the smallest free one.
    static State settled(State state)
    {
        while (state.size() > 1 && state[1] == state.front()) {
            state.erase(state.begin() + 1);
            ++state.front();
        }
        return state;
    }

    // The sets along the way the states were solved.
    PositionSets setsAlongTheWay(std::size_t count) const
    {
        PositionSets sets;
        for (State state = settled({0}); sets.size() < count;) {
            const Known& way = m_known.at(state);
            if (!way.makesSet) {
                state = without(state);
                continue;
            }
            std::vector<std::size_t>& set = sets.emplace_back(1, state.front());
            set.insert(set.end(), way.completion.begin(), way.completion.end());
            state = with(state, way.completion);
        }
        return sets;
    }

    std::span<const double> m_run;
    MatchRule m_rule;
    const GroupBound& m_bound;
    SearchSteps& m_steps;
    std::vector<std::size_t> m_candidatesEnd; // the first position beyond the largest of a set of each
    std::vector<Frame> m_frames;
    std::unordered_map<State, Known, StateHash> m_known;
};

} // namespace

std::optional<PositionSets> SearchMostSets(std::span<const double> run, const MatchRule& rule,
                                           const std::vector<double>& reach, const GroupBound& bound,
                                           PositionSets known, SearchSteps& steps)
{
    return RunSearch(run, rule, reach, bound, steps).most(std::move(known));
}

} // namespace report
