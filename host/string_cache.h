// The game's interned strings: equal texts share one text pointer.
#pragma once

struct StringCache {
    struct Ref {
        const char* data = nullptr;

        Ref() = default;
        // Interns the text; a null text gives a reference with no text.
        explicit Ref(const char* text);
    };
};
