/*
 * Turns a followed station into a place to aim at. A locator that parses gives its square's
 * centre; otherwise a call the resolver knows gives its DXCC entity's position. The note is built
 * first, then extended with the grid or the entity's name.
 */
#include "follow/follow_place.h"

#include "core/text.h"
#include "geo/locator.h"

namespace kestrel {

std::optional<FollowPlace> PlaceOfStation(const FollowedStation& s, const CallResolver* resolver,
                                          std::string& why) {
  why.clear();
  FollowPlace p;
  // An empty call shows as "?", for example "WSJT-X: ?".
  p.note = PrintableText(s.source) + ": " + PrintableText(s.call.empty() ? "?" : s.call);
  std::optional<CallResult> entity;
  if (!s.call.empty() && resolver) {
    CallResult r = resolver->Resolve(s.call);
    if (r.Found()) {
      p.entity = std::string(r.entityName);
      p.dxcc = r.dxcc;
      entity = std::move(r);
    } else if (s.grid.empty()) {
      // why is set only when there is no grid to try instead.
      why = PrintableText(s.call) + ": " + r.message;
    }
  } else if (s.grid.empty()) {
    why = s.call.empty() ? "no call and no locator" : PrintableText(s.call) + ": no country file to find it in";
  }
  if (!s.grid.empty()) {
    if (auto centre = GridSquareCentre(s.grid)) {
      p.position = *centre;
      p.byLocator = true;
      p.note += " " + s.grid;
      return p;
    }
    // A bad locator falls back on the entity when the call found one.
    if (!entity) {
      why = PrintableText(s.call.empty() ? s.grid : s.call) + ": \"" + PrintableText(s.grid) +
            "\" is no locator" + (s.call.empty() ? "" : ", and the call tells no entity");
      return std::nullopt;
    }
  }
  if (!entity) return std::nullopt;
  p.position = entity->position;
  p.note += " (" + p.entity + ")";
  return p;
}

}  // namespace kestrel
