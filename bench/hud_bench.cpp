// The HUD manager on the hot paths: the held-check of every script write as the held set grows,
// and one hiding and restoring of the default table against the movie and control work alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "config/config.h"
#include "config/option_table.h"
#include "core/instance.h"
#include "host/controls.h"
#include "host/gfx_value.h"
#include "host/menus.h"
#include "hud/hud.h"
#include "hud/hud_tables.h"

namespace bench {
namespace {

constexpr const char* heldPath = "_root.HUDMovieBaseInstance.Health._xscale";
constexpr const char* unheldPath = "_root.HUDMovieBaseInstance.Health._alpha";

// A script's write to a HUD variable as the held set grows: a write to a held variable, which
// is dropped, and one that carries no value to a variable that is not held, which reaches the
// movie and leaves it as it was. Every element of the table gives 60 variables; each custom
// element adds three.
void HeldCheck(benchmark::State& state) {
    const int customElements = (static_cast<int>(state.range(0)) - 60) / 3;
    RunPlugin(AllHudIni(customElements));
    HideNow();
    Plugin::HUD& hud = *Plugin::instance->hud;
    const StringCache::Ref menu("HUD Menu");
    const GFxValue nothing{};
    const auto dropped = [&](const std::string& path) {
        return !hud.WriteUnlessManaged(menu, path.c_str(), nothing);
    };
    if (!dropped(heldPath) || dropped(CustomScalePath(customElements + 1)) ||
        (customElements > 0 && !dropped(CustomScalePath(customElements)))) {
        Abort("the held set is not as built");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.WriteUnlessManaged(menu, heldPath, nothing));
        benchmark::DoNotOptimize(hud.WriteUnlessManaged(menu, unheldPath, nothing));
    }
}

BENCHMARK(HeldCheck)->Arg(60)->Arg(3000);

// An empty INI file: every option at its default.
void HideAndRestore(benchmark::State& state) {
    RunPlugin("");
    Plugin::HUD& hud = *Plugin::instance->hud;
    for (auto _ : state) {
        if (!hud.Hide() || !hud.Restore()) {
            state.SkipWithError("hiding or restoring found nothing to do");
            break;
        }
    }
}

BENCHMARK(HideAndRestore);

// What the default configuration hides and disables, as the game sees it.
struct DefaultTable {
    std::vector<std::string> paths;
    std::vector<std::uint32_t> controls;
};

DefaultTable ReadDefaultTable(Plugin::Config& config) {
    DefaultTable table;
    for (const Plugin::HudTables::ElementRow& row : Plugin::HudTables::Elements()) {
        if (!config.GetBool(Plugin::Options::hudSection, row.key)) {
            continue;
        }
        for (const char* element : row.elements) {
            if (element == nullptr) {
                continue;
            }
            for (const char* scale : {"._xscale", "._yscale", "._zscale"}) {
                table.paths.push_back(std::string("_root.HUDMovieBaseInstance.") + element + scale);
            }
        }
    }
    for (const Plugin::HudTables::ControlRow& row : Plugin::HudTables::Controls()) {
        if (config.GetBool(Plugin::Options::controlsSection, row.key)) {
            table.controls.push_back(static_cast<std::uint32_t>(row.index));
        }
    }
    return table;
}

void SetControls(const std::vector<std::uint32_t>& controls, std::uint32_t enabled) {
    for (const std::uint32_t index : controls) {
        PlayerControlSet::GetSingleton()->Handler(index)->enabled = enabled;
    }
}

// The reads and writes of one hiding and restoring, on the same movie and handlers, with
// nothing of the plug-in in between.
void BareMovieAndControls(benchmark::State& state) {
    RunPlugin("");
    const DefaultTable table = ReadDefaultTable(*Plugin::instance->config);
    const StringCache::Ref menu("HUD Menu");
    std::vector<double> saved(table.paths.size());
    const GFxValue hideValue = GFxValue::Number(0.0);
    for (auto _ : state) {
        MovieView* movie = MenuRegistry::GetSingleton()->MovieOf(menu);
        for (std::size_t i = 0; i < table.paths.size(); ++i) {
            ScopedGFxValue current;
            if (movie->ReadVariable(&*current, table.paths[i].c_str()) &&
                current->GetKind() == GFxValue::Kind::Number) {
                saved[i] = current->data.number;
                movie->WriteVariable(table.paths[i].c_str(), hideValue);
            }
        }
        SetControls(table.controls, 0);

        movie = MenuRegistry::GetSingleton()->MovieOf(menu);
        for (std::size_t i = 0; i < table.paths.size(); ++i) {
            movie->WriteVariable(table.paths[i].c_str(), GFxValue::Number(saved[i]));
        }
        SetControls(table.controls, 1);
    }
}

BENCHMARK(BareMovieAndControls);

using Measure = Figure::Measure;

const int figures[] = {
    AddFigure(
        {"HUD.held-check.3000-vs-60", "HeldCheck/3000", "HeldCheck/60", Measure::CpuTime, 1.5}),
    AddFigure({"HUD.Hide+Restore.vs-bare-movie", "HideAndRestore", "BareMovieAndControls",
               Measure::CpuTime, 2.0}),
};

}  // namespace
}  // namespace bench
