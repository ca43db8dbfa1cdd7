// The plug-in's view of the game: the table the host program exports, else the binding to the
// game executable of this runtime, else a game that finds nothing.
#include <cstdio>
#include <cstdlib>

#include "host/game_1_5_97/binding.h"
#include "host/game_1_5_97/mismatch.h"
#include "host/game_choice.h"
#include "host/game_heap.h"
#include "host/game_table.h"
#include "host/platform.h"

namespace {

// Stands in when the process is no game the plug-in knows: every lookup finds nothing, so the
// plug-in stays harmless instead of calling through a null table.
const GameTable absentGame = {
    .runtimeVersion = 0,
    .InternString = [](const char*) -> const char* { return nullptr; },
    .HeapAllocate = [](std::size_t) -> void* { return nullptr; },
    .HeapFree = [](void*) {},
    .GetLoadedFileTable = []() -> const LoadedFileTable* { return nullptr; },
    .FindLoadedFile = [](const LoadedFileTable*, const char*) -> const LoadedFile* {
        return nullptr;
    },
    .LookupFormByID = [](std::uint32_t) -> TESForm* { return nullptr; },
    .AddModEventSink = [](ModEventSource*, BSTEventSink<SKSEModCallbackEvent>*) {},
    .AddFunction = [](FunctionRegistry*, NativeFunction*) { return false; },
    .GetMenuRegistry = []() -> MenuRegistry* { return nullptr; },
    .MovieOf = [](MenuRegistry*, const char*) -> MovieView* { return nullptr; },
    .ReadVariable = [](MovieView*, GFxValue*, const char*) { return false; },
    .WriteVariable = [](MovieView*, const char*, const GFxValue*, std::uint32_t) { return false; },
    .ReleaseValue = [](GFxValue::ObjectInterface*, GFxValue*, void*) {},
    .GetPlayerControlSet = []() -> PlayerControlSet* { return nullptr; },
    .ControlHandlerAt = [](PlayerControlSet*, std::uint32_t) -> ControlHandler* { return nullptr; },
};

// Keeps the table and the account of its choice together, so that what is logged describes the
// table in use. `gameTable` is never null: it starts as absentGame and is replaced only by a
// pointer that was tested.
struct Found {
    const GameTable* gameTable;
    GameChoice choice;
};

const Found& TheFound() {
    // The static's initializer runs once, on the first call from any thread, while other callers
    // wait for it. Nothing it calls may come back to TheGameTable or TheGameChoice, because
    // re-entering a static's initialization is undefined.
    static const Found found = [] {
        Found chosen{.gameTable = &absentGame, .choice = {}};
        // An exported table wins over the binding: when the host program has one, the main
        // executable is not examined here, and the choice's mismatch stays None.
        if (const auto* exported =
                static_cast<const GameTable*>(platform::FindProgramExport(gameTableSymbol))) {
            chosen.gameTable = exported;
            chosen.choice.table = GameChoice::Table::Exported;
        } else if (const GameTable* bound = game_1_5_97::BindToMainExecutable(chosen.choice)) {
            // The binding was handed `chosen.choice` to fill in. When it returns null instead,
            // absentGame stays in place and the choice's table stays None.
            chosen.gameTable = bound;
            chosen.choice.table = GameChoice::Table::Bound;
        }
        return chosen;
    }();
    return found;
}

}  // namespace

// The first call from anywhere makes the choice; the reference then stays valid and names the same
// table until the process ends.
const GameTable& TheGameTable() {
    return *TheFound().gameTable;
}

const GameChoice& TheGameChoice() {
    return TheFound().choice;
}

// Compares addresses, so it is true for an exported table as well as for a bound one.
bool HasGameBinding() {
    return &TheGameTable() != &absentGame;
}

// Asks the binding directly and does not itself cause a table to be chosen.
const char* GameMismatch() {
    return game_1_5_97::MismatchText();
}

const char* MenuMismatch() {
    return game_1_5_97::MenuMismatchText();
}

bool GameObjectsConfirmed() {
    return game_1_5_97::ObjectsConfirmed();
}

// Null text never reaches the table. `data` can be null for other text too, as absentGame interns
// nothing.
StringCache::Ref::Ref(const char* text)
    : data(text != nullptr ? TheGameTable().InternString(text) : nullptr) {}

// Gives null when absentGame is in use, so callers must allow for it.
void* GameHeap::Allocate(std::size_t size) {
    return TheGameTable().HeapAllocate(size);
}

// The table does not change once chosen, so a block goes back through the same table that Allocate
// took it from.
void GameHeap::Free(void* block) {
    TheGameTable().HeapFree(block);
}

const LoadedFileTable* LoadedFileTable::GetSingleton() {
    return TheGameTable().GetLoadedFileTable();
}

// `this` is the pointer GetSingleton handed out, and it is passed back to the table as it is, with
// no field read here. The other wrappers below treat their objects the same way.
const LoadedFile* LoadedFileTable::Find(const char* name) const {
    return TheGameTable().FindLoadedFile(this, name);
}

TESForm* LookupForm(std::uint32_t formID) {
    return TheGameTable().LookupFormByID(formID);
}

void BSTEventSource<SKSEModCallbackEvent>::AddSink(BSTEventSink<SKSEModCallbackEvent>* sink) {
    TheGameTable().AddModEventSink(this, sink);
}

// The result is the table's own; with absentGame it is false and nothing is registered.
bool FunctionRegistry::AddFunction(NativeFunction* function) {
    return TheGameTable().AddFunction(this, function);
}

MenuRegistry* MenuRegistry::GetSingleton() {
    return TheGameTable().GetMenuRegistry();
}

// Taking a Ref means that the table receives the interned pointer, or null where interning gave
// none.
MovieView* MenuRegistry::MovieOf(StringCache::Ref menuName) {
    return TheGameTable().MovieOf(this, menuName.data);
}

bool MovieView::ReadVariable(GFxValue* value, const char* path) {
    return TheGameTable().ReadVariable(this, value, path);
}

bool MovieView::WriteVariable(const char* path, const GFxValue& value) {
    // Each write uses the same `writeMode`; callers cannot choose another.
    return TheGameTable().WriteVariable(this, path, &value, writeMode);
}

PlayerControlSet* PlayerControlSet::GetSingleton() {
    return TheGameTable().GetPlayerControlSet();
}

ControlHandler* PlayerControlSet::Handler(std::uint32_t index) {
    return TheGameTable().ControlHandlerAt(this, index);
}

// Converts only Bool and Number, true giving 1.0. Any other kind ends the process, so callers must
// test the kind first.
double GFxValue::GetNumber() const {
    switch (GetKind()) {
        case Kind::Bool:
            return data.boolean ? 1.0 : 0.0;
        case Kind::Number:
            return data.number;
        default:
            std::fputs("GFxValue::GetNumber: bad type\n", stderr);
            std::abort();
    }
}

void GFxValue::Release() {
    // The table needs the interface and the pointer, so this must come before they are cleared. A
    // value that is not managed is only reset.
    if (IsManaged()) {
        TheGameTable().ReleaseValue(objectInterface, this, data.pointer);
    }
    // Resetting all three fields leaves an Undefined value that keeps no pointer to what was
    // released.
    objectInterface = nullptr;
    type = static_cast<std::uint32_t>(Kind::Undefined);
    data.pointer = nullptr;
}
