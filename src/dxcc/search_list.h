// The world map's DXCC search list: 388 entries in a fixed order.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace kestrel {

extern const std::array<const char*, 388> DxccSearchList;
// Entry i holds the map mark of search entry i: the prefix and name, blanks, and
// "#a<x>#b<y>" (a pointer at a country) or "#c<x>#d<y>" (a ring round small islands).
extern const std::array<const char*, 388> DxccPositionList;

// The index of the first search entry whose text is exactly `text`, as the world map and
// kestrel-calc look an entry up; nothing when no entry has it.
std::optional<std::size_t> SearchEntryIndex(const std::string& text);

// What the World Map says when its search text is no entry of the list.
std::string NoSearchEntryNote(const std::string& text);

}  // namespace kestrel
