// The script extender's plug-in records, as the host hands them to the two entry points.
// These are plain records: the host fills them, the field order is the host's.
#pragma once

#include <cstddef>
#include <cstdint>

struct FunctionRegistry;

// Well-known values of the host's plug-in interface.
namespace HostAPI {
inline constexpr std::uint32_t noHandle = 0xFFFFFFFF;
inline constexpr std::uint32_t messagingServiceID = 5;
inline constexpr std::uint32_t scriptServiceID = 2;
inline constexpr std::uint32_t modEventSourceID = 0;
inline constexpr std::uint32_t descriptorVersion = 1;
// Sent once every plug-in has loaded, still before the game runs.
inline constexpr std::uint32_t messagePostLoad = 0;
inline constexpr std::uint32_t messagePostPostLoad = 1;
inline constexpr std::uint32_t messagePreLoadGame = 2;  // a saved game is about to be loaded
inline constexpr std::uint32_t messageNewGame = 7;
inline constexpr std::uint32_t messageInputLoaded = 6;
inline constexpr std::uint32_t messageDataLoaded = 8;
}  // namespace HostAPI

struct HostInterface {
    std::uint32_t hostVersion;
    std::uint32_t runtimeVersion;
    std::uint32_t editorVersion;  // not read by the plug-in
    std::uint32_t isEditor;
    void* (*FindService)(std::uint32_t id);
    std::uint32_t (*AssignedHandle)();
};

struct PluginDescriptor {
    std::uint32_t descriptorVersion;
    const char* name;
    std::uint32_t version;
};

struct HostMessage {
    const char* sender;
    std::uint32_t type;
    std::uint32_t dataLength;
    void* data;
};

using MessageListener = void (*)(HostMessage* message);

struct MessagingService {
    std::uint32_t version;
    bool (*Listen)(std::uint32_t listenerHandle, const char* senderName, MessageListener listener);
    bool (*Dispatch)(std::uint32_t senderHandle, std::uint32_t type, void* data,
                     std::uint32_t dataLength, const char* receiver);
    void* (*EventSource)(std::uint32_t sourceID);
};

using ScriptRegistrar = bool (*)(FunctionRegistry* registry);

struct ScriptService {
    std::uint32_t version;
    bool (*AddRegistrar)(ScriptRegistrar registrar);
};

// The host reads and fills these records by position.
static_assert(offsetof(HostInterface, isEditor) == 12 &&
              offsetof(HostInterface, FindService) == 16 &&
              offsetof(HostInterface, AssignedHandle) == 24);
static_assert(offsetof(PluginDescriptor, name) == 8 && offsetof(PluginDescriptor, version) == 16);
static_assert(offsetof(MessagingService, Listen) == 8 &&
              offsetof(MessagingService, EventSource) == 24);
static_assert(offsetof(ScriptService, AddRegistrar) == 8);
