// Where the game of runtime 1.5.97 keeps what the plug-in reaches, as offsets from its
// executable's base: the functions, and the singletons (a pointer to the object, but for the
// heap, which is the object itself). The image writes each of them at its place.
#pragma once

#include <algorithm>
#include <cstdint>

namespace image::offsets {

// --- code (§11a) ---
inline constexpr std::uint32_t stringConstruct = 0x00C28BF0;  // Ref* (Ref*, const char*)
inline constexpr std::uint32_t stringRelease = 0x00C28D40;    // void (Ref*)
inline constexpr std::uint32_t stringSet = 0x00C28D60;        // Ref* (Ref*, const char*)
inline constexpr std::uint32_t heapAllocate = 0x00C02260;     // void* (Heap*, size, align, aligned)
inline constexpr std::uint32_t heapFree = 0x00C02560;         // void (Heap*, void*, aligned)
inline constexpr std::uint32_t lookupFormByID = 0x00194230;   // TESForm* (u32)
inline constexpr std::uint32_t addEventSink = 0x0056B600;     // void (dispatcher*, sink*)
inline constexpr std::uint32_t sendEvent = 0x00177DC0;        // void (dispatcher*, event*)
inline constexpr std::uint32_t nativeConstruct = 0x01250C80;  // (this, fn, class, static, count)
inline constexpr std::uint32_t nativeDestruct = 0x01250ED0;   // void (this)
inline constexpr std::uint32_t nativeGetParam = 0x01250670;   // u64* (this, idx, name*, type*)
inline constexpr std::uint32_t nativeInvoke = 0x012507F0;     // u32 (this, u64, u64, reg*, state*)
inline constexpr std::uint32_t nativeFn10 = 0x01250750;       // Ref* (this)
inline constexpr std::uint32_t nativeFn12 = 0x01250770;       // bool (this, u32, u64)
inline constexpr std::uint32_t argumentOffset = 0x01244970;   // u32 (argList*, state*)
inline constexpr std::uint32_t argumentAt = 0x012449D0;       // value* (argList*, state*, idx, off)
inline constexpr std::uint32_t valueDestroy = 0x01236D10;     // void (value*)
inline constexpr std::uint32_t crc32 = 0x00C06570;            // void (u32* out, u64 data)
inline constexpr std::uint32_t releaseManaged = 0x00ECB0E0;   // void (interface*, value*, obj)

// --- data (§11b) ---
inline constexpr std::uint32_t mainHeap = 0x01EBD280;        // the heap object itself
inline constexpr std::uint32_t dataHandler = 0x01EBE428;     // DataHandler*
inline constexpr std::uint32_t menuManager = 0x01EBEB20;     // MenuManager*
inline constexpr std::uint32_t uiStringHolder = 0x01EC0A78;  // UIStringHolder*
inline constexpr std::uint32_t skyrimVM = 0x01EC3B78;        // SkyrimVM*
inline constexpr std::uint32_t playerControls = 0x02EC5BD8;  // PlayerControls*

// Where the image puts the virtual tables and their locators: read-only data, between the
// game's code and its writable data.
inline constexpr std::uint32_t classTables = 0x01600000;

// The image must reach past the highest of them, and the program's own code and data stay
// below the lowest: both derived from the lists above (tests/image/check_layout.cmake reads those
// lists from this file too).
inline constexpr std::uint32_t code[] = {
    stringConstruct, stringRelease, stringSet,  heapAllocate,    heapFree,
    lookupFormByID,  addEventSink,  sendEvent,  nativeConstruct, nativeDestruct,
    nativeGetParam,  nativeInvoke,  nativeFn10, nativeFn12,      argumentOffset,
    argumentAt,      valueDestroy,  crc32,      releaseManaged,
};
inline constexpr std::uint32_t data[] = {
    mainHeap, dataHandler, menuManager, uiStringHolder, skyrimVM, playerControls,
};
inline constexpr std::uint32_t lowest = std::ranges::min(code);
inline constexpr std::uint32_t highestEnd = std::ranges::max(data) + sizeof(void*);

}  // namespace image::offsets
