#include "sim/messaging.h"

namespace sim {

bool Messaging::Listen(std::uint32_t handle, const char* sender, MessageListener callback) {
    if (refusing || callback == nullptr) {
        return false;
    }
    listeners.push_back(
        {handle, sender != nullptr ? std::optional<std::string>(sender) : std::nullopt, callback});
    return true;
}

void Messaging::RefuseListeners() {
    refusing = true;
}

void Messaging::Deliver(std::uint32_t type, const char* sender, void* data,
                        std::uint32_t dataLength) {
    // A listener may register another one while it runs; the new one waits for the next message.
    const std::vector<Listener> receivers = listeners;
    for (const Listener& listener : receivers) {
        HostMessage message{sender, type, dataLength, data};
        listener.callback(&message);
    }
}

void Messaging::Reset() {
    listeners.clear();
    refusing = false;
}

}  // namespace sim
