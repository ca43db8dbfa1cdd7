// The game's image, laid out in this process's main executable as the real game's is: a jump at
// each of the game's functions to the image's own, and at each singleton a pointer to an object
// in the game's layout. Behind them stands the simulated game (sim::Game): the image holds no
// state of its own but the layout, so what a scenario shapes is what the binding reads and
// writes. The movie variables and the control flags are the simulated game's own storage; the
// files, the menus, the handlers and which singletons exist are laid out again by Settle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game_classes.h"
#include "game_records.h"

namespace image {

// Menus the game registers and keeps closed while the player plays: in its menu table without
// an instance.
inline constexpr std::array closedMenuNames = {"Main Menu", "Console", "Loading Menu",
                                               "Inventory Menu", "MessageBoxMenu"};

class Image {
public:
    static Image& Get();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Lays the game out once: fills the executable's code section with traps from the game's
    // lowest offset, writes the jumps (through WritablePages, as the section is not writable) and
    // the singletons, and moves the control flags into the handlers. What does not fit inside
    // the game's sections is left out, as in a program too small to be the game.
    void LayOut();
    // Lays out again what the simulated game may have changed since: its files, its menus and
    // whether its singletons exist. Called after every scenario line and every test's shaping.
    void Settle();

    std::uint8_t* Base() const { return base; }
    // Whether [offset, offset + size) lies inside the game's sections, from its code section on.
    bool Holds(std::uint32_t offset, std::size_t size) const;
    // The game's function at `offset`, as the binding calls it.
    template <class Function>
    Function* CodeAt(std::uint32_t offset) const {
        return reinterpret_cast<Function*>(base + offset);
    }

    // The table the objects of a class point to, as PlaceClasses laid it out.
    VirtualTable TableOf(GameClass name) const;
    // Writes the pointer of a singleton at its data offset, where the image holds it.
    void PlaceSingleton(std::uint32_t offset, const void* object);

    // The objects behind the singletons, for tests that check what the binding hands out and
    // for the broken facts.
    DataHandler& Data() { return *dataHandler; }
    MenuManager& Menus() { return *menuManager; }
    PlayerControls& Controls() { return *playerControls; }
    Menu& HudMenu() { return hudMenu; }
    UIStringHolder& Strings() { return *strings; }

private:
    struct TableMenu {
        const char* name;
        Menu* instance;
    };

    Image();
    void LocateSections();
    void WriteCode();
    // Lays out a class as the game's compiler does: its type descriptor at `typeDescriptor`, and
    // in read-only data a table holding `slots` with the locator before it. Answers the table
    // as the class's objects point to it.
    VirtualTable PlaceClass(std::uint32_t typeDescriptor, const char* decoratedName,
                            std::span<void (*const)()> slots);
    void PlaceClasses();
    void SettleFiles();
    void SettleMenus();
    void BuildMenuTable(const std::vector<TableMenu>& menus);

    std::uint8_t* base;
    // The game's code section, the one holding its lowest offset; the end of its last section.
    std::uint32_t codeStart = 0;
    std::uint32_t codeEnd = 0;
    std::uint32_t gameEnd = 0;
    // Where the next class's table and locator go, in read-only data.
    std::uint32_t classesEnd = 0;
    bool laidOut = false;

    std::unique_ptr<DataHandler> dataHandler;
    std::map<const LoadedFile*, std::unique_ptr<ModInfo>> fileRecords;
    std::vector<std::unique_ptr<ListNode>> fileNodes;
    std::vector<void*> loadedMods;

    std::unique_ptr<MenuManager> menuManager;
    std::vector<MenuEntry> menuEntries;
    MenuEntry endOfChain{};
    MovieView hudView{};
    MovieView journalView{};
    Menu hudMenu{};
    Menu journalMenu{};
    std::vector<const char*> closedMenus;
    std::unique_ptr<UIStringHolder> strings;

    std::unique_ptr<PlayerControls> playerControls;
    std::array<PlayerInputHandler, PlayerControls::handlerCount> handlers{};

    // The tables of the objects' classes, as the image laid them out.
    std::map<GameClass, VirtualTable> classes;

    std::unique_ptr<SkyrimVM> skyrimVM;
};

// The game's CRC of a 64-bit word, as its menu table hashes the interned name's pointer.
std::uint32_t Crc32(std::uint64_t data);

}  // namespace image
