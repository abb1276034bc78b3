/*
 * Picks entries out of the place list by their three-character key, and rewrites DXCC entries into
 * a country-first form. CountryFirstList chains the two over the "DX~" entries and drops any entry
 * that has no such form.
 */
#include "places/place_list.h"

namespace kestrel {

std::vector<std::string> EntriesForKey(const std::vector<std::string>& placeList,
                                       const std::string& key) {
  std::vector<std::string> out;
  if (key.size() != 3) return out;
  for (const auto& line : placeList)
    if (line.compare(0, 3, key) == 0 && line.size() >= 3) out.push_back(line.substr(3, 100));
  return out;
}

bool CountryFirstForm(const std::string& entry, std::string& out) {
  size_t p = entry.find("  ");
  size_t q = entry.find('(');
  // For example, "K  United States (x)" gives p 1 and q 17, and so "United States K  (x)". A
  // leading double blank (p 0) is refused, and so is a "(" that comes before the name.
  if (p == std::string::npos || p == 0 || q == std::string::npos || q < p + 2) return false;
  std::string country = entry.substr(p + 2, q - p - 2);  // with whatever lies before the "("
  std::string prefix = entry.substr(0, p + 2);          // the prefix and its two blanks
  out = country + prefix + entry.substr(q, 100);
  return true;
}

std::vector<std::string> CountryFirstList(const std::vector<std::string>& placeList) {
  std::vector<std::string> out;
  for (const std::string& entry : EntriesForKey(placeList, kDxccKey)) {
    std::string form;
    if (CountryFirstForm(entry, form)) out.push_back(form);
  }
  return out;
}

}  // namespace kestrel
