// The plug-in started in-process against the simulated host, as the game starts it: queried,
// loaded, its UI natives registered and the framework detected. Shared by the event and the UI
// suites.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/host_records.h"
#include "host/sim/game.h"
#include "host/sim/host.h"
#include "hud/hud.h"
#include "tests/support/test_environment.h"

namespace test {

using Messages = std::vector<std::string>;

inline constexpr const char* startEvent = "PlayerAnimationStart";
inline constexpr const char* endEvent = "PlayerAnimationEnding";
inline constexpr const char* hudMenu = "HUD Menu";
inline constexpr const char* healthX = "_root.HUDMovieBaseInstance.Health._xscale";

// Runs `work` on another thread and returns once it is done. A lock or a use that is never
// given back would hang the test for good, so after `limit` the program stops with a failure.
inline void FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& work,
                           const char* what) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([work, done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " ms";
        std::fflush(stdout);
        std::_Exit(1);
    }
    worker.join();
}

class RunningPlugin : public testing::Test {
protected:
    void SetUp() override { Plugin::hostServices = {}; }

    // Every use and lock must have been given back, or destroying the instance never ends.
    void TearDown() override {
        FinishesWithin(
            std::chrono::seconds(10), [] { delete std::exchange(Plugin::instance, nullptr); },
            "Destroying the instance");
    }

    void Load() {
        HostInterface* interface = host.Interface();
        PluginDescriptor descriptor{};
        ASSERT_TRUE(Plugin::Query(interface, &descriptor));
        ASSERT_TRUE(Plugin::Load(interface));
        ASSERT_NE(Plugin::instance, nullptr);
    }

    void DetectFramework() {
        host.SendMessage(HostAPI::messageInputLoaded, "SKSE");
        host.SendMessage(HostAPI::messageDataLoaded, "SKSE");
    }

    // Loads, registers the natives and detects the framework; the log starts afresh after it.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Load());
        host.RunRegistrars();
        DetectFramework();
        ASSERT_EQ(host.SinkCount(), 1u);
        MarkLog();
    }

    void MarkLog() { logged = environment.LogMessages().size(); }

    // The log lines written since the last MarkLog.
    Messages NewMessages() const {
        const Messages all = environment.LogMessages();
        if (all.size() < logged) {
            return all;
        }
        return Messages(all.begin() + static_cast<std::ptrdiff_t>(logged), all.end());
    }

    void Send(const char* name, int thread, bool fromOtherSource = false) {
        host.SendModEvent(name, game.ThreadForm(thread), fromOtherSource);
    }

    bool Hidden() const { return Plugin::instance->hud->IsHidden(); }

    std::optional<sim::Value> Health() const { return game.Variable(healthX); }

    TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    sim::Host& host = sim::Host::Get();
    std::size_t logged = 0;
};

// Script arguments as the VM passes them.
inline sim::ScriptValue Text(std::optional<std::string> text) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::String;
    value.text = std::move(text);
    return value;
}

inline sim::ScriptValue Int(std::uint32_t integer) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Int;
    value.integer = integer;
    return value;
}

inline sim::ScriptValue Float(float number) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Float;
    value.floating = number;
    return value;
}

inline sim::ScriptValue Bool(bool boolean) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Bool;
    value.boolean = boolean;
    return value;
}

// A script value as one comparable line: its type and the field that type uses.
inline std::string Show(const sim::ScriptValue& value) {
    char text[64];
    switch (value.type) {
        case sim::ScriptValue::Type::Bool:
            return value.boolean ? "bool true" : "bool false";
        case sim::ScriptValue::Type::Int:
            std::snprintf(text, sizeof text, "int %lu", static_cast<unsigned long>(value.integer));
            return text;
        case sim::ScriptValue::Type::Float:
            std::snprintf(text, sizeof text, "float %.9g", static_cast<double>(value.floating));
            return text;
        case sim::ScriptValue::Type::String:
            return value.text ? "string \"" + *value.text + "\"" : "string none";
        case sim::ScriptValue::Type::None:
            break;
    }
    return "none";
}

}  // namespace test
