// Script writes to HUD variables while the HUD manager holds them, and how the overrides and a
// running Hide share the locks.
#include "papyrus/ui_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/instance.h"
#include "hud/hud.h"
#include "tests/support/running_plugin.h"

namespace {

using test::Bool;
using test::endEvent;
using test::Float;
using test::healthX;
using test::hudMenu;
using test::Int;
using test::Messages;
using test::startEvent;
using test::Text;

constexpr const char* healthY = "_root.HUDMovieBaseInstance.Health._yscale";
constexpr const char* staminaZ = "_root.HUDMovieBaseInstance.Stamina._zscale";
// Not hidden by the default configuration.
constexpr const char* messagesX = "_root.HUDMovieBaseInstance.MessagesBlock._xscale";
// A custom element the movie does not have: held all the same.
constexpr const char* missingX = "_root.NotInTheMovie._xscale";

// Hides the three scales of "Health" alone; the default controls are still disabled.
constexpr const char* onlyHealth =
    "[HUD]\nHideHealth = yes\nHideStamina = no\nHideMagicka = no\nHideChargeBars = no\n"
    "HideArrowInfo = no\nHideCrosshair = no\nHideCompass = no\nHideFloatingQuestMarker = no\n"
    "HideEnemyHealth = no\nHideActivate = no\nHideTutorialHints = no\n";

class UiHiding : public test::RunningPlugin {
protected:
    void SetFloat(const char* target, float value) {
        host.CallUI("SetFloat", {Text(hudMenu), Text(target), Float(value)});
    }
    sim::ScriptValue GetFloat(const char* target) {
        return host.CallUI("GetFloat", {Text(hudMenu), Text(target)});
    }
};

TEST_F(UiHiding, WritesToHeldVariablesAreDroppedUntilTheEnd) {
    environment.WriteIni("[Custom]\n1 = NotInTheMovie\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    Send(startEvent, 0);
    ASSERT_EQ(Health(), sim::Value(0.0));
    const std::size_t writesWhileHidden = game.MovieWrites();

    // Every setter is checked, also for a variable that hiding left alone.
    for (const char* target : {healthX, healthY, staminaZ, missingX}) {
        SCOPED_TRACE(target);
        host.CallUI("SetBool", {Text(hudMenu), Text(target), Bool(true)});
        host.CallUI("SetInt", {Text(hudMenu), Text(target), Int(55)});
        SetFloat(target, 55.0f);
        host.CallUI("SetString", {Text(hudMenu), Text(target), Text("55")});
    }
    EXPECT_EQ(game.MovieWrites(), writesWhileHidden);
    EXPECT_EQ(Health(), sim::Value(0.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(0.0));
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(0.0));
    EXPECT_EQ(game.Variable(missingX), std::nullopt);
    // Reads do not ask the HUD manager: they see the hiding value.
    EXPECT_EQ(test::Show(GetFloat(healthX)), test::Show(Float(0.0f)));

    // Paths are matched exactly; what hiding does not hold is written.
    SetFloat("_root.hudmoviebaseinstance.health._xscale", 55.0f);
    EXPECT_EQ(game.Variable("_root.hudmoviebaseinstance.health._xscale"), sim::Value(55.0));
    SetFloat(messagesX, 55.0f);
    EXPECT_EQ(game.Variable(messagesX), sim::Value(55.0));

    Send(endEvent, 3);
    EXPECT_EQ(Health(), sim::Value(100.0));
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(100.0));
    SetFloat(healthX, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    SetFloat(missingX, 55.0f);
    EXPECT_EQ(game.Variable(missingX), sim::Value(55.0));
}

TEST_F(UiHiding, WithoutTheFrameworkNothingIsHeld) {
    game.RemoveFile("Tavrel.esm");
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    DetectFramework();
    ASSERT_EQ(host.SinkCount(), 0u);

    Send(startEvent, 0);
    EXPECT_FALSE(Hidden());
    SetFloat(healthX, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(test::Show(GetFloat(healthX)), test::Show(Float(55.0f)));
}

// With no published instance there is nobody to ask: even a variable that some manager holds is
// written.
TEST_F(UiHiding, WithoutAnInstanceSettersWriteUnchecked) {
    ASSERT_EQ(Plugin::instance, nullptr);
    Plugin::Instance unpublished;
    host.StartGame();
    ASSERT_TRUE(unpublished.hud->Hide());
    ASSERT_TRUE(unpublished.hud->IsManagedVariable(hudMenu, healthX));
    ASSERT_EQ(Health(), sim::Value(0.0));

    const StringCache::Ref menu(hudMenu);
    const StringCache::Ref target(healthX);
    Plugin::UI::SetFloat(nullptr, menu, target, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    Plugin::UI::SetInt(nullptr, menu, StringCache::Ref(healthY), 0xFFFFFFFFu);
    EXPECT_EQ(game.Variable(healthY), sim::Value(4294967295.0));
    Plugin::UI::SetBool(nullptr, menu, StringCache::Ref(staminaZ), true);
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(true));
    Plugin::UI::SetString(nullptr, menu, StringCache::Ref(messagesX), StringCache::Ref("text"));
    EXPECT_EQ(game.Variable(messagesX), sim::Value(std::string("text")));
    EXPECT_EQ(Plugin::UI::GetFloat(nullptr, menu, target), 55.0f);
}

// A Hide that waits for the player's controls holds the HUD lock, but no longer MovieLock: reads
// go on, and a write to a held variable waits for the Hide and is then dropped.
TEST_F(UiHiding, ScriptCallsDuringAHideThatWaitsForTheControls) {
    environment.WriteIni(onlyHealth);
    ASSERT_NO_FATAL_FAILURE(Start());
    game.SetControlSetPresent(false);
    const std::string controlsWarning =
        "[WARNING] Player controls not available; controls left as they are.";
    const auto warned = [&] {
        const Messages messages = NewMessages();
        return std::find(messages.begin(), messages.end(), controlsWarning) != messages.end();
    };

    std::thread starter([this] { Send(startEvent, 0); });
    // The three scales of "Health" are written once MovieLock has been taken and left.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game.MovieWrites() < 3 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (game.MovieWrites() != 3u) {
        starter.join();
        FAIL() << "the Hide wrote " << game.MovieWrites() << " variables, not 3";
    }

    const auto readStart = std::chrono::steady_clock::now();
    const sim::ScriptValue read = GetFloat(healthX);
    const auto readTime = std::chrono::steady_clock::now() - readStart;
    EXPECT_EQ(test::Show(read), test::Show(Float(0.0f)));
    EXPECT_LT(readTime, std::chrono::milliseconds(500));
    EXPECT_FALSE(warned()) << "the read waited for the Hide";

    SetFloat(healthX, 55.0f);
    EXPECT_TRUE(warned()) << "the write did not wait for the Hide";
    EXPECT_EQ(Health(), sim::Value(0.0));
    EXPECT_EQ(game.MovieWrites(), 3u);

    starter.join();
    EXPECT_TRUE(Hidden());
    game.SetControlSetPresent(true);
}

// A Hide that waits for the HUD movie holds the HUD lock and will take MovieLock once the movie
// is there: a write that took MovieLock before asking the HUD manager would never end.
TEST_F(UiHiding, AWriteDuringAHideThatWaitsForTheMovieNeverLands) {
    environment.WriteIni(onlyHealth);
    ASSERT_NO_FATAL_FAILURE(Start());

    DuringAHideThatWaitsForTheMovie([this] { SetFloat(healthX, 55.0f); },
                                    "A write during the Hide");

    EXPECT_TRUE(Hidden());
    EXPECT_NE(Health(), sim::Value(55.0));
}

// A restore that waits for a missing movie holds the HUD lock for as long as a second. A write
// to another menu has nothing to ask the HUD manager, so it does not wait; a write to a held HUD
// variable waits for the restore, and is dropped while the restore keeps what it could not
// give back.
TEST_F(UiHiding, WritesDuringARestoreThatWaitsForTheMovie) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Send(startEvent, 0);
    game.SetHudMoviePresent(false);
    // The journal's movie is laid out as the HUD's.
    const char* journalPath = healthX;

    std::thread ender([this] { Send(endEvent, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto writeStart = std::chrono::steady_clock::now();
    host.CallUI("SetFloat", {Text("Journal Menu"), Text(journalPath), Float(40.0f)});
    const auto writeTime = std::chrono::steady_clock::now() - writeStart;
    SetFloat(healthX, 55.0f);
    ender.join();

    EXPECT_LT(writeTime, std::chrono::milliseconds(500));
    EXPECT_EQ(test::Show(host.CallUI("GetFloat", {Text("Journal Menu"), Text(journalPath)})),
              test::Show(Float(40.0f)));
    EXPECT_TRUE(Hidden());
    game.SetHudMoviePresent(true);
    EXPECT_EQ(Health(), sim::Value(0.0));
    Send(endEvent, 0);
    EXPECT_EQ(Health(), sim::Value(100.0));
}

}  // namespace
