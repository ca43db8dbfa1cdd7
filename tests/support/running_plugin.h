// The plug-in started in-process against the simulated host, as the game starts it: queried,
// loaded, its UI natives registered and the framework detected. Shared by the event and the UI
// suites.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/host_records.h"
#include "hud/hud.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/script_values.h"
#include "tests/support/test_environment.h"
#include "tests/support/watchdog.h"

namespace test {

using Messages = std::vector<std::string>;

inline constexpr const char* startEvent = "PlayerAnimationStart";
inline constexpr const char* endEvent = "PlayerAnimationEnding";
inline constexpr const char* hudMenu = "HUD Menu";
inline constexpr const char* healthX = "_root.HUDMovieBaseInstance.Health._xscale";

class RunningPlugin : public testing::Test {
protected:
    void SetUp() override { Plugin::hostServices = {}; }

    // Every use and lock must have been given back, or destroying the instance never ends.
    void TearDown() override {
        FinishesWithin(
            std::chrono::seconds(10), [] { delete std::exchange(Plugin::instance, nullptr); },
            "Destroying the instance");
    }

    // Loaded as the host loads it, before the game runs; the game has not started yet.
    void Load() {
        const sim::PluginStart loaded = host.LoadPlugin({Plugin::Query, Plugin::Load});
        ASSERT_TRUE(loaded.queried);
        ASSERT_TRUE(loaded.loaded);
        ASSERT_NE(Plugin::instance, nullptr);
    }

    void DetectFramework() { host.SendStartupMessages(); }

    // Started as the game starts it: loaded, its natives registered and the framework
    // detected. The log starts afresh after it.
    void Start() {
        const sim::PluginStart started = host.StartPlugin({Plugin::Query, Plugin::Load});
        ASSERT_TRUE(started.queried);
        ASSERT_TRUE(started.loaded);
        ASSERT_NE(Plugin::instance, nullptr);
        ASSERT_EQ(host.SinkCount(), 1u);
        MarkLog();
    }

    void MarkLog() { logged = environment.LogMessages().size(); }

    // The log lines written since the last MarkLog.
    Messages NewMessages() const { return environment.LogMessagesFrom(logged); }

    void Send(const char* name, int thread, bool fromOtherSource = false) {
        host.SendModEvent(name, game.ThreadForm(thread), fromOtherSource);
    }

    // Starts a scene on another thread while the HUD movie is missing, so that its hiding waits
    // for the movie; runs `meanwhile` 100 ms into that wait, and brings the movie back 150 ms
    // later. `meanwhile` must finish within 10 s.
    void DuringAHideThatWaitsForTheMovie(const std::function<void()>& meanwhile, const char* what) {
        game.SetHudMoviePresent(false);
        std::thread starter([this] { Send(startEvent, 0); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::thread presenter([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            game.SetHudMoviePresent(true);
        });
        FinishesWithin(std::chrono::seconds(10), meanwhile, what);
        presenter.join();
        starter.join();
    }

    bool Hidden() const { return Plugin::instance->hud->IsHidden(); }

    std::optional<sim::Value> Health() const { return game.Variable(healthX); }

    TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    sim::Host& host = sim::Host::Get();
    std::size_t logged = 0;
};

}  // namespace test
