/*
 * Fills and checks the entity, zone, position, distance and heading fields of ADIF records from a
 * call resolver and a geodesic. Learn gathers what a record tells into a Known: the entity from
 * CALL; the contacted station from LAT and LON, then GRIDSQUARE, then the entity; and the home
 * from the MY_ fields, then the options. Fill and Check both start from it and share summary_.
 * Fill writes only the chosen fields, and only missing ones unless overwriting, counting each
 * write and passing reasons to Skip. Check compares logged DXCC, CQZ, ITUZ and DISTANCE with
 * computed values and records each mismatch through Disagree.
 */
#include "adif/adif_fill.h"

#include <cmath>
#include <cstdio>

#include "adif/adif_location.h"
#include "adif/adif_tables.h"
#include "core/numbers.h"
#include "geo/geodesic.h"
#include "geo/locator.h"

namespace kestrel {
namespace {

// Indexed by the AdifFillField value, both here and in ReadAdifFillFields, so the order must
// follow that enum.
constexpr const char* kNames[kAdifFillFields] = {"DXCC", "COUNTRY", "CQZ", "ITUZ", "CONT",
                                                 "LAT",  "LON",     "DISTANCE", "ANT_AZ"};
constexpr double kKmPerDegree = 111.32;

std::string Decimal1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Half the diagonal of a locator's cell in km: how far its centre may lie from the station.
double HalfDiagonalKm(std::string_view grid, double lat) {
  // Cell sizes in degrees: field, square, subsquare and extended square; a grid shorter than four
  // characters counts as a field. For "FN42" at 42°N: x = 2·cos42·111.32/2 ≈ 82.7, y ≈ 55.7,
  // giving about 99.7 km.
  double w = 20, h = 10;
  if (grid.size() >= 4) w = 2, h = 1;
  if (grid.size() >= 6) w = 5.0 / 60, h = 2.5 / 60;
  if (grid.size() >= 8) w = 0.5 / 60, h = 0.25 / 60;
  const double x = w * std::cos(lat * M_PI / 180) * kKmPerDegree / 2, y = h * kKmPerDegree / 2;
  return std::sqrt(x * x + y * y);
}

// Returns nullopt when the field is missing or not a number, so callers skip the comparison
// instead of reading 0.
std::optional<long double> LogNumber(const AdifRecord& r, const char* name) {
  const std::string* v = r.Get(name);
  long double n = 0;
  if (!v || !TryStrToFloat(*v, n)) return std::nullopt;
  return n;
}

}  // namespace

const char* AdifFillName(AdifFillField f) { return kNames[static_cast<size_t>(f)]; }

// Takes comma-separated names; a repeated name is harmless. Because the loop also runs at from ==
// size, empty text or a trailing comma yields an empty name, which is rejected. fields is written
// only on success.
bool ReadAdifFillFields(std::string_view text, std::array<bool, kAdifFillFields>& fields, std::string& why) {
  std::array<bool, kAdifFillFields> chosen{};
  size_t from = 0;
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string name = UpperName(text.substr(from, comma - from));
    bool known = false;
    for (size_t i = 0; i < kAdifFillFields; ++i)
      if (name == kNames[i] || name == "ALL" || (name == "ANT_PATH" && i == static_cast<size_t>(AdifFillField::AntAz))) {
        chosen[i] = true;
        known = true;
      }
    if (!known) {
      why = "\"" + name.substr(0, 30) + "\" is none of the fields that can be filled: DXCC, COUNTRY, CQZ, ITUZ, CONT, "
            "LAT, LON, DISTANCE, ANT_AZ (with ANT_PATH), or ALL";
      return false;
    }
    from = comma + 1;
  }
  fields = chosen;
  return true;
}

// The tolerances are in km and stay 0 for positions read from LAT/LON. dxByEntity marks a position
// taken from the entity's place, which Check will not compare distances against.
struct AdifFiller::Known {
  std::optional<CallResult> entity;
  bool noEntity = false;  // maritime or aeronautical mobile
  std::string entityWhy;
  std::optional<GeoPoint> dx;
  double dxTolerance = 0;  // km
  bool dxByEntity = false;
  std::optional<GeoPoint> home;
  double homeTolerance = 0;
};

AdifFiller::AdifFiller(const CallResolver* resolver, AdifFillOptions options)
    : resolver_(resolver), options_(std::move(options)) {}

// With fromLog false, the record's own LAT and LON are ignored, so an overwriting Fill works the
// position out again from the locator or the entity.
AdifFiller::Known AdifFiller::Learn(const AdifRecord& r, bool fromLog) const {
  Known k;
  const std::string* call = r.Get("CALL");
  if (!call || call->empty()) {
    k.entityWhy = "no CALL";
  } else if (!resolver_) {
    k.entityWhy = "no country file";
  } else {
    CallResult found = resolver_->Resolve(*call);
    if (found.Found()) k.entity = std::move(found);
    else if (found.status == CallStatus::NoEntity) k.noEntity = true;
    else k.entityWhy = found.status == CallStatus::BadCall ? "CALL is no call sign" : "CALL not in the country file";
  }
  // Where the contacted station is: the log's own LAT and LON, else the centre of its locator,
  // else its entity's place.
  if (fromLog) k.dx = AdifRecordPosition(r, "LAT", "LON");
  if (!k.dx) {
    if (const std::string* grid = r.Get("GRIDSQUARE"); grid && !grid->empty()) {
      // If the locator does not parse, dx stays empty and the entity's place is used next.
      if ((k.dx = GridSquareCentre(*grid))) k.dxTolerance = HalfDiagonalKm(*grid, k.dx->latNorthDeg);
    }
  }
  if (!k.dx && k.entity) {
    k.dx = k.entity->position;
    k.dxByEntity = true;
  }
  // Where the logging station is: the QSO's MY_LAT and MY_LON, else MY_GRIDSQUARE, else home.
  k.home = AdifRecordPosition(r, "MY_LAT", "MY_LON");
  if (!k.home) {
    if (const std::string* grid = r.Get("MY_GRIDSQUARE"); grid && !grid->empty())
      if ((k.home = GridSquareCentre(*grid))) k.homeTolerance = HalfDiagonalKm(*grid, k.home->latNorthDeg);
  }
  // options_.home may itself be empty, which leaves the home unknown.
  if (!k.home) k.home = options_.home;
  return k;
}

void AdifFiller::Fill(AdifRecord& r) {
  ++summary_.records;
  // Overwriting ignores the logged LAT and LON, so the rewritten LAT, LON and DISTANCE all come
  // from the same source.
  const Known k = Learn(r, !options_.overwrite);
  auto wanted = [&](AdifFillField f) {
    return options_.fields[static_cast<size_t>(f)] && (options_.overwrite || !r.Get(AdifFillName(f)));
  };
  auto set = [&](AdifFillField f, std::string value) {
    r.Set(AdifFillName(f), std::move(value));
    ++summary_.filled[static_cast<size_t>(f)];
  };
  // Used only to decide whether a missing entity is worth reporting to Skip.
  const bool entityWanted = wanted(AdifFillField::Dxcc) || wanted(AdifFillField::Country) ||
                            wanted(AdifFillField::Cqz) || wanted(AdifFillField::Ituz) || wanted(AdifFillField::Cont);
  if (k.entity) {
    const CallResult& e = *k.entity;
    if (wanted(AdifFillField::Dxcc) && e.dxcc > 0) set(AdifFillField::Dxcc, std::to_string(e.dxcc));
    if (wanted(AdifFillField::Country)) {
      // The ADIF table's name is used only for a positive known DXCC; otherwise the resolver's own
      // name is used.
      const AdifEntity* named = AdifEntityOf(e.dxcc);
      set(AdifFillField::Country, named && e.dxcc > 0 ? named->name : std::string(e.entityName));
    }
    if (wanted(AdifFillField::Cqz)) set(AdifFillField::Cqz, std::to_string(e.cqZone));
    if (wanted(AdifFillField::Ituz)) set(AdifFillField::Ituz, std::to_string(e.ituZone));
    if (wanted(AdifFillField::Cont)) set(AdifFillField::Cont, e.continent);
  } else if (k.noEntity) {
    // Only DXCC is filled here; the zone and continent fields stay untouched.
    if (wanted(AdifFillField::Dxcc)) set(AdifFillField::Dxcc, "0");  // ADIF's "no DXCC entity"
  } else if (entityWanted) {
    Skip(k.entityWhy);
  }
  const bool placeWanted = wanted(AdifFillField::Lat) || wanted(AdifFillField::Lon);
  if (k.dx) {
    if (wanted(AdifFillField::Lat)) set(AdifFillField::Lat, AdifLocation(k.dx->latNorthDeg, AdifAxis::Latitude));
    if (wanted(AdifFillField::Lon)) set(AdifFillField::Lon, AdifLocation(k.dx->lonEastDeg, AdifAxis::Longitude));
  } else if (placeWanted) {
    Skip("no position: no GRIDSQUARE and " + (k.entityWhy.empty() ? std::string("no entity") : k.entityWhy));
  }
  const bool pathWanted = wanted(AdifFillField::Distance) || wanted(AdifFillField::AntAz);
  if (!pathWanted) return;
  // Distance and heading both need both ends, so neither is filled when either end is missing.
  if (!k.dx || !k.home) {
    Skip(!k.home ? "no home position (MY_LAT and MY_LON, MY_GRIDSQUARE, --from or the preferences)"
                 : "no position of the contacted station");
    return;
  }
  BearingResult b;
  if (!CalculateBearing(*k.home, *k.dx, b)) {
    Skip("no geodesic between the two positions");
    return;
  }
  if (wanted(AdifFillField::Distance)) {
    // A failed long-path distance leaves DISTANCE unset, but ANT_AZ is still filled below.
    std::optional<double> metres = options_.longPath ? LongPathDistance(*k.home, *k.dx) : static_cast<double>(b.Distance);
    if (metres) set(AdifFillField::Distance, Decimal1(*metres / 1000));
  }
  if (wanted(AdifFillField::AntAz)) {
    set(AdifFillField::AntAz, FormatHeading(options_.longPath ? LongPathOf(b.Azimuth) : b.Azimuth));
    // ANT_PATH is set whenever ANT_AZ is, even over an existing value, and is not counted in the
    // summary.
    r.Set("ANT_PATH", options_.longPath ? "L" : "S");
  }
}

// any ensures a record with several mismatches counts once in disagreeing. Only the first
// kCasesKept cases keep their text.
void AdifFiller::Disagree(const AdifRecord& r, const std::string& field, const std::string& words, bool& any) {
  ++summary_.disagree[field];
  if (!any) ++summary_.disagreeing;
  any = true;
  if (summary_.cases.size() < kCasesKept) {
    const std::string* call = r.Get("CALL");
    summary_.cases.push_back("record " + std::to_string(r.number) + (call ? " (" + *call + ")" : std::string()) + ": " +
                             words);
  }
}

void AdifFiller::Check(const AdifRecord& r) {
  ++summary_.records;
  const Known k = Learn(r, true);
  bool any = false;
  if (k.entity) {
    const CallResult& e = *k.entity;
    struct Number { const char* field; int known; } numbers[] = {{"DXCC", e.dxcc}, {"CQZ", e.cqZone}, {"ITUZ", e.ituZone}};
    for (const Number& n : numbers) {
      const std::optional<long double> logged = LogNumber(r, n.field);
      // A known value of 0 or less means the country file gives no number, so nothing is compared.
      if (!logged || n.known <= 0 || *logged == n.known) continue;
      Disagree(r, n.field,
               std::string(n.field) + " " + ShortestDecimal(*logged) + " in the log, " + std::to_string(n.known) +
                   " by the country file",
               any);
    }
  }
  // The distance against the log's own positions (not an entity's middle): off by more than
  // the locators' cells allow, and a kilometre.
  const std::optional<long double> logged = LogNumber(r, "DISTANCE");
  // Distances from an entity's place are too rough to judge, so only log or locator positions are
  // checked.
  if (logged && k.dx && !k.dxByEntity && k.home) {
    BearingResult b;
    std::optional<double> metres;
    const std::string* path = r.Get("ANT_PATH");
    if (path && UpperName(*path) == "L") metres = LongPathDistance(*k.home, *k.dx);
    else if (CalculateBearing(*k.home, *k.dx, b)) metres = static_cast<double>(b.Distance);
    if (metres) {
      // The tolerance is 1 km plus both cells' half-diagonals; with two four-character locators
      // near 42°N it comes to roughly 200 km, and with both ends from LAT/LON it is 1 km.
      const double km = *metres / 1000, tolerance = 1 + k.dxTolerance + k.homeTolerance;
      if (std::fabs(static_cast<double>(*logged) - km) > tolerance)
        Disagree(r, "DISTANCE",
                 "DISTANCE " + ShortestDecimal(*logged) + " km in the log, " + Decimal1(km) + " km from its " +
                     (r.Get("LAT") ? "LAT and LON" : "locator") + " (within " + Decimal1(tolerance) + " km allowed)",
                 any);
    }
  }
}

}  // namespace kestrel
