#include "broken_fact.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game_classes.h"
#include "game_offsets.h"
#include "game_records.h"
#include "image.h"
#include "sim/fault.h"
#include "sim/game.h"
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

// A page of the process nobody may read, where a broken fact points a singleton or a menu.
void* UnreadablePage() {
    static void* const page =
        VirtualAlloc(nullptr, 0x1000, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    if (page == nullptr) {
        sim::Fault("the image cannot make a page that cannot be read");
    }
    return page;
}

// An object pointer at the top of the address space: any object's bytes there wrap past it.
const auto topOfMemory = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0xFFFFFFFFFFFFFF00));

// Points the singleton at `offset`, where the game has one, at `broken` instead.
void ReplaceSingleton(Image& image, std::uint32_t offset, const void* broken) {
    const void* sound = nullptr;
    std::memcpy(&sound, image.Base() + offset, sizeof sound);
    if (sound != nullptr) {
        image.PlaceSingleton(offset, broken);
    }
}

void SwapSprintAndReadyWeapon(Image& image) {
    std::swap(image.Controls().handlers[2], image.Controls().handlers[3]);
}

// The HUD's entry of the menu table, while the HUD is open, points into an unreadable page.
void HudMenuUnreadable(Image& image) {
    const MenuTable& table = image.Menus().menuTable;
    for (std::uint32_t index = 0; table.entries != nullptr && index < table.size; ++index) {
        if (table.entries[index].instance == &image.HudMenu()) {
            table.entries[index].instance = static_cast<Menu*>(UnreadablePage());
        }
    }
}

// The list of files runs back to its head from its second node on, before the framework's file.
void FileListLoops(Image& image) {
    ListNode& head = image.Data().modInfoList;
    if (head.next != nullptr) {
        head.next->next = &head;
    }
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
               .settled = SwapSprintAndReadyWeapon},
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
    // §9, §14h: a pointer the game holds is read only where its bytes can be read.
    BrokenFact{
        .name = "controls-at-top",
        .breaks = "the player controls' pointer is 0xFFFFFFFFFFFFFF00",
        .settled =
            [](Image& image) { ReplaceSingleton(image, offsets::playerControls, topOfMemory); }},
    // §7, §14h: the menu table's instances.
    BrokenFact{.name = "hud-menu-unreadable",
               .breaks = "the HUD menu's instance lies in a page that cannot be read",
               .settled = HudMenuUnreadable},
    // §7, §14h: the menu manager.
    BrokenFact{
        .name = "menu-manager-unreadable",
        .breaks = "the menu manager lies in a page that cannot be read",
        .settled =
            [](Image& image) { ReplaceSingleton(image, offsets::menuManager, UnreadablePage()); }},
    // §3a, §14h: the data handler.
    BrokenFact{
        .name = "data-handler-unreadable",
        .breaks = "the data handler lies in a page that cannot be read",
        .settled =
            [](Image& image) { ReplaceSingleton(image, offsets::dataHandler, UnreadablePage()); }},
    // §3b, §14h: a walk of the list of files ends within a bound.
    BrokenFact{.name = "file-list-loops",
               .breaks = "the list of files loops back to its head before the framework's file",
               .settled = FileListLoops},
    // §9, §14d: the handlers' order, with the HUD opening only after their check
    // (handlers-swapped-hud-later.scn).
    BrokenFact{.name = "handlers-swapped-hud-later",
               .breaks = "the handlers at PlayerControls+0x180 and +0x188 trade places (the "
                         "scenario opens the HUD after they are checked)",
               .settled = SwapSprintAndReadyWeapon},
    // §7, §14h: a menu's movie view.
    BrokenFact{.name = "hud-view-unreadable",
               .breaks = "the HUD menu's movie view lies in a page that cannot be read",
               .settled =
                   [](Image& image) {
                       if (image.HudMenu().view != nullptr) {
                           image.HudMenu().view = static_cast<MovieView*>(UnreadablePage());
                       }
                   }},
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
