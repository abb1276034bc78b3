// Texts in tests are written in UTF-8 with "°" standing for the Latin-1 degree byte 0xB0 that
// the program's texts hold.
#pragma once
#include <string>

namespace kestrel::testing {

inline std::string D(std::string s) {
  for (size_t i; (i = s.find("\xC2\xB0")) != std::string::npos;) s.replace(i, 2, "\xB0");
  return s;
}

}  // namespace kestrel::testing
