#pragma once

#include "Formats.h"

#include <QList>

#include <cstdint>

// A small generator of our own: std::mt19937 is portable, but the standard distributions
// are not, and the same seed must give the same file on every machine.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed)
        : m_state(seed) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    qint64 between(qint64 lo, qint64 hi) {
        return lo + qint64(next() % std::uint64_t(hi - lo + 1));
    }

    bool percent(int chance) { return between(1, 100) <= chance; }

    // An index chosen with the given weights.
    int weighted(const QList<int> &weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = int(between(1, total));
        for (int i = 0; i < weights.size(); ++i) {
            r -= weights[i];
            if (r <= 0)
                return i;
        }
        return int(weights.size()) - 1;
    }

    template <typename T> const T &pick(const QList<T> &items) {
        return items[between(0, items.size() - 1)];
    }

private:
    std::uint64_t m_state;
};

// The total score the keypad computes from three scores given in tenths (800 for 80.0), as
// the ledger stores it: one decimal.
inline double totalScore(int tenthsA, int tenthsB, int tenthsC) {
    const auto units = [](int tenths) { return Formats::Fixed{std::int64_t(tenths) * 1000}; };
    const Formats::Fixed total =
        Formats::weightedTotal(units(tenthsA), units(tenthsB), units(tenthsC));
    return Formats::parseFloat(Formats::formatNumber(total.toDouble(), QStringLiteral("0.0")))
        .value_or(0.0);
}
