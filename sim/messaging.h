// The host's messaging: plug-ins' listeners and the messages the host sends them.
#pragma once

#include "sim/simulation_only.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host_records.h"

namespace sim {

class Messaging {
public:
    struct Listener {
        std::uint32_t handle;
        std::optional<std::string> sender;  // the sender asked for; none: every sender
        MessageListener callback;
    };

    // False once the host has been told to refuse listeners.
    bool Listen(std::uint32_t handle, const char* sender, MessageListener callback);
    void RefuseListeners();
    // Hands the message to every listener. The host does not sort messages by the sender a
    // listener asked for: a listener's own check is what keeps other senders' messages out.
    void Deliver(std::uint32_t type, const char* sender, void* data = nullptr,
                 std::uint32_t dataLength = 0);
    const std::vector<Listener>& Listeners() const { return listeners; }
    // No listeners, and listeners accepted again.
    void Reset();

private:
    std::vector<Listener> listeners;
    bool refusing = false;
};

}  // namespace sim
