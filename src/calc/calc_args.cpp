#include "calc/calc_args.h"

#include "calc/calc_text.h"

namespace kestrel {
namespace {

bool LooksLikeNumber(const std::string& a) {
  return a.size() >= 2 && a[0] == '-' && (IsDigit(a[1]) || a[1] == '.');
}

}  // namespace

std::optional<CalcFailure> ParseCalcArgs(const std::vector<std::string>& raw, CalcArgs& args) {
  bool optionsEnded = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    const std::string a = Utf8ToLatin1(raw[i]);
    const bool isOption = !optionsEnded && a.size() >= 2 && a[0] == '-' && !LooksLikeNumber(a);
    if (!isOption) {
      if (args.command.empty()) {
        args.command = a;
        args.rawCommand = raw[i];
      } else {
        args.positional.push_back(a);
        args.rawPositional.push_back(raw[i]);
      }
      continue;
    }
    if (a == "--") {  // what follows is arguments only, even when it begins with "-"
      optionsEnded = true;
      continue;
    }
    if (a == "--json") {
      args.json = true;
    } else if (a == "--help" || a == "-h") {
      args.help = true;
    } else if (a == "--batch") {
      args.batch = true;
    } else if (a == "--military") {
      args.military = true;
    } else if (a == "--chars" || a.rfind("--chars=", 0) == 0) {
      std::string value;
      if (a == "--chars") {
        if (i + 1 >= raw.size()) return CalcFailure{"--chars needs a value: 4, 6 or 8"};
        value = raw[++i];
      } else {
        value = a.substr(8);
      }
      if (value != "4" && value != "6" && value != "8")
        return CalcFailure{"--chars must be 4, 6 or 8, not \"" + Shown(value) + "\""};
      args.chars = value[0] - '0';
      args.charsGiven = true;
    } else {
      return CalcFailure{"unknown option " + Shown(raw[i]) + " (see kestrel-calc --help)"};
    }
  }
  return std::nullopt;
}

std::optional<CalcFailure> CheckCalcOptions(const CalcArgs& a, unsigned allowed) {
  struct Given { bool given; unsigned option; const char* name; };
  const Given options[] = {{a.batch, kOptionBatch, "--batch"},
                           {a.military, kOptionMilitary, "--military"},
                           {a.charsGiven, kOptionChars, "--chars"}};
  for (const Given& o : options)
    if (o.given && !(allowed & o.option))
      return CalcFailure{a.command + ": " + o.name + " does not apply (see kestrel-calc " +
                         a.command + " --help)"};
  return std::nullopt;
}

std::optional<CalcFailure> NeedArguments(const CalcArgs& a, size_t count, const char* names) {
  if (a.positional.size() == count) return std::nullopt;
  return CalcFailure{a.command + ": needs " + names + ", got " + std::to_string(a.positional.size()) +
                     " argument" + (a.positional.size() == 1 ? "" : "s") + " (see kestrel-calc " +
                     a.command + " --help)"};
}

std::optional<CalcFailure> ReadPosition(const CalcArgs& a, size_t index, const char* name,
                                        CalcPosition& pos) {
  std::string why;
  if (ParseCalcPosition(a.rawPositional[index], pos, why)) return std::nullopt;
  return CalcFailure{a.command + ": " + name + " \"" + Shown(a.rawPositional[index]) + "\": " + why};
}

}  // namespace kestrel
