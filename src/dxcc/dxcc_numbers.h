// The ADIF DXCC entity numbers of the country file's entities. The country file names an
// entity by its primary prefix only; logs (ADIF's DXCC field) and awards name it by number.
#pragma once
#include <string_view>

namespace kestrel {

// The DXCC number of the entity whose primary prefix (as the country file writes it, without
// the "*" of a WAE-only area: "K", "3D2/c", "IT9") is given, or 0 when the prefix is unknown
// (an entity newer than the program, or no entity). A WAE-only area has the number of the
// DXCC entity it is part of: "IT9" (Sicily) is 248, Italy's.
int DxccNumberOf(std::string_view primaryPrefix);

}  // namespace kestrel
