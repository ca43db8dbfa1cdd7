/*
 * Builds the game's objects from the simulated game's state and ties them into the running
 * executable at the offsets the plug-in reaches. LayOut does the one-time work in order: the
 * section bounds come first because the writes depend on them, then the jumps, then the class
 * tables that the views, menus and controls point to. It ends in Settle, which can run again to
 * bring files, menus and controls in line with TheGame(). The objects stay in Image's own storage,
 * and the executable receives only pointers to them, or null for an object the game does not have
 * at that moment.
 */
#include "image.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "broken_fact.h"
#include "game_classes.h"
#include "game_functions.h"
#include "game_offsets.h"
#include "script_vm.h"
#include "sim/fault.h"
#include "sim/game.h"
#include "writable_pages.h"

namespace image {
namespace {

constexpr std::uint8_t trap = 0xCC;  // int3: a call to a wrong offset stops at once
constexpr std::size_t jumpSize = 14;
constexpr std::size_t menuTableSize = 16;

sim::Game& TheGame() {
    return sim::Game::Get();
}

// What a type descriptor's first word points to: type_info's table, which no check follows.
const void* const typeInfoTable = &typeInfoTable;

const char* Intern(const char* text) {
    return TheGame().strings.Intern(text);
}

void MakeMenu(Menu& menu, VirtualTable table, MovieView* view) {
    menu.table = table;
    menu.refCount = 1;
    menu.view = view;
}

void MakeView(MovieView& view, VirtualTable table, sim::HudMovie* movie) {
    view.table = table;
    view.refCount = 1;
    view.movie = movie;
}

// The array holds 260 bytes, of which at most 259 are copied; the last keeps the zero from memset,
// so a longer name is cut but still ends.
void CopyName(char (&target)[0x104], const char* name) {
    std::memset(target, 0, sizeof target);
    std::strncpy(target, name, sizeof target - 1);
}

}  // namespace

std::uint32_t Crc32(std::uint64_t data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (int byte = 0; byte < 8; ++byte) {
        crc ^= static_cast<std::uint8_t>(data >> (8 * byte));
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is applied only when a 1 is shifted out: crc 1 becomes 0xEDB88320, crc 2
            // becomes 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

Image& Image::Get() {
    // Never destroyed: the plug-in may reach the game until the process is gone.
    static Image* const image = new Image();
    return *image;
}

// The null module name yields the base of the process's executable, even when this code runs in a
// library it loaded. make_unique zeroes the records, so padding and unknown fields read as 0.
Image::Image()
    : base(reinterpret_cast<std::uint8_t*>(GetModuleHandleA(nullptr))),
      dataHandler(std::make_unique<DataHandler>()),
      menuManager(std::make_unique<MenuManager>()),
      strings(std::make_unique<UIStringHolder>()),
      playerControls(std::make_unique<PlayerControls>()),
      skyrimVM(std::make_unique<SkyrimVM>()) {}

void Image::LocateSections() {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    const auto* section = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const std::uint8_t*>(&nt->OptionalHeader) +
        nt->FileHeader.SizeOfOptionalHeader);
    for (WORD index = 0; index < nt->FileHeader.NumberOfSections; ++index, ++section) {
        const std::uint32_t start = section->VirtualAddress;
        const std::uint32_t end = start + section->Misc.VirtualSize;
        // The code section is the one that contains offsets::lowest, which is sendEvent's
        // 0x00177DC0: a section from 0x1000 to 0x201000 matches and sets both bounds. Holds takes
        // a codeEnd of 0 to mean that none matched.
        if (start <= offsets::lowest && offsets::lowest < end) {
            codeStart = start;
            codeEnd = end;
        }
        if (end > offsets::lowest) {
            gameEnd = std::max(gameEnd, end);
        }
    }
}

bool Image::Holds(std::uint32_t offset, std::size_t size) const {
    // The range runs from the start of the code section to the end of the furthest section, so
    // data offsets pass too.
    return codeEnd != 0 && offset >= codeStart && offset + size <= gameEnd;
}

void Image::WriteCode() {
    if (codeEnd <= offsets::lowest) {
        return;
    }
    const std::size_t codeSize = codeEnd - offsets::lowest;
    const WritablePages writable(base + offsets::lowest, codeSize);
    if (!writable.Writable()) {
        sim::Fault("the image's code section cannot be written");
    }
    // The traps go in before the jumps, which this fill would otherwise erase. Everything from
    // offsets::lowest to the section's end is overwritten, so the program's own code must lie
    // below it.
    std::memset(base + offsets::lowest, trap, codeSize);
    const BrokenFact* broken = TheBrokenFact();
    bool brokenWritten = false;
    for (const GameFunction& entry : GameFunctions()) {
        if (entry.offset < offsets::lowest) {
            sim::Fault(
                "a function of the image lies below offsets::lowest: list it in "
                "offsets::code");
        }
        void (*function)() = entry.function;
        if (broken != nullptr && broken->function.offset == entry.offset) {
            function = broken->function.function;
            brokenWritten = true;
        }
        // A posing image whose code ends early leaves the functions past its end out.
        if (entry.offset + jumpSize > codeEnd) {
            continue;
        }
        // jmp [rip+0], then the target: no register changes on the way.
        std::uint8_t jump[jumpSize] = {0xFF, 0x25, 0, 0, 0, 0};
        std::memcpy(jump + 6, &function, sizeof function);
        std::memcpy(base + entry.offset, jump, sizeof jump);
    }
    // A null function means the fact changes no function. Otherwise its offset must have matched
    // an entry above, or the run would go on with nothing broken.
    if (broken != nullptr && broken->function.function != nullptr && !brokenWritten) {
        sim::Fault("the broken fact stands in for a function the image does not hold");
    }
    FlushInstructionCache(GetCurrentProcess(), base + offsets::lowest, codeSize);
}

VirtualTable Image::PlaceClass(std::uint32_t typeDescriptor, const char* decoratedName,
                               std::span<void (*const)()> slots) {
    const std::size_t nameSize = std::strlen(decoratedName) + 1;
    const std::uint32_t locatorAt = classesEnd;
    // The eight bytes before the table hold the locator's address: with the locator at 0x01600000,
    // that pointer sits at 0x01600018 and slot 0 at 0x01600020.
    const std::uint32_t tableAt = locatorAt + sizeof(ObjectLocator) + sizeof(void*);
    const std::size_t tableSize = slots.size_bytes();
    if (!Holds(typeDescriptor, sizeof(TypeDescriptor) + nameSize) ||
        !Holds(locatorAt, tableAt - locatorAt + tableSize)) {
        // Too small to be the game: the objects point at the image's own tables.
        return slots.data();
    }
    const TypeDescriptor descriptor{typeInfoTable, nullptr};
    WriteIntoImage(base + typeDescriptor, &descriptor, sizeof descriptor);
    WriteIntoImage(base + typeDescriptor + sizeof descriptor, decoratedName, nameSize);
    const ObjectLocator locator{.signature = ObjectLocator::x64Signature,
                                .offset = 0,
                                .constructorOffset = 0,
                                .typeDescriptor = typeDescriptor,
                                .hierarchy = 0,
                                .self = locatorAt};
    WriteIntoImage(base + locatorAt, &locator, sizeof locator);
    const std::uint8_t* locatorAddress = base + locatorAt;
    WriteIntoImage(base + tableAt - sizeof(void*), &locatorAddress, sizeof locatorAddress);
    WriteIntoImage(base + tableAt, slots.data(), tableSize);
    // Rounded up to 16 for the next locator: a five-slot table at 0x01600080 ends at 0x016000A8,
    // so the next class starts at 0x016000B0.
    classesEnd = static_cast<std::uint32_t>((tableAt + tableSize + 15) & ~std::size_t{15});
    return reinterpret_cast<VirtualTable>(base + tableAt);
}

void Image::PlaceClasses() {
    classesEnd = offsets::classTables;
    for (const GameClassRow& row : gameClasses) {
        classes[row.name] = PlaceClass(row.typeDescriptor, row.decoratedName, row.slots);
    }
}

VirtualTable Image::TableOf(GameClass name) const {
    const auto placed = classes.find(name);
    if (placed == classes.end()) {
        sim::Fault("an object of a class that has no row in gameClasses (game_classes.h)");
    }
    return placed->second;
}

void Image::PlaceSingleton(std::uint32_t offset, const void* object) {
    if (offset + sizeof object > offsets::highestEnd) {
        sim::Fault(
            "a singleton of the image lies past offsets::highestEnd: list it in "
            "offsets::data");
    }
    if (Holds(offset, sizeof object)) {
        std::memcpy(base + offset, &object, sizeof object);
    }
}

void Image::LayOut() {
    if (laidOut) {
        return;
    }
    laidOut = true;
    LocateSections();
    WriteCode();
    PlaceClasses();

    MakeView(hudView, TableOf(GameClass::MovieView), &TheGame().menus.Hud());
    MakeView(journalView, TableOf(GameClass::MovieView), &TheGame().menus.Journal());
    MakeMenu(hudMenu, TableOf(GameClass::HudMenu), &hudView);
    MakeMenu(journalMenu, TableOf(GameClass::JournalMenu), &journalView);
    for (const char* name : closedMenuNames) {
        // Interned, because BuildMenuTable hashes the name's address and not its letters.
        closedMenus.push_back(Intern(name));
    }
    menuManager->menuTable.endOfChain = &endOfChain;
    strings->hudMenu.data = TheGame().menus.HudMenuName();
    strings->journalMenu.data = TheGame().menus.JournalMenuName();

    playerControls->table = TableOf(GameClass::PlayerControls);
    std::array<ControlHandler*, PlayerControls::handlerCount> flags{};
    for (std::size_t index = 0; index < handlers.size(); ++index) {
        handlers[index].table = TableOf(HandlerClass(index));
        flags[index] = &handlers[index].flag;
    }
    // Hands over the address of the flag inside each handler, in handler order, so the handlers
    // must not move afterwards.
    TheGame().controls.MoveFlagsTo(flags);

    skyrimVM->classRegistry = ScriptVM::Get().Registry();
    // The heap's address is all of it the game's functions use; its bytes stay traps.
    PlaceSingleton(offsets::skyrimVM, skyrimVM.get());
    Settle();
}

void Image::Settle() {
    SettleFiles();
    SettleMenus();
    const sim::ControlSet& controls = TheGame().controls;
    for (std::size_t index = 0; index < handlers.size(); ++index) {
        playerControls->handlers[index] =
            controls.Missing(static_cast<int>(index)) ? nullptr : &handlers[index];
    }
    PlaceSingleton(offsets::playerControls, controls.Present() ? playerControls.get() : nullptr);
    // The game's UI makes its strings once the game runs.
    PlaceSingleton(offsets::uiStringHolder, TheGame().IsRunning() ? strings.get() : nullptr);
    // Runs last, since the steps above would overwrite what the fact changes.
    if (const BrokenFact* broken = TheBrokenFact(); broken != nullptr && broken->settled) {
        broken->settled(*this);
    }
}

void Image::SettleFiles() {
    std::vector<ModInfo*> listed;
    loadedMods.clear();
    std::uint16_t lightIndex = 0;
    for (const auto& [file, shape] : TheGame().files.AllListed()) {
        // One record per file is kept between calls, so a file's ModInfo stays at the same address
        // while its fields are refreshed.
        auto& record = fileRecords[file];
        if (!record) {
            record = std::make_unique<ModInfo>();
        }
        CopyName(record->name, file->fileName);
        record->modIndex = file->loadOrderIndex;
        const bool light = shape == sim::LoadedFiles::Shape::Light;
        record->fileFlags = light ? ModInfo::lightFlag : 0;
        // Counts light files alone: a full file, then two light ones, get 0, 0 and 1.
        record->lightIndex = light ? lightIndex++ : 0;
        record->description.data = const_cast<char*>(file->description);
        record->description.length =
            static_cast<std::uint16_t>(file->description ? std::strlen(file->description) : 0);
        listed.push_back(record.get());
        if (shape == sim::LoadedFiles::Shape::InLoadOrder) {
            loadedMods.push_back(record.get());
        }
    }

    // The list is its own head node. A node without an item, which a walk passes over, follows
    // the first file.
    fileNodes.clear();
    ListNode* tail = &dataHandler->modInfoList;
    *tail = {};
    for (std::size_t index = 0; index < listed.size(); ++index) {
        if (index > 0) {
            fileNodes.push_back(std::make_unique<ListNode>());
            tail->next = fileNodes.back().get();
            tail = tail->next;
        }
        tail->item = listed[index];
        // Files A, B and C give the nodes A, empty, B, C, so a walk that stops at the first null
        // item would miss B and C.
        if (index == 0) {
            fileNodes.push_back(std::make_unique<ListNode>());
            tail->next = fileNodes.back().get();
            tail = tail->next;
        }
    }
    // Taken after the last push_back, which could move the storage; loadedMods must stay unchanged
    // until the next call.
    dataHandler->loadedMods.entries = loadedMods.data();
    dataHandler->loadedMods.capacity = static_cast<std::uint32_t>(loadedMods.capacity());
    dataHandler->loadedMods.count = static_cast<std::uint32_t>(loadedMods.size());
    PlaceSingleton(offsets::dataHandler,
                   TheGame().files.Table() != nullptr ? dataHandler.get() : nullptr);
}

void Image::SettleMenus() {
    const sim::Menus& menus = TheGame().menus;
    const sim::Menus::HudShape hudShape = menus.HudMenuShape();
    // The shape shows in two places: WithMovie has a menu and a view, Closed has a null instance
    // in the table below, and any other shape has a menu with a null view.
    hudMenu.view = hudShape == sim::Menus::HudShape::WithMovie ? &hudView : nullptr;
    std::vector<TableMenu> table;
    if (!menus.Empty()) {
        table = {
            {menus.HudMenuName(), hudShape == sim::Menus::HudShape::Closed ? nullptr : &hudMenu},
            {menus.JournalMenuName(), &journalMenu},
        };
        for (const char* name : closedMenus) {
            table.push_back({name, nullptr});
        }
    }
    BuildMenuTable(table);
    PlaceSingleton(offsets::menuManager, menus.Present() ? menuManager.get() : nullptr);
}

// Each menu sits in the bucket its hash names, or, when another menu took that bucket, in a
// free entry chained from it; every chain ends at the sentinel.
void Image::BuildMenuTable(const std::vector<TableMenu>& menus) {
    MenuTable& hashSet = menuManager->menuTable;
    if (menus.empty()) {
        hashSet.size = 0;
        hashSet.freeCount = 0;
        hashSet.freeOffset = 0;
        hashSet.entries = nullptr;
        return;
    }
    std::size_t size = menuTableSize;
    // Doubling keeps the size a power of two, which the mask in bucketOf needs: 16 menus fit in 16
    // entries, 17 take 32.
    while (size < menus.size()) {
        size *= 2;
    }
    menuEntries.assign(size, MenuEntry{});
    const auto bucketOf = [&](const char* name) {
        return Crc32(reinterpret_cast<std::uintptr_t>(name)) & (size - 1);
    };
    std::vector<const TableMenu*> displaced;
    // First pass: menus whose bucket is free settle there, and the rest wait. Placing a displaced
    // menu at once could fill the home bucket of a later one, and that menu's chain would then
    // start in a foreign entry.
    for (const TableMenu& menu : menus) {
        MenuEntry& home = menuEntries[bucketOf(menu.name)];
        if (home.next == nullptr) {
            home = {{menu.name}, menu.instance, nullptr, &endOfChain};
        } else {
            displaced.push_back(&menu);
        }
    }
    std::size_t freeSearch = size;
    for (const TableMenu* menu : displaced) {
        // The cursor only moves down, as the entries from it upward are already taken, and it
        // cannot pass 0 because size is at least the number of menus. If A and B share bucket 5
        // and C has 15, B skips 15, lands in 14 and is linked from 5.
        while (menuEntries[--freeSearch].next != nullptr) {
        }
        MenuEntry& entry = menuEntries[freeSearch];
        entry = {{menu->name}, menu->instance, nullptr, &endOfChain};
        MenuEntry* last = &menuEntries[bucketOf(menu->name)];
        while (last->next != &endOfChain) {
            last = last->next;
        }
        last->next = &entry;
    }
    hashSet.size = static_cast<std::uint32_t>(size);
    hashSet.freeCount = static_cast<std::uint32_t>(size - menus.size());
    // Stays at size when no menu was displaced; in the example above it is 14.
    hashSet.freeOffset = static_cast<std::uint32_t>(freeSearch);
    hashSet.entries = menuEntries.data();
}

}  // namespace image
