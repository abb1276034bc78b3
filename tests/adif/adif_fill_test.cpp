// Filling and checking a QSO: the location form against hand-worked values, the entity's fields
// against the resolver, the distance and heading against GeographicLib's geodesic, and the
// rule that a field the log has is never touched unless asked.
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "adif/adif_fill.h"
#include "adif/adif_location.h"
#include "adif/adif_reader.h"
#include "adif/adif_tables.h"
#include "adif/adif_writer.h"
#include "dxcc/country_file.h"
#include "geo/geodesic.h"
#include "geo/locator.h"

namespace kestrel {
namespace {

const CallResolver& Resolver() {
  static const CallResolver resolver(LoadCountryFile(std::string(KESTREL_DATA_DIR) + "/cty.dat"));
  return resolver;
}

AdifRecord Record(const std::string& adi) {
  StringSource in(adi + "<EOR>");
  AdifReader reader(in, AdifFormat::Adi);
  AdifHeader header;
  AdifRecord r;
  EXPECT_TRUE(reader.ReadHeader(header));
  EXPECT_TRUE(reader.Next(r)) << adi;
  EXPECT_TRUE(reader.problems().empty()) << adi;
  return r;
}

std::string Field(const AdifRecord& r, const char* name) {
  const std::string* v = r.Get(name);
  return v ? *v : "(none)";
}

// Distance in km and forward azimuth by GeographicLib, independent of the program's geodesic.
struct Path { double km, azimuth; };
Path Geodesic(GeoPoint a, GeoPoint b) {
  double metres = 0, az1 = 0, az2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latNorthDeg, a.lonEastDeg, b.latNorthDeg, b.lonEastDeg, metres, az1, az2);
  return {metres / 1000, az1 < 0 ? az1 + 360 : az1};
}

TEST(AdifLocation, HandWorkedValues) {
  struct Case { double degrees; AdifAxis axis; const char* text; } cases[] = {
      {41.5, AdifAxis::Latitude, "N041 30.000"},
      {-71.25, AdifAxis::Longitude, "W071 15.000"},
      {-33.8688, AdifAxis::Latitude, "S033 52.128"},       // 0.8688 * 60 = 52.128
      {151.2093, AdifAxis::Longitude, "E151 12.558"},      // 0.2093 * 60 = 12.558
      {10.99999167, AdifAxis::Latitude, "N011 00.000"},    // 59.9995' rounds up into the next degree
      {180, AdifAxis::Longitude, "E180 00.000"},
      {-90, AdifAxis::Latitude, "S090 00.000"},
      {0, AdifAxis::Latitude, "N000 00.000"},
      {-0.000001, AdifAxis::Longitude, "E000 00.000"},     // rounds to nothing: no sign
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdifLocation(c.degrees, c.axis), c.text) << c.degrees;
    const std::optional<double> back = ReadAdifLocation(c.text, c.axis);
    ASSERT_TRUE(back) << c.text;
    EXPECT_NEAR(*back, c.degrees, 0.5 / 60000) << c.text;
  }
  struct Bad { const char* text; AdifAxis axis; } bad[] = {
      {"N41 30.000", AdifAxis::Latitude},    // two digits of degrees
      {"N041 30.00", AdifAxis::Latitude},    // two decimals
      {"N041 60.000", AdifAxis::Latitude},   // minutes past 59.999
      {"N091 00.000", AdifAxis::Latitude},   // past the pole
      {"N090 00.001", AdifAxis::Latitude},
      {"E181 00.000", AdifAxis::Longitude},
      {"E010 00.000", AdifAxis::Latitude},   // a longitude's direction
      {"N010 00.000", AdifAxis::Longitude},
      {"41.5", AdifAxis::Latitude},
      {"N041-30.000", AdifAxis::Latitude},
      {"", AdifAxis::Latitude},
  };
  for (const Bad& b : bad) EXPECT_FALSE(ReadAdifLocation(b.text, b.axis)) << b.text;
  EXPECT_EQ(ReadAdifLocation("s033 52.128", AdifAxis::Latitude).value_or(0), -(33 + 52.128 / 60));
}

TEST(AdifFill, MissingFieldsComeFromTheResolverAndTheGeodesic) {
  AdifFillOptions options;
  options.home = GeoPoint{42.3601, -71.0589};  // --from, for QSOs that do not say where they were made
  AdifFiller filler(&Resolver(), options);

  struct Case {
    const char* adi;
    const char* call;      // resolved independently
    const char* dxGrid;    // the contacted station's place: its locator, else its entity's
    const char* homeGrid;  // the logging station's locator, else the home above (or MY_LAT/MY_LON below)
    std::optional<GeoPoint> myPlace;
  } cases[] = {
      {"<CALL:6>DL1ABC <GRIDSQUARE:6>JO62QM", "DL1ABC", "JO62QM", nullptr, {}},
      {"<CALL:6>JA1XYZ <MY_GRIDSQUARE:4>FN42", "JA1XYZ", nullptr, "FN42", {}},
      {"<CALL:9>VK2/G4ABC <MY_LAT:11>S033 52.128 <MY_LON:11>E151 12.558 <GRIDSQUARE:8>QF56od51", "VK2/G4ABC",
       "QF56od51", nullptr, GeoPoint{-(33 + 52.128 / 60), 151 + 12.558 / 60}},
      {"<CALL:8>IT9ABC/P", "IT9ABC/P", nullptr, nullptr, {}},  // a WAE area: Italy's number, Sicily's zones
  };
  for (const Case& c : cases) {
    AdifRecord r = Record(c.adi);
    filler.Fill(r);
    const CallResult e = Resolver().Resolve(c.call);
    ASSERT_TRUE(e.Found()) << c.call;
    EXPECT_EQ(Field(r, "DXCC"), std::to_string(e.dxcc)) << c.adi;
    ASSERT_NE(AdifEntityOf(e.dxcc), nullptr) << c.call;
    EXPECT_EQ(Field(r, "COUNTRY"), AdifEntityOf(e.dxcc)->name) << c.adi;
    EXPECT_EQ(Field(r, "CQZ"), std::to_string(e.cqZone)) << c.adi;
    EXPECT_EQ(Field(r, "ITUZ"), std::to_string(e.ituZone)) << c.adi;
    EXPECT_EQ(Field(r, "CONT"), e.continent) << c.adi;

    const GeoPoint dx = c.dxGrid ? *GridSquareCentre(c.dxGrid) : e.position;
    EXPECT_EQ(Field(r, "LAT"), AdifLocation(dx.latNorthDeg, AdifAxis::Latitude)) << c.adi;
    EXPECT_EQ(Field(r, "LON"), AdifLocation(dx.lonEastDeg, AdifAxis::Longitude)) << c.adi;
    const GeoPoint home = c.myPlace ? *c.myPlace : c.homeGrid ? *GridSquareCentre(c.homeGrid) : *options.home;
    EXPECT_NEAR(std::stod(Field(r, "DISTANCE")), Geodesic(home, dx).km, 0.051) << c.adi;
    EXPECT_EQ(r.Get("ANT_AZ"), nullptr) << "the heading is filled only when asked";
  }
  EXPECT_EQ(Field(Record("<CALL:6>IT9ABC"), "DXCC"), "(none)");  // the fixture itself adds nothing
  // Sicily is a WAE area of Italy: the number is Italy's.
  AdifRecord sicily = Record("<CALL:6>IT9ABC");
  filler.Fill(sicily);
  EXPECT_EQ(Field(sicily, "DXCC"), "248");
  EXPECT_EQ(Field(sicily, "COUNTRY"), "ITALY");
}

TEST(AdifFill, WhatCannotBeKnownIsLeftAloneWithItsReason) {
  AdifFiller filler(&Resolver(), AdifFillOptions{});  // no home at all
  const char* const logs[] = {
      "<CALL:8>K1ABC/MM",             // maritime mobile: DXCC 0, no place
      "<COMMENT:7>no call",           // nothing to go by
      "<CALL:5>Q1ABC",                // no entity has it
      "<CALL:6>DL1ABC",               // known, but no home to measure from
  };
  std::vector<AdifRecord> records;
  for (const char* adi : logs) {
    records.push_back(Record(adi));
    filler.Fill(records.back());
  }
  EXPECT_EQ(Field(records[0], "DXCC"), "0");
  EXPECT_EQ(Field(records[0], "LAT"), "(none)");
  EXPECT_EQ(Field(records[1], "DXCC"), "(none)");
  EXPECT_EQ(Field(records[2], "DXCC"), "(none)");
  EXPECT_EQ(Field(records[3], "DXCC"), "230");
  EXPECT_EQ(Field(records[3], "DISTANCE"), "(none)");
  const auto& skipped = filler.summary().skipped;
  EXPECT_EQ(skipped.count("no CALL"), 1u);
  EXPECT_EQ(skipped.count("CALL not in the country file"), 1u);
  EXPECT_EQ(skipped.at("no home position (MY_LAT and MY_LON, MY_GRIDSQUARE, --from or the preferences)"), 4);
  EXPECT_EQ(filler.summary().records, 4);
  EXPECT_EQ(filler.summary().filled[static_cast<size_t>(AdifFillField::Dxcc)], 2);

  // Without a country file the entity's fields stay as they are; a locator still gives a place.
  AdifFiller blind(nullptr, AdifFillOptions{});
  AdifRecord r = Record("<CALL:6>DL1ABC <GRIDSQUARE:4>JO62");
  blind.Fill(r);
  EXPECT_EQ(Field(r, "DXCC"), "(none)");
  EXPECT_EQ(Field(r, "LAT"), "N052 30.000");
  EXPECT_EQ(blind.summary().skipped.count("no country file"), 1u);
}

TEST(AdifFill, PresentFieldsStayUnlessOverwritten) {
  const std::string adi = "<call:6>DL1ABC <dxcc:3>999 <CQZ:1>5 <GRIDSQUARE:6>JO62QM <LAT:11>N001 00.000 "
                          "<LON:11>E001 00.000 <MY_GRIDSQUARE:4>FN42";
  AdifFillOptions keep;
  keep.fields = {true, false, true, false, false, true, true, true, false};  // DXCC,CQZ,LAT,LON,DISTANCE
  AdifFiller filler(&Resolver(), keep);
  AdifRecord r = Record(adi);
  filler.Fill(r);
  EXPECT_EQ(Field(r, "DXCC"), "999");
  EXPECT_EQ(Field(r, "CQZ"), "5");
  EXPECT_EQ(Field(r, "LAT"), "N001 00.000");
  EXPECT_EQ(Field(r, "COUNTRY"), "(none)") << "not chosen";
  // The distance is measured to the log's own LAT and LON, which it trusts.
  const Path own = Geodesic(*GridSquareCentre("FN42"), {1, 1});
  EXPECT_NEAR(std::stod(Field(r, "DISTANCE")), own.km, 0.051);

  AdifFillOptions overwrite = keep;
  overwrite.overwrite = true;
  AdifFiller writer(&Resolver(), overwrite);
  AdifRecord o = Record(adi);
  writer.Fill(o);
  EXPECT_EQ(Field(o, "DXCC"), "230");
  EXPECT_EQ(Field(o, "CQZ"), "14");
  EXPECT_EQ(Field(o, "LAT"), "N052 31.250");  // JO62QM's centre, no more the log's
  // Fields replaced where they stood, in their own case, the rest as they were; new ones at the end.
  std::string written;
  AppendAdifRecord(written, o, AdifLayout{AdifFormat::Adi, AdifFormat::Adi, "\n"});
  EXPECT_EQ(written.substr(0, written.find("<MY_GRIDSQUARE")),
            "<call:6>DL1ABC <dxcc:3>230 <CQZ:2>14 <GRIDSQUARE:6>JO62QM <LAT:11>N052 31.250 <LON:11>E013 22.500 ");
  EXPECT_NE(written.find("<MY_GRIDSQUARE:4>FN42 <DISTANCE:"), std::string::npos) << written;
  EXPECT_NEAR(std::stod(Field(o, "DISTANCE")), Geodesic(*GridSquareCentre("FN42"), *GridSquareCentre("JO62QM")).km, 0.051);
}

TEST(AdifFill, HeadingOnTheShortOrTheLongPath) {
  const GeoPoint home{42.3601, -71.0589}, tokyo = *GridSquareCentre("PM95vq");
  const Path path = Geodesic(home, tokyo);
  for (bool longPath : {false, true}) {
    AdifFillOptions options;
    options.fields.fill(false);
    options.fields[static_cast<size_t>(AdifFillField::AntAz)] = true;
    options.fields[static_cast<size_t>(AdifFillField::Distance)] = true;
    options.longPath = longPath;
    options.home = home;
    AdifFiller filler(&Resolver(), options);
    AdifRecord r = Record("<CALL:6>JA1XYZ <GRIDSQUARE:6>PM95vq");
    filler.Fill(r);
    const double azimuth = longPath ? std::fmod(path.azimuth + 180, 360) : path.azimuth;
    EXPECT_NEAR(std::stod(Field(r, "ANT_AZ")), azimuth, 0.051) << longPath;
    EXPECT_EQ(Field(r, "ANT_PATH"), longPath ? "L" : "S");
    // The long path is the rest of the great ellipse: the whole way round less the short one,
    // on the ellipsoid some 40,000 km.
    const double km = std::stod(Field(r, "DISTANCE"));
    if (longPath) EXPECT_NEAR(km, 40030 - path.km, 60) << km;
    else EXPECT_NEAR(km, path.km, 0.051);
    EXPECT_EQ(Field(r, "DXCC"), "(none)");
  }
}

TEST(AdifFill, CheckFindsPlantedFaultsAndNothingElse) {
  AdifFillOptions options;
  options.home = *GridSquareCentre("FN42");
  AdifFiller checker(&Resolver(), options);
  const double tokyoKm = Geodesic(*GridSquareCentre("FN42"), *GridSquareCentre("PM95vq")).km;
  char rightKm[32], farKm[32];
  std::snprintf(rightKm, sizeof rightKm, "%.1f", tokyoKm + 2);  // within a 6-character cell's allowance
  std::snprintf(farKm, sizeof farKm, "%.1f", tokyoKm + 40);
  const std::string lines[] = {
      "<CALL:6>DL1ABC <DXCC:3>230 <CQZ:2>14 <ITUZ:2>28",                  // right
      "<CALL:6>DL1ABC <DXCC:3>291 <CQZ:2>14 <ITUZ:2>28",                  // DXCC planted
      "<CALL:6>JA1XYZ <DXCC:3>339 <CQZ:2>25 <ITUZ:2>44",                  // ITUZ planted
      "<CALL:6>W6ABC <CQZ:1>5",                                           // CQZ: K's area 6 is zone 3
      "<CALL:6>JA1XYZ <GRIDSQUARE:6>PM95vq <DISTANCE:" + std::to_string(std::string(rightKm).size()) + ">" + rightKm,
      "<CALL:6>JA1XYZ <GRIDSQUARE:6>PM95vq <DISTANCE:" + std::to_string(std::string(farKm).size()) + ">" + farKm,
      "<CALL:6>JA1XYZ <DISTANCE:5>123.4",  // no place of its own: an entity's middle proves nothing
  };
  for (const std::string& line : lines) checker.Check(Record(line));
  const AdifFillSummary& s = checker.summary();
  EXPECT_EQ(s.records, 7);
  EXPECT_EQ(s.disagreeing, 4);
  EXPECT_EQ(s.disagree, (std::map<std::string, long long>{{"DXCC", 1}, {"ITUZ", 1}, {"CQZ", 1}, {"DISTANCE", 1}}));
  ASSERT_EQ(s.cases.size(), 4u);
  EXPECT_EQ(s.cases[0], "record 1 (DL1ABC): DXCC 291 in the log, 230 by the country file");
  EXPECT_NE(s.cases[3].find("(JA1XYZ): DISTANCE " + std::string(farKm) + " km in the log"), std::string::npos) << s.cases[3];
}

TEST(AdifFill, FieldListsAreReadOrRefused) {
  std::array<bool, kAdifFillFields> fields{};
  std::string why;
  ASSERT_TRUE(ReadAdifFillFields("dxcc,Lat,ANT_PATH", fields, why));
  EXPECT_EQ(fields, (std::array<bool, kAdifFillFields>{true, false, false, false, false, true, false, false, true}));
  ASSERT_TRUE(ReadAdifFillFields("ALL", fields, why));
  EXPECT_EQ(std::count(fields.begin(), fields.end(), true), static_cast<long>(kAdifFillFields));
  for (const char* bad : {"", "DXCC,", "GRIDSQUARE", "DXCC,,CQZ"}) {
    fields.fill(true);
    EXPECT_FALSE(ReadAdifFillFields(bad, fields, why)) << bad;
    EXPECT_NE(why.find("is none of the fields"), std::string::npos) << why;
    EXPECT_EQ(std::count(fields.begin(), fields.end(), true), static_cast<long>(kAdifFillFields)) << "left as it was";
  }
}

}  // namespace
}  // namespace kestrel
