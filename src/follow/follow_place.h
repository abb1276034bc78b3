// Where a followed station is: the centre of its locator when the program gives one (4, 6 or
// 8 characters), else its call's DXCC entity from the country file.
#pragma once
#include <optional>
#include <string>

#include "core/geo_point.h"
#include "dxcc/call_resolver.h"
#include "follow/follower.h"

namespace kestrel {

struct FollowPlace {
  GeoPoint position;
  bool byLocator = false;  // the centre of the station's locator; else its entity's place
  std::string entity;      // the call's DXCC entity when the country file knows it, else ""
  int dxcc = 0;
  // For the status bar and the lines of kestrel-calc follow: "WSJT-X: VK9XX OH29" (Latin-1).
  std::string note;
};

// None, with the reason, when neither the locator nor the call tells a place (the resolver
// may be null: no country file).
std::optional<FollowPlace> PlaceOfStation(const FollowedStation& s, const CallResolver* resolver,
                                          std::string& why);

}  // namespace kestrel
