/*
 * Keeps a list of data files in the order they were added and derives from each entry the record
 * that lookups hand out. Add and Remove change the list and end in Renumber, which rewrites the
 * records, so indices and text pointers are current again when they return. Lookups by name ignore
 * ASCII case and pass over entries that are not in the load order.
 */
#include "sim/loaded_files.h"

#include <algorithm>
#include <stdexcept>

namespace sim {
namespace {

constexpr std::size_t maxFiles = 256;  // the load-order index is one byte
constexpr std::uint8_t outsideLoadOrderIndex = 0xFF;
constexpr std::uint8_t lightIndex = 0xFE;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right,
                              [](char l, char r) { return LowerAscii(l) == LowerAscii(r); });
}

}  // namespace

LoadedFiles::LoadedFiles() {
    Reset();
}

void LoadedFiles::Reset() {
    entries.clear();
    present = true;
    Add("Skyrim.esm", std::nullopt);
    Add("Tavrel.esm", "1.63 Animation framework");
}

void LoadedFiles::Add(const std::string& name, std::optional<std::string> description,
                      Shape shape) {
    // The listed entry keeps its place and its first spelling: adding "SKYRIM.ESM" over
    // "Skyrim.esm" changes the description and shape, not the name.
    if (Entry* entry = FindEntry(name)) {
        entry->description = std::move(description);
        entry->shape = shape;
    } else {
        // Entries of every shape count towards the limit, which keeps `next` in Renumber at 255 or
        // below wherever it is cast to one byte.
        if (entries.size() == maxFiles) {
            throw std::length_error("the load order is full (256 files)");
        }
        entries.push_back(std::make_unique<Entry>(Entry{name, std::move(description), shape, {}}));
    }
    // Needed after a replacement too: the record may still point at the old description's text,
    // and a changed shape shifts the indices of the files behind it.
    Renumber();
}

void LoadedFiles::Remove(const std::string& name) {
    std::erase_if(entries, [&](const auto& entry) { return EqualIgnoringCase(entry->name, name); });
    Renumber();
}

void LoadedFiles::SetPresent(bool isPresent) {
    present = isPresent;
}

const LoadedFileTable* LoadedFiles::Table() const {
    return present ? this : nullptr;
}

const LoadedFile* LoadedFiles::FindFile(const char* name) const {
    const Entry* entry = name != nullptr ? FindInLoadOrder(name) : nullptr;
    return entry != nullptr ? &entry->record : nullptr;
}

std::optional<std::uint8_t> LoadedFiles::IndexOf(std::string_view name) const {
    const Entry* entry = FindInLoadOrder(name);
    return entry != nullptr ? std::optional(entry->record.loadOrderIndex) : std::nullopt;
}

std::vector<LoadedFiles::Listed> LoadedFiles::AllListed() const {
    std::vector<Listed> listed;
    for (const auto& entry : entries) {
        listed.push_back({&entry->record, entry->shape});
    }
    return listed;
}

const LoadedFiles::Entry* LoadedFiles::FindInLoadOrder(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry != nullptr && entry->shape == Shape::InLoadOrder ? entry : nullptr;
}

LoadedFiles::Entry* LoadedFiles::FindEntry(std::string_view name) const {
    const auto found = std::ranges::find_if(
        entries, [&](const auto& entry) { return EqualIgnoringCase(entry->name, name); });
    return found != entries.end() ? found->get() : nullptr;
}

void LoadedFiles::Renumber() {
    std::size_t next = 0;
    for (const auto& owned : entries) {
        Entry& entry = *owned;
        entry.record.fileName = entry.name.c_str();
        switch (entry.shape) {
            case Shape::InLoadOrder:
                // Only this shape uses up an index: a file in the load order, a light file and
                // another in the load order get 0, 0xFE and 1.
                entry.record.loadOrderIndex = static_cast<std::uint8_t>(next++);
                break;
            case Shape::OutsideLoadOrder:
                entry.record.loadOrderIndex = outsideLoadOrderIndex;
                break;
            case Shape::Light:
                entry.record.loadOrderIndex = lightIndex;
                break;
        }
        entry.record.description = entry.description ? entry.description->c_str() : nullptr;
    }
}

}  // namespace sim
