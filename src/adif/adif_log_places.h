// The QSOs of a log that can be put on a map: where each contacted station was (its LAT and
// LON, else the centre of its GRIDSQUARE), the band (BAND, else FREQ), the call and the date.
// QSOs without a position are counted and left out; the log is read record by record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/geo_point.h"

namespace kestrel {

struct LoggedQso {
  GeoPoint place;
  int band = -1;       // index into kAdifBands, -1 when the QSO gives none
  std::string call;    // as logged (at most 20 characters kept)
  std::string date;    // "2024-01-01" from QSO_DATE, empty when it has none
};

struct LogPlaces {
  std::vector<LoggedQso> qsos;  // those with a position, in the log's order
  long long records = 0;        // every record read
  std::vector<std::string> problems;  // the log's faults as the reader says them (the first ones)
  long long problemCount = 0;
  std::string error;            // the log could not be read at all (cannot open, not ADIF)
};

// Reads the log at `path` (".adx" for the XML form, else ADI).
LogPlaces ReadLogPlaces(const std::string& path);
// The same from bytes already in memory.
LogPlaces ReadLogPlacesFrom(const std::string& bytes, bool adx);

// "3 of 4 QSOs on the map" and the faults, in a line: what the map says of the log.
std::string LogPlacesSummary(const LogPlaces& log);

}  // namespace kestrel
