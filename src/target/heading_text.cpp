/*
 * Builds the heading display's texts from one formatted heading, writes metres as miles or
 * kilometres, and picks the even whole heading for the compass arrow.
 */
#include "target/heading_text.h"

#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "geo/geodesic.h"

namespace kestrel {

HeadingTexts MakeHeadingTexts(long double azimuth, const std::string& note) {
  HeadingTexts t;
  std::string heading = FormatHeading(azimuth);
  t.status = "Degrees:  " + heading + "   " + note;
  t.heading = "Degrees:  " + heading;
  t.overlay = DoubleAmpersands(t.status);
  t.longPathHeading = LongPathOf(azimuth);
  t.longPath = "  (" + FormatHeading(t.longPathHeading) + ")";
  return t;
}

std::string FormatDistance(long double metres, bool miles) {
  return FormatFloat("##,##0", miles ? MetresToMiles(metres) : MetresToKm(metres));
}

int EvenArrowHeading(long double azimuth) {
  // The cut is toward zero: -3.5 gives -3, whose remainder -1 is not 0, so the result is -2.
  int n = static_cast<int>(std::trunc(azimuth));
  if (n % 2 != 0) n += 1;
  return n;
}

}  // namespace kestrel
