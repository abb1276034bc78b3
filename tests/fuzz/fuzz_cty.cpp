// The country file and the call resolver: any bytes read as a country file, and as a call
// against a small file of every kind of entry.
#include <cstdint>
#include <string>

#include "dxcc/call_resolver.h"
#include "dxcc/country_file.h"

namespace {

const kestrel::CallResolver& Small() {
  static const kestrel::CallResolver resolver(kestrel::ParseCountryFileText(
      "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
      "    VE,VA,VE7(3)[2],=VE7XYZ<49.25/123.10>{OC}~8.0~,=VE3XX/P(2),=VER20240101;\n"
      "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
      "    I,IT;\n"
      "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
      "    IT9,=IT9ABC;\n"
      "Anguilla:                 08:  11:  NA:   18.23:    63.00:     4.0:  VP2E:\n"
      "    VP2E;\n"
      "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
      "    K,W,N,AA,W0(4)[7];\n",
      "small.dat"));
  return resolver;
}

void Check(const kestrel::CallResult& r) {
  using kestrel::CallStatus;
  if (r.Found()) {
    if (!r.entity || r.lookedUp.empty() || r.lookedUp.size() > kestrel::kMaxCallLength ||
        r.matched.empty() || !r.message.empty())
      __builtin_trap();
  } else if (r.entity || r.message.empty()) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const kestrel::CountryFile file = kestrel::ParseCountryFileText(text, "fuzz.dat");
  for (const kestrel::CtyAlias& a : file.aliases)
    if (a.entity < 0 || static_cast<size_t>(a.entity) >= file.entities.size() || a.text.empty())
      __builtin_trap();
  for (const std::string& p : file.problems)
    if (p.rfind("fuzz.dat, line ", 0) != 0) __builtin_trap();
  if (!file.version.empty() && file.version.size() != 8) __builtin_trap();

  // The bytes as a call against the small file; upper or lower case gives the same answer.
  const kestrel::CallResult r = Small().Resolve(text);
  Check(r);
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const kestrel::CallResult l = Small().Resolve(lower);
  if (l.status != r.status || l.entity != r.entity || l.lookedUp != r.lookedUp) __builtin_trap();

  // The parsed file's own entries as calls against it.
  if (!file.entities.empty()) {
    const kestrel::CallResolver own(file);
    for (size_t i = 0; i < file.aliases.size() && i < 16; ++i)
      Check(own.Resolve(file.aliases[i].text));
    Check(own.Resolve(text));
  }
  return 0;
}
