// The game's image, laid out in this process's main executable as the real game's is: a jump at
// each of the game's functions to the image's own, and at each singleton a pointer to an object
// in the game's layout. Behind them stands the simulated game (sim::Game): the image holds no
// state of its own but the layout, so what a scenario shapes is what the binding reads and
// writes. The movie variables and the control flags are the simulated game's own storage; the
// loaded files, the menus and which singletons exist are laid out again by Settle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_records.h"

namespace image {

// What a test adds beside the simulated game's files: a file that is listed but not in the load
// order, or a light file.
enum class FileShape { OutsideLoadOrder, Light };
// What a test adds beside the simulated game's menus: a menu that is registered but not open,
// open without a movie, or open with a movie of its own.
enum class MenuShape { Closed, WithoutMovie, WithMovie };

class Image {
public:
    static Image& Get();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Lays the game out once: fills the executable's writable, executable section with traps,
    // writes the jumps and the singletons, and moves the control flags into the handlers. What
    // does not fit inside that section is left out, as in a program too small to be the game.
    void LayOut();
    // Lays out again what the simulated game may have changed since: its files, its menus and
    // whether its singletons exist. Called after every scenario line and every test's shaping.
    void Settle();

    std::uint8_t* Base() const { return base; }
    // Whether [offset, offset + size) lies inside the section the image is laid out in.
    bool Holds(std::uint32_t offset, std::size_t size) const;
    // The game's function at `offset`, as the binding calls it.
    template <class Function>
    Function* CodeAt(std::uint32_t offset) const {
        return reinterpret_cast<Function*>(base + offset);
    }

    // --- shaping beyond the simulated game, for the binding's tests; Restore undoes it ---
    void AddFile(const std::string& name, FileShape shape);
    void AddMenu(const std::string& name, MenuShape shape);
    // The handler pointer of control `index` null, or back.
    void SetHandlerMissing(std::size_t index, bool missing);
    // The menu table without entries (its entries pointer null).
    void SetMenuTableEmpty(bool empty);
    void Restore();

    // The objects behind the singletons, for tests that check what the binding hands out.
    const DataHandler& Data() const { return *dataHandler; }
    MenuManager& Menus() { return *menuManager; }
    PlayerControls& Controls() { return *playerControls; }

private:
    struct ExtraFile {
        std::string name;
        FileShape shape;
        std::unique_ptr<ModInfo> record;
    };
    struct ExtraMenu {
        const char* name;  // interned
        MenuShape shape;
        std::unique_ptr<Menu> menu;
        std::unique_ptr<MovieView> view;
        std::unique_ptr<sim::HudMovie> movie;
    };
    struct TableMenu {
        const char* name;
        Menu* instance;
    };

    Image();
    void LocateSection();
    void WriteCode();
    template <class Object>
    void PlaceSingleton(std::uint32_t offset, Object* object);
    void SettleFiles();
    void SettleMenus();
    void BuildMenuTable(const std::vector<TableMenu>& menus);

    std::uint8_t* base;
    std::uint32_t sectionStart = 0;
    std::uint32_t sectionEnd = 0;
    bool laidOut = false;

    std::unique_ptr<DataHandler> dataHandler;
    std::map<const LoadedFile*, std::unique_ptr<ModInfo>> fileRecords;
    std::vector<std::unique_ptr<ListNode>> fileNodes;
    std::vector<void*> loadedMods;
    std::vector<ExtraFile> extraFiles;

    std::unique_ptr<MenuManager> menuManager;
    std::vector<MenuEntry> menuEntries;
    MenuEntry endOfChain{};
    MovieView hudView{};
    MovieView journalView{};
    Menu hudMenu{};
    Menu journalMenu{};
    std::vector<const char*> closedMenus;
    std::vector<ExtraMenu> extraMenus;
    bool menuTableEmpty = false;
    std::unique_ptr<UIStringHolder> strings;

    std::unique_ptr<PlayerControls> playerControls;
    std::array<PlayerInputHandler, PlayerControls::handlerCount> handlers{};
    std::array<bool, PlayerControls::handlerCount> handlerMissing{};

    std::unique_ptr<SkyrimVM> skyrimVM;
};

// The game's CRC of a 64-bit word, as its menu table hashes the interned name's pointer.
std::uint32_t Crc32(std::uint64_t data);

}  // namespace image
