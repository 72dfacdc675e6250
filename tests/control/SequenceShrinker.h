#pragma once

// Shrinks a failing sequence: drops runs of steps, halving their length down to single steps,
// for as long as what is left still fails, within a budget of runs.

#include <cstddef>
#include <functional>
#include <vector>

namespace ebron::testing {

class SequenceShrinker {
  public:
    template <class Step>
    static std::vector<Step> shrink(std::vector<Step> steps,
                                    const std::function<bool(const std::vector<Step>&)>& fails,
                                    int budget = 400) {
        std::size_t chunk = steps.size() / 2;
        while (chunk >= 1 && budget > 0) {
            bool dropped = false;
            for (std::size_t start = 0; start < steps.size() && budget > 0;) {
                std::vector<Step> candidate;
                candidate.reserve(steps.size());
                for (std::size_t i = 0; i < steps.size(); ++i)
                    if (i < start || i >= start + chunk) candidate.push_back(steps[i]);
                --budget;
                if (!candidate.empty() && fails(candidate)) {
                    steps = std::move(candidate);
                    dropped = true;
                } else {
                    start += chunk;
                }
            }
            // Single steps are tried again after any drop: one may only fail with another.
            if (!dropped || chunk > 1) chunk /= 2;
        }
        return steps;
    }
};

}  // namespace ebron::testing
