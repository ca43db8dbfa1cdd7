#include "bench/bound_game.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "bench/plugin_world.h"
#include "host/game_1_5_97/binding.h"
#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/records.h"
#include "host/gfx_value.h"
#include "sim/game.h"
#include "sim/hud_movie.h"

namespace bench {
namespace {

namespace game = game_1_5_97;

constexpr std::size_t pageSize = 0x1000;
// The image reaches the last data offset's pointer.
constexpr std::size_t imageSize =
    (std::ranges::max(game::dataOffsets, {}, &game::ListedOffset::offset).offset + game::dataWidth +
     pageSize - 1) &
    ~(pageSize - 1);
// Where the HUDMenu class's complete-object locator and virtual table lie: in the image's
// read-only data, below its type descriptors. The locator's pointer sits just before the table.
constexpr std::uint32_t hudMenuLocator = 0x01600000;
constexpr std::uint32_t hudMenuTable = hudMenuLocator + 0x20;
constexpr std::size_t menuTableSize = 16;
// The HUD's entry has other menus' entries before it, as in the game's table.
constexpr std::size_t hudEntry = 7;
constexpr const char* closedMenuNames[] = {
    "Main Menu",      "Loading Menu", "Console",     "Journal Menu", "Fader Menu",
    "Inventory Menu", "MapMenu",      "Cursor Menu", "Tween Menu",   "Sleep/Wait Menu",
};

// The game's string cache: one text per content, kept for the process.
const char* Intern(const char* text) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> texts;
    const std::scoped_lock held(lock);
    return texts.emplace(text).first->c_str();
}

const char** VEILORA_GAME_CALL ConstructString(const char** ref, const char* text) {
    *ref = Intern(text);
    return ref;
}

struct MovieViewObject {
    game::Table table;
    sim::HudMovie* movie;
};

// One thread reads at a time here: a plain count costs the reads next to nothing.
std::uint64_t movieReads = 0;

bool VEILORA_GAME_CALL GetVariable(MovieViewObject* self, GFxValue* value, const char* path) {
    ++movieReads;
    return self->movie->Read(value, path);
}

// Only the read is reached here.
const auto movieTable = [] {
    std::array<game::Entry, game::slot::getVariable + 1> table{};
    table[game::slot::getVariable] = reinterpret_cast<game::Entry>(&GetVariable);
    return table;
}();

struct MenuObject {
    game::Table table;
    std::uint64_t refCount;
    MovieViewObject* view;
};
static_assert(offsetof(MenuObject, view) == game::menu::view &&
              sizeof(MenuObject) == sizeof(game::Menu));

MovieViewObject hudView;
MenuObject hudMenu;
game::MenuManager menuManager;
std::array<game::MenuEntry, menuTableSize> menuEntries;
game::MenuEntry endOfChain;
static_assert(game::ui_string_holder::hudMenu % sizeof(const char*) == 0);
std::array<const char*, game::ui_string_holder::hudMenu / sizeof(const char*) + 1> uiStrings;

// What a type descriptor's first word points to: type_info's table, which no check follows.
const void* const typeInfoTable = &typeInfoTable;

template <class T>
void Put(std::byte* base, std::uintptr_t offset, const T& value) {
    std::memcpy(base + offset, &value, sizeof value);
}

// An absolute jump, `jmp [rip+0]` and the address after it, as the game's code at `offset`.
void PlaceJump(std::byte* base, std::uintptr_t offset, const void* target) {
    constexpr std::array<unsigned char, 6> jump = {0xFF, 0x25, 0, 0, 0, 0};
    std::memcpy(base + offset, jump.data(), jump.size());
    Put(base, offset + jump.size(), reinterpret_cast<std::uintptr_t>(target));
    const std::uintptr_t page = offset & ~(pageSize - 1);
    const std::uintptr_t end =
        (offset + jump.size() + sizeof(void*) + pageSize - 1) & ~(pageSize - 1);
    if (::mprotect(base + page, end - page, PROT_READ | PROT_EXEC) != 0) {
        Abort("the game's code could not be made executable");
    }
}

// The class HUDMenu as its compiler records it: the type descriptor, the locator naming it,
// and the virtual table whose slot before the first points to the locator.
void PlaceHudMenuClass(std::byte* base) {
    const std::uint32_t typeDescriptor = game::type_descriptor::hudMenu;
    Put(base, typeDescriptor, reinterpret_cast<std::uintptr_t>(&typeInfoTable));
    std::memcpy(base + typeDescriptor + 0x10, ".?AVHUDMenu@@", sizeof ".?AVHUDMenu@@");
    Put(base, hudMenuLocator + game::rtti::locatorSignature, game::rtti::x64Signature);
    Put(base, hudMenuLocator + game::rtti::locatorOffset, std::uint32_t{0});
    Put(base, hudMenuLocator + game::rtti::locatorTypeDescriptor, typeDescriptor);
    Put(base, hudMenuLocator + game::rtti::locatorSelf, hudMenuLocator);
    Put(base, hudMenuTable - game::rtti::locatorBeforeTable,
        reinterpret_cast<std::uintptr_t>(base + hudMenuLocator));
}

// The classes whose objects no benchmark reaches: the player controls' and their handlers'.
bool NoBenchmarkReaches(std::uintptr_t typeDescriptor) {
    return typeDescriptor == game::type_descriptor::playerControls ||
           std::ranges::any_of(game::type_descriptor::handlers,
                               [&](std::uintptr_t handler) { return handler == typeDescriptor; });
}

// Every class the binding confirms objects by is laid out here or reaches no benchmark: else the
// binding would find the HUD's menu wrong, and every read of the HUD would answer nothing.
void CheckEveryClassIsLaidOut() {
    for (const game::ListedOffset& listed : game::checkedClasses) {
        if (listed.offset != game::type_descriptor::hudMenu && !NoBenchmarkReaches(listed.offset)) {
            Abort("bench/bound_game.cpp lays out no class " + std::string(listed.name) +
                  ", which the binding confirms objects by (game_1_5_97::checkedClasses): place "
                  "it as PlaceHudMenuClass places HUDMenu, with its objects where the binding "
                  "finds them, or name it in NoBenchmarkReaches if no benchmark reaches them");
        }
    }
}

void PlaceMenus(std::byte* base) {
    hudView = {.table = movieTable.data(), .movie = &sim::Game::Get().menus.Hud()};
    hudMenu = {.table = reinterpret_cast<game::Table>(base + hudMenuTable),
               .refCount = 1,
               .view = &hudView};
    std::size_t closed = 0;
    for (std::size_t i = 0; i < menuEntries.size() && closed < std::size(closedMenuNames); ++i) {
        const char* name = i == hudEntry ? "HUD Menu" : closedMenuNames[closed++];
        menuEntries[i] = {
            .name = Intern(name), .instance = nullptr, .constructor = nullptr, .next = &endOfChain};
    }
    menuManager.tableSize = menuTableSize;
    menuManager.entries = menuEntries.data();
    Put(base, game::rva::menuManager, &menuManager);
    uiStrings.back() = Intern("HUD Menu");
    Put(base, game::rva::uiStringHolder, &uiStrings);
}

}  // namespace

BoundGame& BoundGame::Get() {
    // Never destroyed: the binding keeps pointers into it.
    static BoundGame* const game = new BoundGame();
    return *game;
}

BoundGame::BoundGame() {
    CheckEveryClassIsLaidOut();
    void* image = ::mmap(nullptr, imageSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (image == MAP_FAILED) {
        Abort("no memory for the game's image");
    }
    auto* base = static_cast<std::byte*>(image);
    PlaceHudMenuClass(base);
    PlaceMenus(base);
    PlaceJump(base, game::rva::stringConstructor, reinterpret_cast<const void*>(&ConstructString));
    table = game::BindToImage(base, imageSize);
}

void BoundGame::SetHudOpen(bool open) {
    menuEntries[hudEntry].instance = open ? reinterpret_cast<game::Menu*>(&hudMenu) : nullptr;
}

std::uint64_t BoundGame::MovieReads() const {
    return movieReads;
}

}  // namespace bench
