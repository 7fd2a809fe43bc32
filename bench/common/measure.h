#pragma once
// What every benchmark shares: the best time of a few runs, and the one line
// format its figures are printed in, a ratio against a reference measured in
// the same run.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace Measure {

// The fastest of rounds runs of measured, in milliseconds; prepare (when
// given) runs before each round, outside the time.
inline double bestOf(int rounds, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < rounds; ++r) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

inline double bestOf(int rounds, const std::function<void()> &measured)
{
    return bestOf(rounds, {}, measured);
}

// "name: ratio R (ours A ms, reference B ms)"
inline void report(const char *name, double ours, double reference)
{
    std::printf("%s: ratio %.2f (ours %.1f ms, reference %.1f ms)\n", name, ours / reference, ours, reference);
    std::fflush(stdout);
}

} // namespace Measure
