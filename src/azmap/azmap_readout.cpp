/*
 * Gives words and aims for a point of the great-circle map. MapPointText reads the heading and
 * distance straight off the map point and the place by unprojecting it. MapPointPlace turns a
 * clicked point into a target.
 */
#include "azmap/azmap_readout.h"

#include "core/text.h"
#include "geo/coord_text.h"
#include "geo/geodesic.h"
#include "geo/locator.h"
#include "target/heading_text.h"

namespace kestrel {

std::string MapPointText(const AzimuthalMap& map, MapPoint m, bool miles) {
  const std::optional<HeadingDistance> hd = AzimuthalMap::ReadMapPoint(m);
  const std::optional<GeoPoint> p = map.Unproject(m);
  // Either read failing, outside the rim, leaves no text.
  if (!hd || !p) return "";
  return "Heading " + FormatHeading(hd->azimuth) + kDeg + "  " + FormatDistance(hd->metres, miles) +
         (miles ? " mi  " : " km  ") + GridLocator(*p, 6) + "  " + PairText(*p);
}

std::optional<TargetPlace> MapPointPlace(const AzimuthalMap& map, MapPoint m) {
  const std::optional<GeoPoint> p = map.Unproject(m);
  if (!p) return std::nullopt;
  const std::string pair = PairText(*p);
  // The pair is written and read back, so the aim is the rounded place the text shows rather than
  // the exact unprojected point.
  return TargetPlace{ReadCoordPair(pair).value, "   " + pair, TargetSource::MapClick};
}

}  // namespace kestrel
