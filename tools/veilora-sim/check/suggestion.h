// The known name a mistyped one was most likely meant to be.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The candidate nearest to `name` by edit distance, letter case aside, when it is near enough
// to be a typing slip: at most one edit in four letters, and never more than three.
std::optional<std::string> NearestName(std::string_view name,
                                       std::span<const std::string> candidates);
