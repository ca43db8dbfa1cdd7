// Counts the operations running on a component, so that its destructor can wait for them.
#pragma once

#include <cstdint>

#include "host/platform.h"

namespace Plugin {

class Reference {
public:
    Reference() = default;
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    virtual ~Reference() = default;

    void Acquire();
    void Release();
    // Returns once no operation holds a use, polling every 10 milliseconds.
    void WaitUntilIdle();

    // Holds one use for its scope, also when an exception leaves it.
    class Guard {
    public:
        explicit Guard(Reference& reference) : reference(reference) { reference.Acquire(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() { reference.Release(); }

    private:
        Reference& reference;
    };

private:
    std::int32_t count = 0;
    platform::CriticalSection lock;
};

}  // namespace Plugin
