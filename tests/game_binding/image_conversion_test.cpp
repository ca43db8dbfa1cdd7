// What the binding answers for each thing the game's image holds: the plug-in's table entries,
// reached through the seam's types as the plug-in reaches them, against the game laid out as
// runtime 1.5.97 lays it out and backed by the simulated game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/tavrel_detection.h"
#include "host/controls.h"
#include "host/game_data.h"
#include "host/game_heap.h"
#include "host/game_table.h"
#include "host/gfx_value.h"
#include "host/menus.h"
#include "host/script_functions.h"
#include "host/string_cache.h"
#include "image.h"
#include "image_process.h"
#include "script_vm.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/game_table_entries.h"

namespace {

using Ref = StringCache::Ref;

// Each test starts from a game that was reset and started afresh. The simulated game and the host
// are singletons that outlive a test, so SetUp clears what the previous one left; the process
// object belongs to one fixture and so to one test.
class BoundGame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasGameBinding());
        sim::Game::Get().Reset();
        sim::Host::Get().Reset();
        process.Begin();
        // The game runs, with no plug-in loaded: the tests call the table as the plug-in would.
        sim::Host::Get().StartGame();
        Settle();
    }
    static void Settle() { image::Image::Get().Settle(); }
    static sim::Game& Game() { return sim::Game::Get(); }
    static image::Image& Image() { return image::Image::Get(); }

    image::ImageProcess process;
};

TEST_F(BoundGame, TheTableIsTheBindingsAndInternsOneTextOnce) {
    EXPECT_EQ(TheGameTable().runtimeVersion, 0x01050610u);
    const Ref first("HUD Menu");
    // The comparison is of addresses, not letters: two references to one text must share one
    // pointer, and that pointer must be the one the game's own strings give out.
    EXPECT_EQ(first.data, Ref("HUD Menu").data);
    EXPECT_EQ(first.data, Game().strings.Intern("HUD Menu"));
    EXPECT_NE(first.data, Ref("Journal Menu").data);
    EXPECT_EQ(test::EntriesLeftEmpty(TheGameTable()), std::vector<std::string>{})
        << "host/game_1_5_97/binding.cpp's table leaves these entries empty";
}

// Files listed outside the load order or as light files are played through the binding in
// tests/image/layout_shapes.
TEST_F(BoundGame, FilesAreFoundByNameIgnoringCase) {
    Game().AddFile("Found.esp", "a description");
    Game().AddFile("NoDescription.esp");
    Settle();
    const LoadedFileTable* table = LoadedFileTable::GetSingleton();
    ASSERT_NE(table, nullptr);

    struct Case {
        const char* name;
        std::optional<std::uint8_t> index;  // none: not found
        const char* description;
    };
    // Tavrel.esm is there before the test adds anything and holds index 1, so the two added files
    // follow at 2 and 3. The last two names, one longer and one shorter than Found.esp, show that
    // a shared beginning is not a match.
    const Case cases[] = {
        {"Tavrel.esm", 1, "1.63 Animation framework"},
        {"found.ESP", 2, "a description"},
        {"NoDescription.esp", 3, nullptr},
        {"Missing.esp", std::nullopt, nullptr},
        {"Found.esp.bak", std::nullopt, nullptr},
        {"Found.es", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedFile* file = table->Find(c.name);
        if (!c.index) {
            EXPECT_EQ(file, nullptr);
            continue;
        }
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->loadOrderIndex, *c.index);
        // Only the length is compared, because letter case may differ: a search for found.ESP is
        // met by Found.esp, nine characters either way.
        EXPECT_EQ(std::string(file->fileName).size(), std::strlen(c.name));
        // A file without a description answers a null pointer, not an empty text, so a caller must
        // test it before reading.
        if (c.description == nullptr) {
            EXPECT_EQ(file->description, nullptr);
        } else {
            ASSERT_NE(file->description, nullptr);
            EXPECT_STREQ(file->description, c.description);
        }
    }
}

// A name that fills its inline array without ending is no file's: nothing past the array is read.
TEST_F(BoundGame, ANameNotEndedWithinItsArrayIsNoFile) {
    const LoadedFileTable* table = LoadedFileTable::GetSingleton();
    ASSERT_NE(table, nullptr);
    auto* first = static_cast<image::ModInfo*>(Image().Data().modInfoList.item);
    ASSERT_NE(first, nullptr);
    // With an array of 4 this would be AAA, and the copy with its ending zero fills the array
    // exactly: the longest name that can still be found.
    const std::string longest(sizeof first->name - 1, 'A');
    std::memcpy(first->name, longest.c_str(), longest.size() + 1);
    EXPECT_NE(table->Find(longest.c_str()), nullptr);
    first->name[longest.size()] = 'A';
    EXPECT_EQ(table->Find(longest.c_str()), nullptr);
    // This asks for exactly the letters now in the array, so a comparison that was content to
    // reach the array's end would call it a match.
    EXPECT_EQ(table->Find((longest + "A").c_str()), nullptr);
}

TEST_F(BoundGame, NoFileTableFindsNothing) {
    Game().SetFileTablePresent(false);
    Settle();
    EXPECT_EQ(LoadedFileTable::GetSingleton(), nullptr);
}

TEST_F(BoundGame, FormsAreTheGamesOwn) {
    // Thread 0 of the framework, whose file is at index 1.
    const std::uint32_t threadForm = 0x01000000 | Plugin::Tavrel::threadFormIDs[0];
    // Checked first because two null pointers would also compare equal below.
    ASSERT_NE(Game().ThreadForm(0), nullptr);
    EXPECT_EQ(LookupForm(threadForm), Game().ThreadForm(0));
    EXPECT_EQ(LookupForm(0x7F000001), nullptr);
}

TEST_F(BoundGame, EveryControlIndexReachesItsOwnHandlersFlag) {
    PlayerControlSet* controls = PlayerControlSet::GetSingleton();
    ASSERT_NE(controls, nullptr);
    for (std::uint32_t index = 0; index < PlayerControlSet::handlerCount; ++index) {
        SCOPED_TRACE(index);
        ControlHandler* handler = controls->Handler(index);
        // The flag of this index's own handler, and no other, before anything is written to it.
        ASSERT_EQ(handler, &Image().Controls().handlers[index]->flag);
        EXPECT_EQ(handler->enabled, 1u);
        // Writing through the returned pointer must show in the simulated game with no further
        // call, and the loop below sees that it switched off this control and no other.
        handler->enabled = 0;
        for (int other = 0; other < static_cast<int>(PlayerControlSet::handlerCount); ++other) {
            EXPECT_EQ(Game().ControlEnabled(other), other != static_cast<int>(index)) << other;
        }
        // Switched back on so that the next index again starts with every control enabled.
        handler->enabled = 1;
    }
    // Indexes run from 0 to handlerCount - 1; the first one past them answers null rather than an
    // address beyond the handlers.
    EXPECT_EQ(controls->Handler(PlayerControlSet::handlerCount), nullptr);
}

// A missing handler, no control set, the HUD menu closed or open without a movie, an empty
// menu table and no registry are played through the binding in the scenarios.
TEST_F(BoundGame, MenusAnswerAMovieOnlyWithAnInstanceAndAMovie) {
    MenuRegistry* menus = MenuRegistry::GetSingleton();
    ASSERT_NE(menus, nullptr);
    MovieView* hud = menus->MovieOf(Ref("HUD Menu"));
    MovieView* journal = menus->MovieOf(Ref("Journal Menu"));
    EXPECT_NE(hud, nullptr);
    EXPECT_NE(journal, nullptr);
    EXPECT_NE(hud, journal);
    // Registered, each in its bucket or chained from a taken one, without an instance.
    for (const char* closed : image::closedMenuNames) {
        EXPECT_EQ(menus->MovieOf(Ref(closed)), nullptr) << closed;
    }
    EXPECT_EQ(menus->MovieOf(Ref("Not A Menu")), nullptr);
    EXPECT_EQ(menus->MovieOf(Ref()), nullptr);
}

// Looks the movie up by name at each call. It is for tests in which the HUD menu is open with a
// movie.
MovieView& HudMovie() {
    MovieView* movie = MenuRegistry::GetSingleton()->MovieOf(Ref("HUD Menu"));
    EXPECT_NE(movie, nullptr);
    return *movie;
}

TEST_F(BoundGame, ReadsOfEachKindManagedAndNot) {
    Game().SetVariable("_root.T.Number", 2.5);
    Game().SetVariable("_root.T.Flag", true);
    Game().SetVariable("_root.T.Text", std::string("a text"));
    Settle();
    // Numbers are read both ways because the same value can come managed or not, and the binding
    // must report which it was while giving the same 2.5.
    for (const bool managedNumbers : {false, true}) {
        SCOPED_TRACE(managedNumbers ? "managed numbers" : "unmanaged numbers");
        Game().SetManagedNumbers(managedNumbers);
        MovieView& movie = HudMovie();
        {
            // The values live in a block of their own so that their destructors have run when the
            // count is taken below.
            ScopedGFxValue number;
            ASSERT_TRUE(movie.ReadVariable(&*number, "_root.T.Number"));
            EXPECT_EQ(number->GetKind(), GFxValue::Kind::Number);
            EXPECT_EQ(number->IsManaged(), managedNumbers);
            EXPECT_EQ(number->GetNumber(), 2.5);
            ScopedGFxValue flag;
            ASSERT_TRUE(movie.ReadVariable(&*flag, "_root.T.Flag"));
            EXPECT_EQ(flag->GetKind(), GFxValue::Kind::Bool);
            EXPECT_TRUE(flag->data.boolean);
            ScopedGFxValue text;
            ASSERT_TRUE(movie.ReadVariable(&*text, "_root.T.Text"));
            EXPECT_TRUE(text->IsManaged());
            ASSERT_NE(text->GetString(), nullptr);
            EXPECT_STREQ(text->GetString(), "a text");
            ScopedGFxValue missing;
            EXPECT_FALSE(movie.ReadVariable(&*missing, "_root.T.Missing"));
            // The text is managed in both rounds, so at least one value is live here even when the
            // numbers are not managed.
            EXPECT_GT(Game().LiveManagedValues(), 0u);
        }
        // Each managed value went back through the game's release.
        EXPECT_EQ(Game().LiveManagedValues(), 0u);
    }
}

TEST_F(BoundGame, WritesOfEachKindReachTheMovie) {
    MovieView& movie = HudMovie();
    EXPECT_TRUE(movie.WriteVariable("_root.T.Number", GFxValue::Number(-3.5)));
    EXPECT_TRUE(movie.WriteVariable("_root.T.Flag", GFxValue::Bool(false)));
    EXPECT_TRUE(movie.WriteVariable("_root.T.Text", GFxValue::String("written")));
    // Read back from the simulated game rather than through the movie, so a write and a read wrong
    // in the same way cannot cancel out.
    EXPECT_EQ(Game().Variable("_root.T.Number"), sim::Value(-3.5));
    EXPECT_EQ(Game().Variable("_root.T.Flag"), sim::Value(false));
    EXPECT_EQ(Game().Variable("_root.T.Text"), sim::Value(std::string("written")));
}

// --- natives: a test class whose callbacks keep what they were given ---

struct Seen {
    const char* menu = nullptr;
    const char* path = nullptr;
    bool boolean = false;
    std::uint32_t integer = 0;
    float floating = 0.0f;
    const char* text = nullptr;
    int calls = 0;
};
Seen seen;

void Saw(Ref menu, Ref path) {
    seen.menu = menu.data;
    seen.path = path.data;
    ++seen.calls;
}
void SetBool(StaticFunctionTag*, Ref menu, Ref path, bool value) {
    Saw(menu, path);
    seen.boolean = value;
}
void SetInt(StaticFunctionTag*, Ref menu, Ref path, std::uint32_t value) {
    Saw(menu, path);
    seen.integer = value;
}
void SetFloat(StaticFunctionTag*, Ref menu, Ref path, float value) {
    Saw(menu, path);
    seen.floating = value;
}
void SetString(StaticFunctionTag*, Ref menu, Ref path, Ref value) {
    Saw(menu, path);
    seen.text = value.data;
}
bool GetBool(StaticFunctionTag*, Ref menu, Ref path) {
    Saw(menu, path);
    return true;
}
std::uint32_t GetInt(StaticFunctionTag*, Ref menu, Ref path) {
    Saw(menu, path);
    // Read as signed this is -2; with its top bits set it shows whether all 32 bits survive the
    // way back.
    return 0xFFFFFFFE;
}
float GetFloat(StaticFunctionTag*, Ref menu, Ref path) {
    Saw(menu, path);
    return 1.25f;
}
Ref GetString(StaticFunctionTag*, Ref menu, Ref path) {
    Saw(menu, path);
    return Ref("answered");
}

// The cast drops the signature, so the callback may only be called after a cast back to its real
// type; the kinds passed to Add are what describes that type.
template <class Function>
void (*Erased(Function* function))() {
    return reinterpret_cast<void (*)()>(function);
}

class BoundNatives : public BoundGame {
protected:
    void SetUp() override {
        BoundGame::SetUp();
        seen = {};
        // The count covers the menu, the path and the value, not the leading tag. The kinds must
        // agree with the callback's real signature, which the compiler cannot check once it is
        // erased.
        Add("SetBool", 3, ScriptType::boolean, ScriptType::none, Erased(SetBool));
        Add("SetInt", 3, ScriptType::integer, ScriptType::none, Erased(SetInt));
        Add("SetFloat", 3, ScriptType::floating, ScriptType::none, Erased(SetFloat));
        Add("SetString", 3, ScriptType::string, ScriptType::none, Erased(SetString));
        Add("GetBool", 2, ScriptType::none, ScriptType::boolean, Erased(GetBool));
        Add("GetInt", 2, ScriptType::none, ScriptType::integer, Erased(GetInt));
        Add("GetFloat", 2, ScriptType::none, ScriptType::floating, Erased(GetFloat));
        Add("GetString", 2, ScriptType::none, ScriptType::string, Erased(GetString));
    }

    static void Add(const char* name, std::uint32_t paramCount, std::uint32_t valueType,
                    std::uint32_t resultType, void (*callback)()) {
        // The record is built in a block of the game's heap because it is handed over with
        // AddFunction: nothing here frees it, and the first test below expects no block left over.
        void* block = GameHeap::Allocate(sizeof(NativeFunction));
        ASSERT_NE(block, nullptr);
        auto* registry = reinterpret_cast<FunctionRegistry*>(image::ScriptVM::Get().Registry());
        EXPECT_TRUE(registry->AddFunction(new (block) NativeFunction{
            .name = name,
            .className = "Test",
            .isStatic = 1,
            .paramCount = paramCount,
            .paramTypes = {ScriptType::string, ScriptType::string, valueType},
            .resultType = resultType,
            .callback = callback,
        })) << name;
    }

    static const char* Interned(const char* text) { return Game().strings.Intern(text); }

    // A call as the VM makes it, with the menu and path first.
    static image::VMValue Call(const char* name, std::vector<image::VMValue> values = {}) {
        image::GameNative* native = image::ScriptVM::Get().Find("Test", name);
        EXPECT_NE(native, nullptr) << name;
        if (native == nullptr) {
            return image::NoneValue();
        }
        std::vector<image::VMValue> arguments = {image::StringValue(Interned("A Menu")),
                                                 image::StringValue(Interned("a.path"))};
        arguments.insert(arguments.end(), values.begin(), values.end());
        return image::ScriptVM::Get().Call(native, arguments);
    }
};

TEST_F(BoundNatives, RegisteredWithoutKeepingThePluginsRecord) {
    for (const char* name : {"SetBool", "SetInt", "SetFloat", "SetString", "GetBool", "GetInt",
                             "GetFloat", "GetString"}) {
        EXPECT_NE(image::ScriptVM::Get().Find("Test", name), nullptr) << name;
    }
    // The natives are still found though no heap block is live, so calling them later cannot
    // depend on the records that were passed in.
    EXPECT_EQ(Game().LiveHeapBlocks(), 0u);
}

TEST_F(BoundNatives, SettersGetEachArgumentKindConverted) {
    struct Case {
        const char* native;
        image::VMValue value;
        bool boolean;
        std::uint32_t integer;
        float floating;
    };
    // Each setter fills one field, so the other columns hold what a cleared Seen holds. A 2 given
    // as boolean is true, 2.75 given as integer is cut to 2, the text 9 is not parsed and gives 0,
    // and -4 must be read as signed, or its bits would make 4294967292.
    const Case cases[] = {
        {"SetBool", image::BoolValue(true), true, 0, 0.0f},
        {"SetBool", image::IntValue(2), true, 0, 0.0f},
        {"SetBool", image::FloatValue(0.0f), false, 0, 0.0f},
        {"SetInt", image::IntValue(7), false, 7, 0.0f},
        {"SetInt", image::FloatValue(2.75f), false, 2, 0.0f},
        {"SetInt", image::BoolValue(true), false, 1, 0.0f},
        {"SetInt", image::StringValue(Interned("9")), false, 0, 0.0f},
        {"SetFloat", image::FloatValue(0.5f), false, 0, 0.5f},
        {"SetFloat", image::IntValue(static_cast<std::uint32_t>(-4)), false, 0, -4.0f},
        {"SetFloat", image::NoneValue(), false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.native) + " with type " + std::to_string(c.value.type));
        seen = {};
        const image::VMValue result = Call(c.native, {c.value});
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.menu, Interned("A Menu"));
        EXPECT_EQ(seen.path, Interned("a.path"));
        EXPECT_EQ(seen.boolean, c.boolean);
        EXPECT_EQ(seen.integer, c.integer);
        EXPECT_EQ(seen.floating, c.floating);
        EXPECT_EQ(result.type, ScriptType::none);
    }
}

TEST_F(BoundNatives, StringArgumentsMissingOrOfAnotherKindAreNull) {
    Call("SetString", {image::StringValue(Interned("a text"))});
    // A text that is not null comes first, so the null after the next call must have been written
    // by that call.
    EXPECT_EQ(seen.text, Interned("a text"));
    Call("SetString", {image::NoneValue()});
    EXPECT_EQ(seen.text, nullptr);
    Call("SetString", {image::IntValue(5)});
    EXPECT_EQ(seen.text, nullptr);
    // A call with fewer arguments than the native takes: the rest read as none.
    Call("SetInt");
    EXPECT_EQ(seen.integer, 0u);

    image::GameNative* getter = image::ScriptVM::Get().Find("Test", "GetBool");
    ASSERT_NE(getter, nullptr);
    // Called without the helper, which would put its own menu first. The menu given as none
    // becomes null and the path stays in its place.
    image::ScriptVM::Get().Call(getter, {image::NoneValue(), image::StringValue(Interned("p"))});
    EXPECT_EQ(seen.menu, nullptr);
    EXPECT_EQ(seen.path, Interned("p"));
}

TEST_F(BoundNatives, GettersWriteEachResultKind) {
    const image::VMValue boolean = Call("GetBool");
    EXPECT_EQ(boolean.type, ScriptType::boolean);
    EXPECT_TRUE(boolean.data.b);
    const image::VMValue integer = Call("GetInt");
    EXPECT_EQ(integer.type, ScriptType::integer);
    EXPECT_EQ(integer.data.u, 0xFFFFFFFEu);
    const image::VMValue floating = Call("GetFloat");
    EXPECT_EQ(floating.type, ScriptType::floating);
    EXPECT_EQ(floating.data.f, 1.25f);
    const image::VMValue text = Call("GetString");
    EXPECT_EQ(text.type, ScriptType::string);
    // The reference the callback returned is gone by now, yet the result must be the address of
    // the interned text.
    EXPECT_EQ(text.data.str, Interned("answered"));
    // Seen is not cleared between the getters, so the count adds up to one call for each.
    EXPECT_EQ(seen.calls, 4);
}

}  // namespace
