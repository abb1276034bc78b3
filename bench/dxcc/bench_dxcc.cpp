// Call sign to DXCC entity: the CallResolver (open-addressing hash tables of prefixes and of
// exact calls, and the rules of portable forms) against a straightforward lookup in two std::maps, on the same 1,000,000
// calls made from the shipped country file's prefixes with random call areas and suffixes.
// Both report calls per second ("items_per_second").

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dxcc/call_resolver.h"

namespace {

constexpr size_t kCalls = 1000000;

const kestrel::CountryFile& File() {
  static const kestrel::CountryFile file =
      kestrel::LoadCountryFile(std::string(KESTREL_DATA_DIR) + "/cty.dat");
  return file;
}

// Calls such as "UA9" + "QX" or "DL" + "7" + "QX": a prefix of the file, a call-area digit
// unless the prefix holds one after its first character, and one to three letters, where that has the shape of a call.
// Half have their suffix in lower case.
const std::vector<std::string>& Calls() {
  static const std::vector<std::string> calls = [] {
    const kestrel::CountryFile& f = File();
    std::vector<const std::string*> prefixes;
    for (const kestrel::CtyAlias& a : f.aliases)
      if (!a.exact) prefixes.push_back(&a.text);
    std::mt19937 gen(20260530u);
    std::vector<std::string> v;
    v.reserve(kCalls);
    while (v.size() < kCalls) {
      std::string call = *prefixes[gen() % prefixes.size()];
      if (call.find_first_of("0123456789", 1) == std::string::npos)
        call += static_cast<char>('0' + gen() % 10);
      std::string upper = call;
      for (unsigned n = 1 + gen() % 3; n > 0; --n) {
        const unsigned letter = gen() % 26;
        upper += static_cast<char>('A' + letter);
        call += static_cast<char>((v.size() % 2 ? 'A' : 'a') + letter);
      }
      if (kestrel::HasCallShape(upper)) v.push_back(std::move(call));  // "6" + "QS" is none
    }
    return v;
  }();
  return calls;
}

// The peer: upper-case copy, exact call by std::map::find, then every shorter start of the
// call in a std::map of prefixes, longest first (KG4 only for Guantanamo's two-letter
// suffixes). Same data, first entity keeps a duplicate.
class MapPeer {
 public:
  explicit MapPeer(const kestrel::CountryFile& f) {
    for (const kestrel::CtyAlias& a : f.aliases)
      (a.exact ? exact_ : prefixes_).emplace(a.text, a.entity);
  }
  int Entity(const std::string& input) const {
    std::string call = input;
    for (char& c : call)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (auto e = exact_.find(call); e != exact_.end()) return e->second;
    const bool usKg4 = call.rfind("KG4", 0) == 0 &&
                       !(call.size() == 5 && std::isalpha(call[3]) && std::isalpha(call[4]));
    for (size_t n = usKg4 ? 2 : call.size(); n > 0; --n)
      if (auto p = prefixes_.find(call.substr(0, n)); p != prefixes_.end()) return p->second;
    return -1;
  }

 private:
  std::map<std::string, int> exact_, prefixes_;
};

const MapPeer& Peer() {
  static const MapPeer peer(File());
  return peer;
}

const kestrel::CallResolver& Resolver() {
  static const kestrel::CallResolver resolver(File());
  return resolver;
}

// Both must name the same DXCC entity for every call, or the timing compares nothing.
bool SameAnswers() {
  static const bool same = [] {
    const kestrel::CountryFile& f = Resolver().File();
    for (const std::string& call : Calls()) {
      const kestrel::CallResult r = Resolver().Resolve(call);
      const int peer = Peer().Entity(call);
      if ((peer >= 0 ? f.entities[peer].dxccNumber : -1) != (r.Found() ? r.dxcc : -1)) return false;
    }
    return true;
  }();
  return same;
}

void BM_CallResolver(benchmark::State& state) {
  if (!SameAnswers()) {
    state.SkipWithError("the resolver and the map peer disagree");
    return;
  }
  const std::vector<std::string>& calls = Calls();
  const kestrel::CallResolver& resolver = Resolver();
  int64_t found = 0;
  for (auto _ : state) {
    for (const std::string& call : calls) {
      const kestrel::CallResult r = resolver.Resolve(call);
      found += r.Found();
      benchmark::DoNotOptimize(r.cqZone);
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls.size()));
}
BENCHMARK(BM_CallResolver)->Unit(benchmark::kMillisecond);

void BM_MapPeer(benchmark::State& state) {
  if (!SameAnswers()) {
    state.SkipWithError("the resolver and the map peer disagree");
    return;
  }
  const std::vector<std::string>& calls = Calls();
  const MapPeer& peer = Peer();
  int64_t found = 0;
  for (auto _ : state) {
    for (const std::string& call : calls) found += peer.Entity(call) >= 0;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls.size()));
}
BENCHMARK(BM_MapPeer)->Unit(benchmark::kMillisecond);

// What the program pays once at start: reading the shipped file and building the index.
void BM_LoadAndIndex(benchmark::State& state) {
  const std::string path = std::string(KESTREL_DATA_DIR) + "/cty.dat";
  for (auto _ : state) {
    kestrel::CallResolver resolver(kestrel::LoadCountryFile(path));
    benchmark::DoNotOptimize(resolver.File().entities.data());
  }
}
BENCHMARK(BM_LoadAndIndex)->Unit(benchmark::kMillisecond);

}  // namespace
