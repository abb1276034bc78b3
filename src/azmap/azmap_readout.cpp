#include "azmap/azmap_readout.h"

#include "target/heading_text.h"
#include "core/text.h"
#include "geo/coord_text.h"
#include "geo/geodesic.h"
#include "geo/locator.h"

namespace kestrel {

std::string MapPointText(const AzimuthalMap& map, MapPoint m, bool miles) {
  const std::optional<HeadingDistance> hd = AzimuthalMap::ReadMapPoint(m);
  const std::optional<GeoPoint> p = map.Unproject(m);
  if (!hd || !p) return "";
  return "Heading " + FormatHeading(hd->azimuth) + kDeg + "  " + FormatDistance(hd->metres, miles) +
         (miles ? " mi  " : " km  ") + GridLocator(p->lat, p->lon, 6) + "  " + PairText(p->lat, -p->lon);
}

Aim MapPointAim(const AzimuthalMap& map, MapPoint m) {
  const std::optional<GeoPoint> p = map.Unproject(m);
  if (!p) return Aim{};
  const std::string pair = PairText(p->lat, -p->lon);
  const PairReading read = ReadCoordPair(pair);
  return Aim{"   " + pair, read.value.lat, read.value.lonWest, kShowOnlyKey, true};
}

}  // namespace kestrel
