// The objects the plug-in's log line names as confirmed ("the player controls, their 13
// handlers, the HUD menu and ..."), in its order: what the guides and the binding are held to.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "core/log_catalogue.h"

namespace test {

inline std::vector<std::string> ConfirmedObjects() {
    const std::string line = Plugin::logLines.gameObjectsConfirmed.format;
    const std::string lead = "confirmed: ";
    std::string list = line.substr(line.find(lead) + lead.size());
    list.pop_back();  // the full stop
    std::vector<std::string> objects;
    const std::regex separator(", | and ");
    for (auto it = std::sregex_token_iterator(list.begin(), list.end(), separator, -1);
         it != std::sregex_token_iterator(); ++it) {
        objects.push_back(*it);
    }
    return objects;
}

}  // namespace test
