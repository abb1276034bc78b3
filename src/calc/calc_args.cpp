#include "calc/calc_args.h"

#include "calc/calc_text.h"

namespace kestrel {
namespace {

bool LooksLikeNumber(const std::string& a) {
  return a.size() >= 2 && a[0] == '-' && (IsDigit(a[1]) || a[1] == '.');
}

// The name of an option that takes a value, when `arg` is one ("--chars", "--chars=6").
const char* ValueOption(const std::string& arg) {
  for (const char* name : {"--chars", "--from", "--cty", "--rotator", "--offset", "--home", "--target", "--size",
                           "--time", "--out"}) {
    const std::string n = name;
    if (arg == n || arg.rfind(n + "=", 0) == 0) return name;
  }
  return nullptr;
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
    } else if (a == "--long-path") {
      args.longPath = true;
    } else if (a == "--no-wait") {
      args.noWait = true;
    } else if (a == "--no-night") {
      args.noNight = true;
    } else if (const char* name = ValueOption(raw[i])) {
      // "--name VALUE" or "--name=VALUE", the value as given.
      std::string value;
      const size_t eq = raw[i].find('=');
      if (eq != std::string::npos) {
        value = raw[i].substr(eq + 1);
      } else if (i + 1 < raw.size()) {
        value = raw[++i];
      } else {
        return CalcFailure{std::string(name) + " needs a value (see kestrel-calc --help)"};
      }
      if (std::string(name) == "--chars") {
        if (value != "4" && value != "6" && value != "8")
          return CalcFailure{"--chars must be 4, 6 or 8, not \"" + Shown(value) + "\""};
        args.chars = value[0] - '0';
        args.charsGiven = true;
      } else if (std::string(name) == "--from") {
        args.from = value;
      } else if (std::string(name) == "--rotator") {
        args.rotator = value;
      } else if (std::string(name) == "--offset") {
        args.offset = value;
      } else if (std::string(name) == "--home") {
        args.home = value;
      } else if (std::string(name) == "--target") {
        args.target = value;
      } else if (std::string(name) == "--size") {
        args.size = value;
      } else if (std::string(name) == "--time") {
        args.time = value;
      } else if (std::string(name) == "--out") {
        args.out = value;
      } else {
        args.cty = value;
      }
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
                           {a.charsGiven, kOptionChars, "--chars"},
                           {a.from.has_value(), kOptionFrom, "--from"},
                           {a.cty.has_value(), kOptionCty, "--cty"},
                           {a.longPath, kOptionLongPath, "--long-path"},
                           {a.rotator.has_value(), kOptionRotator, "--rotator"},
                           {a.offset.has_value(), kOptionOffset, "--offset"},
                           {a.noWait, kOptionNoWait, "--no-wait"},
                           {a.home.has_value(), kOptionAzmap, "--home"},
                           {a.target.has_value(), kOptionAzmap, "--target"},
                           {a.size.has_value(), kOptionAzmap, "--size"},
                           {a.time.has_value(), kOptionAzmap, "--time"},
                           {a.out.has_value(), kOptionAzmap, "--out"},
                           {a.noNight, kOptionAzmap, "--no-night"}};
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
