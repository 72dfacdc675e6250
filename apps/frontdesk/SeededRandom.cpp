#include "frontdesk/SeededRandom.h"

namespace ebron::frontdesk {

quint64 SeededRandom::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    quint64 z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::below(int n) {
    // The modulo bias is far below anything a sample practice could show.
    return static_cast<int>(next() % static_cast<quint64>(n));
}

int SeededRandom::between(int low, int high) {
    return low + below(high - low + 1);
}

bool SeededRandom::percent(int chance) {
    return below(100) < chance;
}

}  // namespace ebron::frontdesk
