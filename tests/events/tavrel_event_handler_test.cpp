/*
 * Drives the plug-in with the framework's start and end events and with the host's messages, and
 * checks what gets hidden, what is given back and which log lines appear. The fixture starts the
 * plug-in through RunningPlugin, optionally begins a scene with a real start event, and then notes
 * the movie and the log so that a test sees just what its own step changed. Tables of cases cover
 * the state changes, the messages that end a scene, ignored events and missing game objects.
 * Single tests cover configured names, broken options, concurrent senders and a game found not to
 * match. The hiding state belongs to the plug-in as a whole, so a scene begun by one thread can be
 * ended by another.
 */
#include "events/tavrel_event_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/config.h"
#include "config/option.h"
#include "config/option_value.h"
#include "core/game_mismatch.h"
#include "host/controls.h"
#include "host/game_1_5_97/mismatch.h"
#include "hud/hud.h"
#include "tests/support/ini_text.h"
#include "tests/support/running_plugin.h"

namespace {

using test::endEvent;
using test::Logged;
using test::logLines;
using test::Messages;
using test::startEvent;
using Option = Plugin::Config::Option;

// The lines of a scene's start and end on `thread`, for the event `name`, and of a start or an
// end that comes again.
std::string Started(unsigned char thread, const char* name) {
    return Logged(logLines.sceneStarted, thread, name);
}
std::string Ended(unsigned char thread, const char* name) {
    return Logged(logLines.sceneEnded, thread, name);
}
std::string StartedAgain(unsigned char thread, const char* name) {
    return Logged(logLines.startDuringScene, thread, name);
}
std::string EndedAgain(unsigned char thread, const char* name) {
    return Logged(logLines.endWithoutScene, thread, name);
}

constexpr int sprint = 2;  // disabled by the default configuration

class TavrelEvents : public test::RunningPlugin {
protected:
    // The handler's own answer, which the host's delivery does not show.
    EventResult Deliver(const char* name, int thread) {
        // The event is built by hand with the plug-in's own source, so a test can see the return
        // value; Send goes through the host and returns nothing.
        SKSEModCallbackEvent event{};
        event.eventName = StringCache::Ref(name);
        event.sender = game.ThreadForm(thread);
        return Plugin::instance->eventHandler->HandleEvent(&event,
                                                           Plugin::instance->modEventSource);
    }

    // Starts the plug-in, hidden or shown, and notes the movie and the log as they are then.
    void BeginScene(bool hidden) {
        // A failed ASSERT leaves only the function it stands in, so the wrapper is needed here to
        // stop as well, and the callers wrap BeginScene for the same reason.
        ASSERT_NO_FATAL_FAILURE(Start());
        if (hidden) {
            Send(startEvent, 0);
            ASSERT_TRUE(Hidden());
        }
        // The notes are taken after the optional start event, so the writes and the log line of
        // that hiding do not count as the work of the test's own step.
        movieBefore = game.Variables();
        writesBefore = game.MovieWrites();
        MarkLog();
    }

    // Both comparisons are needed: writing a value that is already there leaves the variables
    // equal but raises the count of writes.
    void ExpectMovieUntouched() const {
        EXPECT_EQ(game.MovieWrites(), writesBefore);
        EXPECT_EQ(game.Variables(), movieBefore);
    }

    // BeginScene fills these two; a test that calls Start directly must not use
    // ExpectMovieUntouched, which would compare with an empty map.
    std::map<std::string, sim::Value> movieBefore;
    std::size_t writesBefore = 0;

    // Hidden as the default configuration hides: HUD elements at 0, controls disabled.
    void ExpectHidden(bool hidden) const {
        // The three checks look at different places: the plug-in's own state, the movie and the
        // game's controls. The shown value of 100 is the one the simulated movie begins with, so a
        // test that changes the health scale has to compare the variables itself.
        EXPECT_EQ(Hidden(), hidden);
        EXPECT_EQ(Health(), sim::Value(hidden ? 0.0 : 100.0));
        EXPECT_EQ(game.ControlEnabled(sprint), !hidden);
    }
};

struct Transition {
    const char* name;
    bool hiddenBefore;
    const char* event;
    int thread;
    Messages logged;
    bool hiddenAfter;
};

void PrintTo(const Transition& transition, std::ostream* out) {
    *out << transition.name;
}

// RunningPlugin already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Transitions : public TavrelEvents, public testing::WithParamInterface<Transition> {};

// In the "EndWhileHidden" case thread 0 began the scene in BeginScene and thread 3 ends it. The
// thread's number reaches the log line but does not decide whether the scene ends.
TEST_P(Transitions, LogAndActAsTheHidingStateSays) {
    const Transition& transition = GetParam();
    ASSERT_NO_FATAL_FAILURE(BeginScene(transition.hiddenBefore));

    // The answer is Continue both for an event that is acted on and for one that only brings a
    // warning.
    EXPECT_EQ(Deliver(transition.event, transition.thread), EventResult::Continue);

    EXPECT_EQ(NewMessages(), transition.logged);
    ExpectHidden(transition.hiddenAfter);
    if (transition.hiddenBefore == transition.hiddenAfter) {
        // A warning only: neither Hide nor Restore ran.
        ExpectMovieUntouched();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Transitions,
    testing::Values(
        Transition{
            "StartWhileShown", false, startEvent, 0, {Started(0, "PlayerAnimationStart")}, true},
        Transition{"StartWhileHidden",
                   true,
                   startEvent,
                   14,
                   {StartedAgain(14, "PlayerAnimationStart")},
                   true},
        Transition{"EndWhileHidden", true, endEvent, 3, {Ended(3, "PlayerAnimationEnding")}, false},
        Transition{
            "EndWhileShown", false, endEvent, 3, {EndedAgain(3, "PlayerAnimationEnding")}, false}),
    [](const testing::TestParamInfo<Transition>& param) { return param.param.name; });

// A saved game loading or a new game starting: the end of the scene that was playing never
// comes, so the host's message ends it. Only the host's own messages of these two types count.
struct GameChange {
    const char* name;
    bool hiddenBefore;
    std::uint32_t type;
    // Compared exactly: "skse" and a null sender both leave the scene playing.
    const char* sender;
    Messages logged;
    bool hiddenAfter;
};

void PrintTo(const GameChange& change, std::ostream* out) {
    *out << change.name;
}

class GameChanges : public TavrelEvents, public testing::WithParamInterface<GameChange> {};

TEST_P(GameChanges, EndAHidingSceneAsItsEndEventWould) {
    const GameChange& change = GetParam();
    // Taken before the plug-in starts, and so before anything is hidden. The notes of BeginScene
    // would not do here, since they already hold the hidden values when a scene plays.
    const auto shown = game.Variables();
    ASSERT_NO_FATAL_FAILURE(BeginScene(change.hiddenBefore));

    host.SendMessage(change.type, change.sender);

    EXPECT_EQ(NewMessages(), change.logged);
    ExpectHidden(change.hiddenAfter);
    if (!change.hiddenAfter) {
        EXPECT_EQ(game.Variables(), shown);
        // The sprint control alone would not show another control left disabled, so the loop goes
        // through every handler.
        for (int control = 0; control < static_cast<int>(PlayerControlSet::handlerCount);
             ++control) {
            EXPECT_TRUE(game.ControlEnabled(control)) << "control " << control;
        }
    }
    // An ignored message, or one that comes while nothing is hidden, must not write to the movie,
    // not even the same values again.
    if (change.hiddenBefore == change.hiddenAfter) {
        ExpectMovieUntouched();
    }
}

// The first two cases differ in their log line but restore alike. While the HUD is shown the same
// messages log nothing, unlike an end event, which warns. "StartupMessageAgain" repeats a message
// that Start has already sent once, and it must not disturb a scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameChanges,
    testing::Values(
        GameChange{"LoadWhileHidden",
                   true,
                   HostAPI::messagePreLoadGame,
                   "SKSE",
                   {Logged(logLines.savedGameDuringScene)},
                   false},
        GameChange{"NewGameWhileHidden",
                   true,
                   HostAPI::messageNewGame,
                   "SKSE",
                   {Logged(logLines.newGameDuringScene)},
                   false},
        GameChange{"LoadWhileShown", false, HostAPI::messagePreLoadGame, "SKSE", {}, false},
        GameChange{"NewGameWhileShown", false, HostAPI::messageNewGame, "SKSE", {}, false},
        GameChange{"LoadFromAnotherSender", true, HostAPI::messagePreLoadGame, "Other", {}, true},
        GameChange{"NewGameWithoutSender", true, HostAPI::messageNewGame, nullptr, {}, true},
        GameChange{"SenderInOtherLetterCase", true, HostAPI::messagePreLoadGame, "skse", {}, true},
        GameChange{"AnotherType", true, 3, "SKSE", {}, true},
        GameChange{"StartupMessageAgain", true, HostAPI::messageDataLoaded, "SKSE", {}, true}),
    [](const testing::TestParamInfo<GameChange>& param) { return param.param.name; });

// A load while a hiding on the event thread waits for the movie: the load waits for the hiding,
// then gives back everything it took.
TEST_F(TavrelEvents, ALoadDuringAHidingWaitsForItThenRestores) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A value other than the usual 100 shows that the load brings back what the hiding found, here
    // 80, and not a fixed full scale.
    game.SetVariable(test::healthX, 80.0);
    const auto before = game.Variables();

    DuringAHideThatWaitsForTheMovie(
        [this] { host.SendMessage(HostAPI::messagePreLoadGame, "SKSE"); },
        "A load during a hiding");

    EXPECT_FALSE(Hidden());
    EXPECT_TRUE(game.ControlEnabled(sprint));
    EXPECT_EQ(game.Variables(), before);
    // The order of the lines is part of the check: the start is logged before the load that ends
    // its scene.
    EXPECT_EQ(NewMessages(), (Messages{Started(0, "PlayerAnimationStart"),
                                       Logged(logLines.savedGameDuringScene)}));
}

struct IgnoredEvent {
    const char* name;
    bool hiddenBefore;
    // The parameters are built before the tests run, so a case holds a function that looks the
    // form up in the game the test hands to it, and not the form itself.
    std::function<TESForm*(sim::Game&)> sender;
    const char* event;
    bool fromOtherSource;
};

void PrintTo(const IgnoredEvent& ignored, std::ostream* out) {
    *out << ignored.name;
}

class IgnoredEvents : public TavrelEvents, public testing::WithParamInterface<IgnoredEvent> {};

// Starts are tried while the HUD is shown and ends while it is hidden, because there an event
// taken by mistake would change the state as well as the log.
TEST_P(IgnoredEvents, ChangeNothingAndLogNothing) {
    const IgnoredEvent& ignored = GetParam();
    ASSERT_NO_FATAL_FAILURE(BeginScene(ignored.hiddenBefore));

    // Sent through the host and not with Deliver, which always gives a thread's form and the
    // plug-in's own source and so could not express these cases.
    host.SendModEvent(ignored.event, ignored.sender(game), ignored.fromOtherSource);

    EXPECT_EQ(NewMessages(), Messages{});
    ExpectHidden(ignored.hiddenBefore);
    ExpectMovieUntouched();
}

// A valid sender, for the cases that must be ignored because of their source or their name alone.
TESForm* Thread0(sim::Game& game) {
    return game.ThreadForm(0);
}

// Names must match as a whole and in letter case. "PlayerAnimationStarting" and
// "PlayerAnimationEnd" are names that other settings can select, but under the defaults neither
// one counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredEvents,
    testing::Values(
        IgnoredEvent{"StartWithoutSender", false, [](sim::Game&) { return nullptr; }, startEvent,
                     false},
        IgnoredEvent{"EndWithoutSender", true, [](sim::Game&) { return nullptr; }, endEvent, false},
        IgnoredEvent{"StartFromAFormThatIsNoThread", false,
                     [](sim::Game& game) { return game.OtherForm(); }, startEvent, false},
        IgnoredEvent{"EndFromAFormThatIsNoThread", true,
                     [](sim::Game& game) { return game.OtherForm(); }, endEvent, false},
        IgnoredEvent{"StartFromAnotherSource", false, Thread0, startEvent, true},
        IgnoredEvent{"EndFromAnotherSource", true, Thread0, endEvent, true},
        IgnoredEvent{"StartInOtherLetterCase", false, Thread0, "playeranimationstart", false},
        IgnoredEvent{"EndInOtherLetterCase", true, Thread0, "PlayerAnimationENDING", false},
        IgnoredEvent{"StartNameOfTheOtherWord", false, Thread0, "PlayerAnimationStarting", false},
        IgnoredEvent{"EndNameOfTheOtherWord", true, Thread0, "PlayerAnimationEnd", false},
        IgnoredEvent{"UnrelatedName", true, Thread0, "SomeOtherModEvent", false},
        IgnoredEvent{"NoName", true, Thread0, nullptr, false}),
    [](const testing::TestParamInfo<IgnoredEvent>& param) { return param.param.name; });

// The event itself is a valid start from thread 0, so in the second call the null source is the
// one reason to ignore it.
TEST_F(TavrelEvents, CallsWithoutEventOrSourceAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Plugin::Tavrel::TavrelEventHandler& handler = *Plugin::instance->eventHandler;
    SKSEModCallbackEvent event{};
    event.eventName = StringCache::Ref(startEvent);
    event.sender = game.ThreadForm(0);

    EXPECT_EQ(handler.HandleEvent(nullptr, Plugin::instance->modEventSource),
              EventResult::Continue);
    EXPECT_EQ(handler.HandleEvent(&event, nullptr), EventResult::Continue);
    EXPECT_EQ(NewMessages(), Messages{});
    ExpectHidden(false);
}

TEST_F(TavrelEvents, ConfiguredNamesAreTheOnesMatched) {
    // Written before Start, so that the plug-in loads with these settings. The words are in lower
    // case, yet "starting" selects "PlayerAnimationStarting" and "end" selects
    // "PlayerAnimationEnd".
    environment.WriteIni("[Tavrel]\nStart = starting\nEnd = end\n");
    ASSERT_NO_FATAL_FAILURE(Start());

    // The default names are tried as well. Neither leaves a line in the log, and the default end
    // event sent after the real start leaves the HUD hidden.
    Send(startEvent, 1);
    Send("PlayerAnimationStarting", 1);
    Send(endEvent, 2);
    ExpectHidden(true);
    Send("PlayerAnimationEnd", 2);
    ExpectHidden(false);
    EXPECT_EQ(NewMessages(),
              (Messages{Started(1, "PlayerAnimationStarting"), Ended(2, "PlayerAnimationEnd")}));
}

// The state still turns with each accepted event although there is nothing to hide. The line about
// no actions follows the first start and the matching end, but not the repeated events, which
// bring just their own warning.
TEST_F(TavrelEvents, NothingEnabledIsReportedAtStartAndAtEnd) {
    environment.WriteIni(test::IniText(test::OnlySections({}, true), false));
    ASSERT_NO_FATAL_FAILURE(Start());

    Send(startEvent, 0);
    EXPECT_TRUE(Hidden());
    Send(startEvent, 1);
    Send(endEvent, 3);
    EXPECT_FALSE(Hidden());
    Send(endEvent, 4);

    EXPECT_EQ(NewMessages(),
              (Messages{Started(0, "PlayerAnimationStart"), Logged(logLines.noActions),
                        StartedAgain(1, "PlayerAnimationStart"), Ended(3, "PlayerAnimationEnding"),
                        Logged(logLines.noActions), EndedAgain(4, "PlayerAnimationEnding")}));
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_TRUE(game.ControlEnabled(sprint));
}

// A start that finds the game's part it needs missing, with only that part's keys set to yes:
// it hides or disables nothing. Elements of a movie that was missing still count as the
// scene's, so its end says nothing more; controls that were missing are not the scene's, and
// its end has nothing to give back.
struct MissingAtTheStart {
    const char* name;
    const char* keptSection;  // the section whose keys keep their defaults; the others say no
    // Called with false before the start event and with true before the end event, so the part is
    // back when the scene ends.
    std::function<void(sim::Game&, bool)> setPresent;
    Messages logged;
};

void PrintTo(const MissingAtTheStart& missing, std::ostream* out) {
    *out << missing.name;
}

class GameMissingAtTheStart : public TavrelEvents,
                              public testing::WithParamInterface<MissingAtTheStart> {};

TEST_P(GameMissingAtTheStart, TheEndSaysNoActionsOnlyWhenItHasNothingToGiveBack) {
    const MissingAtTheStart& missing = GetParam();
    std::vector<test::IniSection> sections = test::DefaultSections();
    for (test::IniSection& section : sections) {
        // The "Tavrel" section is left alone because its keys hold the names of the events; "no"
        // there would replace the names this test sends.
        if (section.name != "Tavrel" && section.name != missing.keptSection) {
            for (auto& key : section.keys) {
                key.second = "no";
            }
        }
    }
    environment.WriteIni(test::IniText(sections, false));
    ASSERT_NO_FATAL_FAILURE(Start());

    missing.setPresent(game, false);
    Send(startEvent, 0);
    EXPECT_TRUE(Hidden());
    // With the part back again, the end could act on it. That no write to the movie follows shows
    // that the missed hiding is not made up for or undone later.
    missing.setPresent(game, true);
    Send(endEvent, 0);
    EXPECT_FALSE(Hidden());

    EXPECT_EQ(NewMessages(), missing.logged);
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_TRUE(game.ControlEnabled(sprint));
}

// The two cases differ in their last line. After a missing movie the end logs nothing beyond
// itself, while after a missing control set it also says that there were no actions.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameMissingAtTheStart,
    testing::Values(
        MissingAtTheStart{
            "HudMovie",
            "HUD",
            [](sim::Game& game, bool present) { game.SetHudMoviePresent(present); },
            {Started(0, "PlayerAnimationStart"), Logged(logLines.hudMovieMissingAtStart),
             Ended(0, "PlayerAnimationEnding")}},
        MissingAtTheStart{
            "ControlSet",
            "Controls",
            [](sim::Game& game, bool present) { game.SetControlSetPresent(present); },
            {Started(0, "PlayerAnimationStart"), Logged(logLines.controlsMissingAtStart),
             Ended(0, "PlayerAnimationEnding"), Logged(logLines.noActions)}}),
    [](const testing::TestParamInfo<MissingAtTheStart>& param) {
        return std::string(param.param.name);
    });

// Puts a value of another kind in place of a "Tavrel" option's text.
void Break(const char* key) {
    // The option stays in place but holds a bool where a text is expected, so reading the name
    // fails with "Invalid option type." when an event arrives, not when the plug-in loads.
    Plugin::instance->config->GetOption("Tavrel", key).value =
        std::make_unique<Option::BoolValue>();
}

void Repair(const char* key, const char* text) {
    auto value = std::make_unique<Option::StringValue>();
    value->value = text;
    Plugin::instance->config->GetOption("Tavrel", key).value = std::move(value);
}

TEST_F(TavrelEvents, BrokenStartOptionIsLoggedAndHoldsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Break("Start");

    // The start name is read first, for either event.
    EXPECT_EQ(Deliver(startEvent, 0), EventResult::Continue);
    // The end event fails as well although its own option is intact, because the start name is
    // read before it. Both failures are logged and answered with Continue.
    EXPECT_EQ(Deliver(endEvent, 3), EventResult::Continue);
    EXPECT_EQ(NewMessages(), (Messages{Logged(logLines.otherFailure, "Invalid option type."),
                                       Logged(logLines.otherFailure, "Invalid option type.")}));
    ExpectHidden(false);

    Repair("Start", startEvent);
    MarkLog();
    // Sent from another thread with a time limit, so that a lock still held after the failed calls
    // ends the test with a message instead of hanging it.
    test::FinishesWithin(
        std::chrono::seconds(10), [this] { Send(startEvent, 5); }, "A start on another thread");
    ExpectHidden(true);
    Send(endEvent, 3);
    ExpectHidden(false);
    EXPECT_EQ(NewMessages(),
              (Messages{Started(5, "PlayerAnimationStart"), Ended(3, "PlayerAnimationEnding")}));
}

// A name that equals the start name is settled before the end name is read, so the start still
// hides while "End" is broken. The end event gets past that comparison and fails, which leaves the
// scene playing until the option is repaired.
TEST_F(TavrelEvents, BrokenEndOptionIsReadOnlyForOtherNames) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Break("End");

    EXPECT_EQ(Deliver(startEvent, 0), EventResult::Continue);
    ExpectHidden(true);
    EXPECT_EQ(Deliver(endEvent, 3), EventResult::Continue);
    ExpectHidden(true);
    EXPECT_EQ(NewMessages(), (Messages{Started(0, "PlayerAnimationStart"),
                                       Logged(logLines.otherFailure, "Invalid option type.")}));

    Repair("End", endEvent);
    MarkLog();
    test::FinishesWithin(
        std::chrono::seconds(10), [this] { Send(endEvent, 3); }, "An end on another thread");
    ExpectHidden(false);
    EXPECT_EQ(NewMessages(), Messages{Ended(3, "PlayerAnimationEnding")});
}

// Many threads announce at once: exactly one of them hides, and exactly one restores.
TEST_F(TavrelEvents, ConcurrentEventsHideAndRestoreOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto sendFromEveryThread = [this](const char* name) {
        std::vector<std::thread> senders;
        // Every sender uses its own thread number, so the events differ in their sender but share
        // one name.
        for (int thread = 0; thread < sim::Game::threadCount; ++thread) {
            senders.emplace_back([this, name, thread] { Send(name, thread); });
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
    };
    // Capturing by reference holds here because FinishesWithin either joins its worker before it
    // returns or ends the whole program.
    const auto sendBounded = [&](const char* name) {
        test::FinishesWithin(
            std::chrono::seconds(10), [&] { sendFromEveryThread(name); }, "Concurrent events");
    };
    // Which thread wins is not fixed, so the lines are matched by their kind and not by their full
    // text with the thread's number.
    const auto count = [](const Messages& messages, const Plugin::LogEntry& line) {
        return std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return Plugin::LogLine::Shows(message, line);
        });
    };

    sendBounded(startEvent);
    ExpectHidden(true);
    Messages messages = NewMessages();
    // One line for each of the 15 senders: one scene started and 14 warnings. It is an ASSERT
    // because the next check reads the first message.
    ASSERT_EQ(messages.size(), 15u);
    // The winner's line must also come first: no warning about a scene in progress may be logged
    // before that scene's own start.
    EXPECT_TRUE(Plugin::LogLine::Shows(messages[0], logLines.sceneStarted)) << messages[0];
    EXPECT_EQ(count(messages, logLines.startDuringScene), 14);

    // Without a fresh mark the 15 lines of the starts would be counted again with those of the
    // ends.
    MarkLog();
    sendBounded(endEvent);
    ExpectHidden(false);
    messages = NewMessages();
    ASSERT_EQ(messages.size(), 15u);
    EXPECT_TRUE(Plugin::LogLine::Shows(messages[0], logLines.sceneEnded)) << messages[0];
    EXPECT_EQ(count(messages, logLines.endWithoutScene), 14);
}

}  // namespace

// A check of the game that fails while a scene plays, as the binding records it: the scene's
// end gives back what it took through the objects it found, and later scenes take nothing.
const char* const wrongFact =
    "the handler at PlayerControls+0x180 is not the sprint handler, type descriptor 0x01E43B28";
const std::string wrongGameLine = Logged(logLines.objectMismatch, wrongFact);

TEST_F(TavrelEvents, AGameFoundWrongGivesBackWhatItTookAndTakesNothingMore) {
    ASSERT_NO_FATAL_FAILURE(BeginScene(true));
    // Recorded after BeginScene, so the scene had already hidden and disabled things while the
    // game still seemed to match.
    game_1_5_97::RecordMismatch("%s", wrongFact);

    Send(endEvent, 0);
    ExpectHidden(false);
    // The second scene is still followed although it takes nothing: its end is logged as a normal
    // end, not as one without a scene. The line about the wrong game comes with this start, since
    // the first end could give everything back.
    Send(startEvent, 1);
    Send(endEvent, 1);
    // No scene plays any more, so this message adds no line.
    host.SendMessage(HostAPI::messagePreLoadGame, "SKSE");

    ExpectHidden(false);
    EXPECT_EQ(NewMessages(),
              (Messages{Ended(0, "PlayerAnimationEnding"), Started(1, "PlayerAnimationStart"),
                        wrongGameLine, Ended(1, "PlayerAnimationEnding")}));
}

// What the restore cannot give back once the game is found wrong stays held, without a wait and
// without a warning; it is given back when its object answers again.
TEST_F(TavrelEvents, AGameFoundWrongKeepsWhatItCannotGiveBackWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(BeginScene(true));
    game_1_5_97::RecordMismatch("%s", wrongFact);
    // Both objects vanish after the hiding, so the end event finds nothing through which it could
    // give things back.
    game.SetHudMoviePresent(false);
    game.SetControlSetPresent(false);

    const auto endStart = std::chrono::steady_clock::now();
    Send(endEvent, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - endStart, std::chrono::milliseconds(500));
    // The scene's end is logged, yet the plug-in still counts as hidden because it holds what it
    // could not return. Here the line about the wrong game comes with the end.
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(NewMessages(), (Messages{Ended(0, "PlayerAnimationEnding"), wrongGameLine}));

    game.SetHudMoviePresent(true);
    game.SetControlSetPresent(true);
    // With the objects back, the load message prompts another try at the restore, and this one
    // succeeds.
    host.SendMessage(HostAPI::messagePreLoadGame, "SKSE");
    ExpectHidden(false);
}

// A fact on the way to the menus tells that scripts reach no menu, whether it is the first fact
// or follows one elsewhere, whose line said they still reach them; each line is written once.
// Each test records its own facts, so each runs in a process of its own.
const char* const menuFact = "the menu manager (0x01EBEB20) lies in memory that cannot be read";
// Spelled out in full, with the text of menuFact in its middle, so a change to the wording of
// either has to be made here too.
const char* const noMenuLine =
    "[ERROR] The game's executable does not match runtime 1.5.97: the menu manager (0x01EBEB20) "
    "lies in memory that cannot be read. Veilora hides and disables nothing more for the rest of "
    "the game, and scripts' UI calls reach no menu: they get 0, false or an empty text, as for a "
    "menu that is not open.";

TEST_F(TavrelEvents, AFactOnTheWayToTheMenusAfterAnotherHasALineOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(BeginScene(false));
    game_1_5_97::RecordMismatch("%s", wrongFact);
    // Asked between the two records, so that the first fact gets its line before the second is
    // known. Recording alone does not write that line, as the scene tests above show by the place
    // where it appears.
    EXPECT_TRUE(Plugin::GameDoesNotMatch());
    game_1_5_97::RecordMenuMismatch("%s", menuFact);
    EXPECT_TRUE(Plugin::GameDoesNotMatch());
    EXPECT_TRUE(Plugin::GameDoesNotMatch());
    EXPECT_EQ(NewMessages(), (Messages{wrongGameLine, noMenuLine}));
}

// The reverse order of the test before: the line for the menu fact already covers hiding and
// disabling, so the later fact from elsewhere adds no line.
TEST_F(TavrelEvents, AFirstFactOnTheWayToTheMenusIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(BeginScene(false));
    game_1_5_97::RecordMenuMismatch("%s", menuFact);
    game_1_5_97::RecordMismatch("%s", wrongFact);
    EXPECT_TRUE(Plugin::GameDoesNotMatch());
    EXPECT_TRUE(Plugin::GameDoesNotMatch());
    EXPECT_EQ(NewMessages(), (Messages{noMenuLine}));
}
