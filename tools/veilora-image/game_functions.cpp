#include "game_functions.h"

#include <array>
#include <cstring>

#include "game_offsets.h"
#include "game_records.h"
#include "image.h"
#include "script_vm.h"
#include "sim/fault.h"
#include "sim/game.h"
#include "sim/host.h"
#include "unexpected_slot.h"

namespace image {

namespace {

sim::Game& TheGame() {
    return sim::Game::Get();
}

// Null stays null, so a reference made from no text holds no pointer, while an empty text is
// interned like other text.
const char* Intern(const char* text) {
    return text != nullptr ? TheGame().strings.Intern(text) : nullptr;
}

// --- strings ---
StringRef* StringConstruct(StringRef* self, const char* text) {
    EnterGame("the string constructor");
    self->data = Intern(text);
    return self;
}

StringRef* StringSet(StringRef* self, const char* text) {
    EnterGame("the string's Set");
    self->data = Intern(text);
    return self;
}

// The game's strings live as long as the process here, so a release only lets go of the text.
void StringRelease(StringRef* self) {
    EnterGame("the string's Release");
    self->data = nullptr;
}

// --- the heap ---
void CheckHeap(void* heap, bool aligned, const char* function) {
    // The heap is the object at this offset, so the address itself is compared and nothing is read
    // from it.
    if (heap != Image::Get().Base() + offsets::mainHeap) {
        sim::Fault(std::string(function) + " on something that is not the game's main heap");
    }
    if (aligned) {
        sim::Fault(std::string(function) +
                   " asked for an aligned block, which the plug-in "
                   "never frees as one");
    }
}

void* HeapAllocate(void* heap, std::size_t size, std::size_t alignment, bool aligned) {
    EnterGame("the heap's Allocate");
    // A nonzero alignment counts as an aligned request even when the flag is false, so only
    // alignment 0 with the flag off reaches the simulated heap.
    CheckHeap(heap, aligned || alignment != 0, "the heap's Allocate");
    return TheGame().heap.Allocate(size);
}

void HeapFree(void* heap, void* block, bool aligned) {
    EnterGame("the heap's Free");
    CheckHeap(heap, aligned, "the heap's Free");
    TheGame().heap.Free(block);
}

// --- forms ---
TESForm* LookupFormByID(std::uint32_t formID) {
    EnterGame("LookupFormByID");
    return TheGame().forms.Lookup(formID);
}

// --- events: the host's mod-event dispatcher is the simulated host's source ---
void AddEventSink(ModEventSource* dispatcher, BSTEventSink<SKSEModCallbackEvent>* sink) {
    EnterGame("the dispatcher's AddEventSink");
    sim::Host::Get().ModEvents().AddSink(dispatcher, sink);
}

void SendEvent(ModEventSource* dispatcher, SKSEModCallbackEvent* event) {
    EnterGame("the dispatcher's SendEvent");
    sim::Host::Get().ModEvents().Deliver(*event, dispatcher);
}

// --- natives ---
inline constexpr char nativeBaseName[] =
    "the game's base table of a native (the binding must write its own after the constructor)";
constexpr auto nativeBaseTable = UnexpectedTable<nativeBaseName, GameNative::slotCount>();

// Fills the 0x50-byte base of a native in a block the caller has already taken from the game heap,
// then records it with ScriptVM so that NativeDestruct can recognise it.
GameNative* NativeConstruct(GameNative* self, const char* name, const char* className,
                            std::uint32_t isStatic, std::uint32_t parameterCount) {
    EnterGame("the native's constructor");
    if (!TheGame().heap.IsBlock(self)) {
        sim::Fault("the native's constructor on a native that is not allocated on the game heap");
    }
    // Clears only the base, before any field is set: what the binding keeps from 0x50 on is left
    // alone, and fields not named below, such as isLatent and unknown48, start at zero.
    std::memset(static_cast<void*>(self), 0, sizeof(GameNative));
    self->table = nativeBaseTable.data();
    self->name.data = Intern(name);
    self->className.data = Intern(className);
    self->unknown20.data = Intern("");
    self->returnType = vmType::none;
    // The braces zero the entries, so until they are filled each has a null name and type 0,
    // vmType::none. The array comes from new[], not the game heap, and NativeDestruct gives it
    // back with delete[].
    self->parameters = new ParameterEntry[parameterCount]{};
    self->parameterCount = static_cast<std::uint16_t>(parameterCount);
    self->parameterCountAnswered = static_cast<std::uint16_t>(parameterCount);
    ScriptVM::Get().Constructed(self, isStatic != 0);
    return self;
}

void NativeDestruct(GameNative* self) {
    EnterGame("the native's destructor");
    // Asked before the array is deleted, so a second destruct stops here instead of deleting
    // twice.
    if (!ScriptVM::Get().WasConstructed(self)) {
        sim::Fault("the native's destructor on a native it did not construct, or twice");
    }
    delete[] self->parameters;
    self->parameters = nullptr;
    self->table = nullptr;
    ScriptVM::Get().Destructed(self);
}

std::uint64_t* NativeGetParameter(GameNative* self, std::uint32_t index, StringRef* nameOut,
                                  std::uint64_t* typeOut) {
    EnterGame("the native's GetParam");
    // With two parameters, indexes 0 and 1 pass and 2 faults. Both out pointers are written
    // unconditionally, so neither may be null.
    if (index >= self->parameterCount) {
        sim::Fault("the native's GetParam for a parameter it does not have");
    }
    nameOut->data = self->parameters[index].name.data;
    *typeOut = self->parameters[index].type;
    return typeOut;
}

std::uint32_t NativeInvoke(GameNative*, std::uint64_t, std::uint64_t, VMClassRegistry*, VMState*) {
    sim::Fault("the native's Invoke was called: this VM calls a native's Run itself");
}

StringRef* NativeFn10(GameNative* self) {
    EnterGame("the native's slot 16");
    return &self->unknown48;
}

bool NativeFn12(GameNative*, std::uint32_t, std::uint64_t) {
    EnterGame("the native's slot 18");
    return false;
}

// --- a call's arguments and result ---
void CheckArgumentList(VMArgList* list, VMState* state) {
    if (state == nullptr || list == nullptr || state->argList != list) {
        sim::Fault("the argument list asked with a state that does not hold it");
    }
}

std::uint32_t ArgumentOffset(VMArgList* list, VMState* state) {
    EnterGame("the argument list's GetOffset");
    CheckArgumentList(list, state);
    return list->offset;
}

VMValue* ArgumentAt(VMArgList* list, VMState* state, std::uint32_t index, std::uint32_t offset) {
    EnterGame("the argument list's Get");
    CheckArgumentList(list, state);
    // Widened before adding, so a sum past 32 bits cannot wrap to a small index: offset 0xFFFFFFFF
    // with index 1 gives 0x100000000 and faults, where 32-bit arithmetic would give 0.
    const std::size_t at = std::size_t{offset} + index;
    if (at >= list->values.size()) {
        sim::Fault("the argument list's Get beyond the VM's stack");
    }
    return &list->values[at];
}

// The game's strings are never freed here, so destroying a value only empties its type.
void ValueDestroy(VMValue* value) {
    EnterGame("the value's Destroy");
    value->type = vmType::none;
}

// --- menus and movies ---
void Crc32Of(std::uint32_t* out, std::uint64_t data) {
    // Uses the same Crc32 as Image::BuildMenuTable, so a lookup that hashes a name's pointer
    // through here lands in the bucket the image chose.
    EnterGame("CalculateCRC32_64");
    *out = Crc32(data);
}

void ReleaseManaged(GFxValue::ObjectInterface* self, GFxValue* value, void* object) {
    EnterGame("the object interface's ReleaseManaged");
    if (self == nullptr || value == nullptr || value->objectInterface != self) {
        sim::Fault("a managed value released through an interface that is not its own");
    }
    self->movie->Release(self, value, object);
}

const std::array gameFunctions = {
    GameFunction{offsets::stringConstruct, Slot(StringConstruct)},
    GameFunction{offsets::stringRelease, Slot(StringRelease)},
    GameFunction{offsets::stringSet, Slot(StringSet)},
    GameFunction{offsets::heapAllocate, Slot(HeapAllocate)},
    GameFunction{offsets::heapFree, Slot(HeapFree)},
    GameFunction{offsets::lookupFormByID, Slot(LookupFormByID)},
    GameFunction{offsets::addEventSink, Slot(AddEventSink)},
    GameFunction{offsets::sendEvent, Slot(SendEvent)},
    GameFunction{offsets::nativeConstruct, Slot(NativeConstruct)},
    GameFunction{offsets::nativeDestruct, Slot(NativeDestruct)},
    GameFunction{offsets::nativeGetParam, Slot(NativeGetParameter)},
    GameFunction{offsets::nativeInvoke, Slot(NativeInvoke)},
    GameFunction{offsets::nativeFn10, Slot(NativeFn10)},
    GameFunction{offsets::nativeFn12, Slot(NativeFn12)},
    GameFunction{offsets::argumentOffset, Slot(ArgumentOffset)},
    GameFunction{offsets::argumentAt, Slot(ArgumentAt)},
    GameFunction{offsets::valueDestroy, Slot(ValueDestroy)},
    GameFunction{offsets::crc32, Slot(Crc32Of)},
    GameFunction{offsets::releaseManaged, Slot(ReleaseManaged)},
};

}  // namespace

std::span<const GameFunction> GameFunctions() {
    return gameFunctions;
}

void (*SoundFunctionAt(std::uint32_t offset))() {
    // Searches the table of sound functions, not the jumps in the image, so a broken fact that
    // calls on reaches the function it replaced and not itself.
    for (const GameFunction& entry : gameFunctions) {
        if (entry.offset == offset) {
            return entry.function;
        }
    }
    sim::Fault("a broken fact stands in for a function the image does not hold");
}

}  // namespace image
