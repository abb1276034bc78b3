// Civil dates (the proleptic Gregorian calendar) and day counts from 1970-01-01, both ways, by
// Howard Hinnant's days-from-civil algorithms; exact for every date an int year can hold.
#pragma once

namespace kestrel {

struct CivilDate {
  int year, month, day;
};

// Days from 1970-01-01 to the date (negative before it).
inline long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return static_cast<long>(era) * 146097 + (yoe * 365 + yoe / 4 - yoe / 100 + doy) - 719468;
}

// The date that many days from 1970-01-01.
inline CivilDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

}  // namespace kestrel
