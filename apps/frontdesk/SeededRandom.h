#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace ebron::frontdesk {

/// A small pseudo-random generator (splitmix64) that gives the same sequence for the same
/// seed on every platform and library, unlike the distributions of <random>.
class SeededRandom {
  public:
    explicit SeededRandom(quint64 seed) : state_(seed) {}

    quint64 next();
    /// Uniform in [0, n); n > 0.
    int below(int n);
    /// Uniform in [low, high].
    int between(int low, int high);
    /// True with the given chance in percent.
    bool percent(int chance);

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

  private:
    quint64 state_;
};

}  // namespace ebron::frontdesk
