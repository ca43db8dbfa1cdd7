// A figure: the ratio of two benchmarks measured in the same run, and the goal it must meet. A
// reference figure has no goal: it shows what a goal is up against, such as the ratio that the
// work the plug-in is required to do costs on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    enum class Measure {
        CpuTime,   // per iteration, of the benchmark's own thread
        RealTime,  // per iteration: wall-clock, or the time the benchmark reported itself
        Rate,      // items per second, of all the benchmark's threads together
    };

    enum class Statistic {
        Median,  // of the repetitions
        Best,    // the least time or the highest rate: what the machine's noise left intact
    };

    std::string name;
    // Full benchmark names, as the library reports them (with "/real_time", "/threads:8", ...).
    std::string subject;
    std::string baseline;
    Measure measure;
    // None for a reference figure.
    std::optional<double> goal{};
    // A rate must reach its goal; a time must stay within it.
    bool atLeast = false;
    Statistic statistic = Statistic::Median;
    // What a reference figure shows.
    std::string reference{};
    // The subject's own time is printed too, where the ratio alone would hide how small it is.
    bool showSubjectTime = false;
};

// Called from each benchmark file's static initialisers, in file order.
int AddFigure(Figure figure);
const std::vector<Figure>& Figures();

}  // namespace bench
