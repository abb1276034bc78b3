/*
 * Finds, sets and clears a record's fields by name in any case. Each lookup upper-cases the name
 * it is given and scans the pieces in order, so the first Field of that name wins and Text pieces
 * are never matched or changed.
 */
#include "adif/adif_record.h"

#include <algorithm>

namespace kestrel {

std::string UpperName(std::string_view name) {
  std::string u(name);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

const std::string* AdifRecord::Get(std::string_view name) const {
  const std::string upper = UpperName(name);
  for (const AdifPiece& p : pieces)
    if (p.kind == AdifPiece::Kind::Field && p.name == upper) return &p.value;
  return nullptr;
}

void AdifRecord::Set(std::string_view name, std::string value) {
  const std::string upper = UpperName(name);
  for (AdifPiece& p : pieces)
    if (p.kind == AdifPiece::Kind::Field && p.name == upper) {
      p.value = std::move(value);
      p.edited = true;
      return;
    }
  // When no field has that name, a new piece with no raw bytes goes after every other piece; the
  // writer treats such trailing pieces as added fields.
  AdifPiece p;
  p.kind = AdifPiece::Kind::Field;
  p.name = upper;
  p.value = std::move(value);
  p.edited = true;
  pieces.push_back(std::move(p));
}

bool AdifRecord::Edited() const {
  return std::any_of(pieces.begin(), pieces.end(), [](const AdifPiece& p) { return p.edited; });
}

void AdifRecord::Clear() {
  number = 0;
  pieces.clear();
  end.clear();
}

}  // namespace kestrel
