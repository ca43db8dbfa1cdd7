#include "broken_fact.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game_classes.h"
#include "game_offsets.h"
#include "game_records.h"
#include "host/sim/game.h"
#include "image.h"
#include "unexpected_slot.h"

namespace image {
namespace {

// The same text as the string cache's "HUD Menu", at another address.
constexpr char uninternedHudMenu[] = "HUD Menu";

TESForm* LookupFormOfAnotherID(std::uint32_t formID) {
    TESForm* found = SoundFunction<TESForm*(std::uint32_t)>(offsets::lookupFormByID)(formID);
    return found != nullptr ? sim::Game::Get().forms.OtherForm() : nullptr;
}

void* HeapAllocateRefusingNatives(void* heap, std::size_t size, std::size_t alignment,
                                  bool aligned) {
    if (size >= sizeof(GameNative)) {
        EnterGame("the heap's Allocate");
        return nullptr;
    }
    return SoundFunction<void*(void*, std::size_t, std::size_t, bool)>(offsets::heapAllocate)(
        heap, size, alignment, aligned);
}

GameNative* NativeConstructWithoutParameters(GameNative* self, const char* name,
                                             const char* className, std::uint32_t isStatic,
                                             std::uint32_t parameterCount) {
    SoundFunction<GameNative*(GameNative*, const char*, const char*, std::uint32_t, std::uint32_t)>(
        offsets::nativeConstruct)(self, name, className, isStatic, parameterCount);
    delete[] self->parameters;
    self->parameters = nullptr;
    return self;
}

// A hook's copy of the sprint handler's table on the heap, as another mod leaves it: the slot
// before the table, which points at the locator, then the slots.
std::vector<void (*)()> hookedHandlerTable;

void HookSprintHandler(Image& image) {
    const VirtualTable table = image.TableOf(GameClass::SprintHandler);
    hookedHandlerTable.assign(table - 1, table + handlerTable.size());
    image.Controls().handlers[2]->table = hookedHandlerTable.data() + 1;
}

// Each row cites the section of the game's facts that its fact breaks.
const std::array facts = {
    // §9, §14d: the handlers' order.
    BrokenFact{.name = "handlers-swapped",
               .breaks = "the handlers at PlayerControls+0x180 and +0x188 trade places",
               .settled =
                   [](Image& image) {
                       std::swap(image.Controls().handlers[2], image.Controls().handlers[3]);
                   }},
    // §14d: the player controls' class.
    BrokenFact{
        .name = "controls-class",
        .breaks = "the player controls are of another class",
        .settled =
            [](Image& image) { image.Controls().table = image.TableOf(GameClass::MenuControls); }},
    // §7, §14d: the HUD menu's class.
    BrokenFact{
        .name = "hud-menu-class",
        .breaks = "the HUD menu's instance is of the Journal menu's class",
        .settled =
            [](Image& image) { image.HudMenu().table = image.TableOf(GameClass::JournalMenu); }},
    // §14e: the holder's "HUD Menu" is the string cache's.
    BrokenFact{
        .name = "holder-hud-menu",
        .breaks = "the UI string holder's \"HUD Menu\" is another pointer than the string cache's",
        .settled = [](Image& image) { image.Strings().hudMenu.data = uninternedHudMenu; }},
    // §14f: a form found carries its id.
    BrokenFact{.name = "form-id",
               .breaks = "the form lookup answers the player's form for every id it finds",
               .function = {offsets::lookupFormByID, Slot(LookupFormOfAnotherID)}},
    // §2: the heap gives the natives their blocks.
    BrokenFact{.name = "heap-refuses-natives",
               .breaks = "the game heap refuses every block the size of a native",
               .function = {offsets::heapAllocate, Slot(HeapAllocateRefusingNatives)}},
    // §11a: the native's constructor allocates its parameter array.
    BrokenFact{.name = "no-parameter-array",
               .breaks = "the native's constructor leaves no parameter array",
               .function = {offsets::nativeConstruct, Slot(NativeConstructWithoutParameters)}},
    // §14h: not wrong, a virtual table may lie anywhere readable; its locator proves the class.
    BrokenFact{.name = "hooked-handler-table",
               .breaks = "a hook gives the sprint handler a copy of its table on the heap (a right "
                         "game)",
               .settled = HookSprintHandler},
};

const BrokenFact* broken = nullptr;

}  // namespace

std::span<const BrokenFact> BrokenFacts() {
    return facts;
}

std::string BrokenFactsHelp() {
    std::string help =
        "--break FACT lays out one fact of the game wrong, or as a hook leaves it:\n";
    for (const BrokenFact& fact : facts) {
        help.append("  ").append(fact.name).append(": ").append(fact.breaks).append("\n");
    }
    return help;
}

bool Break(std::string_view name) {
    for (const BrokenFact& fact : facts) {
        if (fact.name == name) {
            broken = &fact;
            return true;
        }
    }
    return false;
}

const BrokenFact* TheBrokenFact() {
    return broken;
}

}  // namespace image
