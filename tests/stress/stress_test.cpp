// Script threads, event threads, the host's message thread and the game's own thread all at once
// against the running plug-in, with every access to the HUD movie recorded in the movie's own
// order. Afterwards the
// record shows whether a script write ever reached the movie while its variable was hidden,
// whether a write was dropped while nothing was hidden, and whether every restore gave back what
// its hiding had saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/instance.h"
#include "host/controls.h"
#include "tests/support/running_plugin.h"

namespace {

using Clock = std::chrono::steady_clock;
using test::Float;
using test::hudMenu;
using test::Int;
using test::Text;

// Hidden by the default configuration.
const std::vector<std::string> heldPaths = {
    "_root.HUDMovieBaseInstance.Health._xscale",    "_root.HUDMovieBaseInstance.Health._yscale",
    "_root.HUDMovieBaseInstance.Stamina._zscale",   "_root.HUDMovieBaseInstance.Magica._xscale",
    "_root.HUDMovieBaseInstance.Crosshair._yscale",
};
// Not hidden by the default configuration, or not in the movie at all.
const std::vector<std::string> otherPaths = {
    "_root.HUDMovieBaseInstance.MessagesBlock._xscale",
    "_root.HUDMovieBaseInstance.SubtitleTextHolder._yscale",
    "_root.StressFlag",
};

constexpr int scriptThreads = 4;
constexpr int eventThreads = 3;
// Each thread stops at its count, or at the deadline once it has done its minimum; the deadline
// keeps the run short under sanitizers and wine, the minimum keeps it meaningful on a slow
// machine.
constexpr auto runTime = std::chrono::seconds(2);
constexpr std::size_t maxScriptCalls = 40000;
constexpr std::size_t minScriptCalls = 300;
constexpr std::size_t maxEvents = 4000;
constexpr std::size_t minEvents = 30;
constexpr std::size_t maxGameChanges = 40000;
constexpr std::size_t maxHostMessages = 2000;
constexpr std::size_t minHostMessages = 20;

// The plug-in writes to the movie on event threads and, when a load or a new game ends a scene,
// on the host's message thread.
enum class Role { Other, Script, Event, Host, Game };

// Who is calling into the movie on this thread, so that the record can tell writers apart.
struct Caller {
    Role role = Role::Other;
    int thread = 0;
    std::size_t call = 0;
};
thread_local Caller caller;

struct Access {
    sim::MovieAccess access;
    Caller by;
};

// Every access to the movie, in the movie's order; appended to while the movie is locked.
struct MovieRecord {
    std::vector<Access> accesses;
    // The count of accesses recorded, readable without the movie's lock.
    std::atomic<std::size_t> size{0};
};

// One script write to a held variable, and where the record stood around the call.
struct ScriptWrite {
    std::string path;
    Caller by;
    std::size_t recordBefore;  // accesses recorded before the call began
    std::size_t recordAfter;   // accesses recorded once it had returned
};

// From the record index of the hiding value's write to the index of the restoring write.
struct HiddenSpan {
    std::size_t hidden;
    std::size_t restored;
};

// Faults of one kind: how many, and the first of them. A fault shows thousands of times in a
// run, and one line of each kind says enough.
struct Faults {
    std::size_t count = 0;
    std::string first;

    void Add(const std::string& fault) {
        if (count++ == 0) {
            first = fault;
        }
    }
};

bool IsPositiveNumber(const std::optional<sim::Value>& value) {
    return value && std::holds_alternative<double>(*value) && std::get<double>(*value) > 0.0;
}

std::string Show(const std::optional<sim::Value>& value) {
    if (!value) {
        return "nothing";
    }
    if (const double* number = std::get_if<double>(&*value)) {
        return std::to_string(*number);
    }
    if (const bool* flag = std::get_if<bool>(&*value)) {
        return *flag ? "true" : "false";
    }
    return "\"" + std::get<std::string>(*value) + "\"";
}

class Stress : public test::RunningPlugin {
protected:
    void SetUp() override {
        RunningPlugin::SetUp();
        // Managed numbers make every read one more value that must be released.
        game.SetManagedNumbers(true);
        game.ObserveMovie([this](const sim::MovieAccess& access) {
            record.accesses.push_back({access, caller});
            ++record.size;
        });
    }

    void TearDown() override {
        game.ObserveMovie({});
        RunningPlugin::TearDown();
    }

    void RunScripts(int thread, std::vector<ScriptWrite>& writes) {
        caller = {Role::Script, thread, 0};
        std::mt19937 random(1000u + static_cast<unsigned>(thread));
        // Distinct values, exact as floats, apart from the game's.
        const auto value = [thread](std::size_t call) {
            return static_cast<std::uint32_t>(2000000 + thread * 1000000 + call);
        };
        std::size_t call = 0;
        for (; call < maxScriptCalls; ++call) {
            if (call >= minScriptCalls && Clock::now() >= deadline) {
                break;
            }
            caller.call = call;
            const std::string& held = heldPaths[random() % heldPaths.size()];
            const std::string& other = otherPaths[random() % otherPaths.size()];
            switch (random() % 8) {
                case 0:
                case 1: {
                    const std::size_t before = record.size;
                    host.CallUI("SetFloat", {Text(hudMenu), Text(held),
                                             Float(static_cast<float>(value(call)))});
                    writes.push_back({held, caller, before, record.size});
                    break;
                }
                case 2: {
                    const std::size_t before = record.size;
                    host.CallUI("SetInt", {Text(hudMenu), Text(held), Int(value(call))});
                    writes.push_back({held, caller, before, record.size});
                    break;
                }
                case 3:
                    host.CallUI(random() % 2 ? "GetFloat" : "GetString",
                                {Text(hudMenu), Text(held)});
                    break;
                case 4:
                    if (random() % 2) {
                        host.CallUI("SetBool", {Text(hudMenu), Text(other), test::Bool(true)});
                    } else {
                        host.CallUI("SetString", {Text(hudMenu), Text(other), Text("text")});
                    }
                    break;
                case 5:
                    host.CallUI("GetInt", {Text(hudMenu), Text(other)});
                    break;
                case 6:
                    host.CallUI("GetBool", {Text(hudMenu), Text(other)});
                    break;
                default:
                    // The held path of another menu is never held.
                    host.CallUI("SetFloat", {Text("Other Menu"), Text(held), Float(1.0f)});
                    break;
            }
        }
        scriptCalls += call;
    }

    void RunEvents(int thread) {
        caller = {Role::Event, thread, 0};
        std::mt19937 random(2000u + static_cast<unsigned>(thread));
        std::size_t sent = 0;
        for (; sent < maxEvents; ++sent) {
            if (sent >= minEvents && Clock::now() >= deadline) {
                break;
            }
            const auto choice = random() % 20;
            const char* name = choice < 9    ? test::startEvent
                               : choice < 18 ? test::endEvent
                                             : "PlayerAnimationStarted";
            TESForm* sender = random() % 10 == 0 ? otherForm : threadForms[random() % 15];
            host.SendModEvent(name, sender);
            // Gives the script threads time inside each state.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        }
        eventsSent += sent;
    }

    // Saved games loading and new games starting, each ending whatever scene is hiding.
    void RunHostMessages() {
        caller = {Role::Host, 0, 0};
        std::mt19937 random(4000u);
        std::size_t sent = 0;
        for (; sent < maxHostMessages; ++sent) {
            if (sent >= minHostMessages && Clock::now() >= deadline) {
                break;
            }
            host.SendMessage(random() % 2 ? HostAPI::messagePreLoadGame : HostAPI::messageNewGame,
                             "SKSE");
            std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 4000));
        }
        hostMessages = sent;
    }

    void RunGame() {
        caller = {Role::Game, 0, 0};
        std::mt19937 random(3000u);
        std::size_t changes = 0;
        for (; changes < maxGameChanges && Clock::now() < deadline; ++changes) {
            const std::string& path = random() % 4 == 0 ? otherPaths[random() % 2]
                                                        : heldPaths[random() % heldPaths.size()];
            game.SetVariable(path,
                             std::optional<sim::Value>(std::in_place, std::in_place_type<double>,
                                                       100000.0 + static_cast<double>(changes)));
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        gameChanges = changes;
    }

    // The spans in which each path was hidden, checked on the way: a hiding value is written
    // only over a positive number the plug-in has just read, and each restore writes back
    // exactly that number.
    std::map<std::string, std::vector<HiddenSpan>> HiddenSpans(Faults& faults) {
        struct PathState {
            std::optional<sim::Value> lastRead;
            std::optional<sim::Value> saved;
            std::size_t hiddenAt = 0;
        };
        std::map<std::string, PathState> states;
        std::map<std::string, std::vector<HiddenSpan>> spans;
        for (std::size_t index = 0; index < record.accesses.size(); ++index) {
            const auto& [access, by] = record.accesses[index];
            if (by.role != Role::Event && by.role != Role::Host) {
                continue;
            }
            PathState& state = states[access.path];
            if (access.kind == sim::MovieAccess::Kind::Read) {
                state.lastRead = access.value;
                continue;
            }
            const std::string where = access.path + " at access " + std::to_string(index);
            if (!state.saved) {
                if (Show(access.value) != Show(0.0) || !IsPositiveNumber(state.lastRead)) {
                    faults.Add(where + ": " + Show(access.value) + " written over " +
                               Show(state.lastRead) + " while shown");
                }
                state.saved = state.lastRead;
                state.hiddenAt = index;
            } else {
                if (Show(access.value) != Show(state.saved)) {
                    faults.Add(where + ": restored " + Show(access.value) + ", saved " +
                               Show(state.saved));
                }
                spans[access.path].push_back({state.hiddenAt, index});
                state.saved.reset();
            }
            state.lastRead.reset();
        }
        for (const auto& [path, state] : states) {
            if (state.saved) {
                faults.Add(path + " is still hidden after the last end event");
            }
        }
        return spans;
    }

    MovieRecord record;
    std::vector<TESForm*> threadForms;
    TESForm* otherForm = nullptr;
    Clock::time_point deadline;
    std::atomic<std::size_t> scriptCalls{0};
    std::atomic<std::size_t> eventsSent{0};
    std::size_t hostMessages = 0;
    std::size_t gameChanges = 0;
};

TEST_F(Stress, ScriptsEventsAndTheGameAtOnceLeaveNothingHiddenHeldOrLeaked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int thread = 0; thread < sim::Game::threadCount; ++thread) {
        threadForms.push_back(game.ThreadForm(thread));
    }
    otherForm = game.OtherForm();
    std::vector<std::vector<ScriptWrite>> writes(scriptThreads);

    const Clock::time_point began = Clock::now();
    deadline = began + runTime;
    test::FinishesWithin(
        std::chrono::seconds(120),
        [&] {
            std::vector<std::thread> threads;
            for (int thread = 0; thread < scriptThreads; ++thread) {
                threads.emplace_back([&, thread] { RunScripts(thread, writes[thread]); });
            }
            for (int thread = 0; thread < eventThreads; ++thread) {
                threads.emplace_back([&, thread] { RunEvents(thread); });
            }
            threads.emplace_back([&] { RunHostMessages(); });
            threads.emplace_back([&] { RunGame(); });
            for (std::thread& thread : threads) {
                thread.join();
            }
            // The last word is an end: whatever state the run left, nothing is hidden after it.
            caller = {Role::Event, eventThreads, 0};
            Send(test::endEvent, 0);
        },
        "The stress run");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    game.ObserveMovie({});

    EXPECT_FALSE(Hidden());
    for (int control = 0; control < static_cast<int>(PlayerControlSet::handlerCount); ++control) {
        EXPECT_TRUE(game.ControlEnabled(control)) << "control " << control;
    }
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);

    Faults hidingFaults;
    const auto spans = HiddenSpans(hidingFaults);
    EXPECT_EQ(hidingFaults.count, 0u) << "first: " << hidingFaults.first;

    // A write the script began after its variable was hidden and that returned before it was
    // restored must never reach the movie; one that overlapped no hiding must always reach it.
    // A write that overlapped the start or the end of a hiding may go either way, but never
    // lands while its variable is hidden.
    std::set<std::pair<int, std::size_t>> landed;
    Faults landedInsideAHiding;
    for (std::size_t index = 0; index < record.accesses.size(); ++index) {
        const auto& [access, by] = record.accesses[index];
        if (by.role != Role::Script || access.kind != sim::MovieAccess::Kind::Write) {
            continue;
        }
        landed.insert({by.thread, by.call});
        if (const auto found = spans.find(access.path); found != spans.end()) {
            for (const HiddenSpan& span : found->second) {
                if (span.hidden < index && index < span.restored) {
                    landedInsideAHiding.Add(access.path + " at access " + std::to_string(index));
                }
            }
        }
    }
    EXPECT_EQ(landedInsideAHiding.count, 0u)
        << "script writes landed while their variable was hidden, first "
        << landedInsideAHiding.first;
    std::size_t whileHidden = 0;
    std::size_t whileShown = 0;
    Faults reachedWhileHidden;
    Faults droppedWhileShown;
    for (const auto& threadWrites : writes) {
        for (const ScriptWrite& write : threadWrites) {
            const bool reached = landed.contains({write.by.thread, write.by.call});
            bool inside = false;
            bool overlaps = false;
            if (const auto found = spans.find(write.path); found != spans.end()) {
                for (const HiddenSpan& span : found->second) {
                    inside = inside || (span.hidden < write.recordBefore &&
                                        write.recordAfter <= span.restored);
                    overlaps = overlaps || (span.hidden < write.recordAfter &&
                                            write.recordBefore <= span.restored);
                }
            }
            if (inside) {
                ++whileHidden;
                if (reached) {
                    reachedWhileHidden.Add(write.path);
                }
            } else if (!overlaps) {
                ++whileShown;
                if (!reached) {
                    droppedWhileShown.Add(write.path);
                }
            }
        }
    }

    EXPECT_EQ(reachedWhileHidden.count, 0u)
        << "script writes reached the movie while hidden, first to " << reachedWhileHidden.first;
    EXPECT_EQ(droppedWhileShown.count, 0u)
        << "script writes were dropped while nothing held them, first to "
        << droppedWhileShown.first;

    // Each held variable holds what its last hiding saved, unless a script or the game wrote
    // to it after that hiding ended.
    std::size_t hidings = 0;
    for (const std::string& path : heldPaths) {
        const auto found = spans.find(path);
        if (found == spans.end()) {
            continue;
        }
        hidings = std::max(hidings, found->second.size());
        std::optional<sim::Value> expected;
        for (std::size_t index = found->second.back().restored; index < record.accesses.size();
             ++index) {
            const sim::MovieAccess& access = record.accesses[index].access;
            if (access.path == path && access.kind != sim::MovieAccess::Kind::Read &&
                access.value) {
                expected = access.value;
            }
        }
        EXPECT_EQ(Show(game.Variable(path)), Show(expected)) << path;
    }

    // The run must have produced the situations the checks are about.
    const std::vector<std::string> messages = environment.LogMessages();
    const auto restoredByHost =
        std::count_if(messages.begin(), messages.end(), [](const std::string& message) {
            return message.ends_with("during an animation: HUD and controls restored.");
        });
    EXPECT_GT(restoredByHost, 0);
    EXPECT_GT(hidings, 0u);
    EXPECT_GT(whileHidden, 0u);
    EXPECT_GT(whileShown, 0u);

    std::printf(
        "stress: %lld ms, %zu events sent, %zu host messages (%zu ended a scene), %zu script "
        "calls (%zu writes to held variables judged while hidden, %zu while shown), %zu game "
        "changes, %zu hidings of one variable, %zu movie accesses\n",
        static_cast<long long>(took.count()), eventsSent.load(), hostMessages,
        static_cast<std::size_t>(restoredByHost), scriptCalls.load(), whileHidden, whileShown,
        gameChanges, hidings, record.accesses.size());
}

}  // namespace
