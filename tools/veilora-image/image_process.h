// The game process of the image: the scenario language played with the game laid out as the
// real one is. Mod events go out through the game's send function, script calls through the
// VM's calls of the registered natives, and every line's shaping is laid out before the next.
#pragma once

#include "game_process.h"

namespace image {

class ImageProcess final : public GameProcess {
public:
    void Begin() override;
    void Settle() override;
    void SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) override;
    sim::ScriptValue CallUI(const std::string& function,
                            const std::vector<sim::ScriptValue>& arguments) override;
    std::optional<UINative> FindUI(const std::string& function) override;
    std::vector<std::string> UINames() override;
};

}  // namespace image
