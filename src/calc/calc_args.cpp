/*
 * Turns kestrel-calc's raw arguments into CalcArgs and checks them against what each command
 * takes. ParseCalcArgs walks the arguments once. The first non-option is the command and the rest
 * are positional. Options are looked up in two tables of member pointers, kSwitches for flags and
 * kValueOptions for values, with --chars validated on the spot. CheckCalcOptions runs over the
 * same tables afterwards to refuse options whose CalcOption bit the command lacks, so an option
 * needs one table entry and one field. The remaining helpers are what commands call once the
 * arguments pass.
 */
#include "calc/calc_args.h"

#include <algorithm>
#include <iterator>

#include "calc/calc_text.h"
#include "core/text_file.h"
#include "dxcc/call_book.h"

namespace kestrel {
namespace {

bool LooksLikeNumber(const std::string& a) {
  // "-12.5" and "-.5" are negative numbers and so count as arguments. "-h" and "-" are not
  // numbers.
  return a.size() >= 2 && a[0] == '-' && (IsDigit(a[1]) || a[1] == '.');
}

// The switches: the flag each sets, and the CalcOption bit that lets a command take it (0: every
// command takes it).
struct SwitchOption {
  const char* name;
  // The CalcArgs member set to true when the switch appears.
  bool CalcArgs::*flag;
  unsigned option;
};
// A zero bit lets every command take the switch. --no-night uses the azmap bit.
constexpr SwitchOption kSwitches[] = {
    {"--json", &CalcArgs::json, 0},          {"--help", &CalcArgs::help, 0},
    {"-h", &CalcArgs::help, 0},              {"--batch", &CalcArgs::batch, kOptionBatch},
    {"--military", &CalcArgs::military, kOptionMilitary}, {"--long-path", &CalcArgs::longPath, kOptionLongPath},
    {"--no-wait", &CalcArgs::noWait, kOptionNoWait},      {"--no-night", &CalcArgs::noNight, kOptionAzmap},
    {"--turn", &CalcArgs::turn, kOptionFollow},         {"--overwrite", &CalcArgs::overwrite, kOptionAdif},
    {"--check", &CalcArgs::check, kOptionAdif},       {"--quiet-days", &CalcArgs::quietDays, kOptionGreyline},
};

// The options that take a value ("--name VALUE" or "--name=VALUE"), kept as given; --chars,
// which is read at once, is apart.
struct ValueOption {
  const char* name;
  std::optional<std::string> CalcArgs::*value;
  unsigned option;
};
// --home carries both the azmap and greyline bits, so either command accepts it.
constexpr ValueOption kValueOptions[] = {
    {"--from", &CalcArgs::from, kOptionFrom},       {"--cty", &CalcArgs::cty, kOptionCty},
    {"--rotator", &CalcArgs::rotator, kOptionRotator}, {"--offset", &CalcArgs::offset, kOptionOffset},
    {"--home", &CalcArgs::home, kOptionAzmap | kOptionGreyline},      {"--target", &CalcArgs::target, kOptionAzmap},
    {"--size", &CalcArgs::size, kOptionAzmap},      {"--time", &CalcArgs::time, kOptionAzmap},
    {"--log", &CalcArgs::log, kOptionAzmap},
    {"--dx", &CalcArgs::dx, kOptionGreyline},      {"--call", &CalcArgs::call, kOptionGreyline},
    {"--days", &CalcArgs::days, kOptionGreyline},  {"--below", &CalcArgs::below, kOptionGreyline},
    {"--above", &CalcArgs::above, kOptionGreyline},
    {"--out", &CalcArgs::out, kOptionOut},          {"--fill", &CalcArgs::fill, kOptionAdif},
    {"--wsjtx", &CalcArgs::wsjtx, kOptionFollow},   {"--logger", &CalcArgs::logger, kOptionFollow},
    {"--rotor-port", &CalcArgs::rotorPort, kOptionFollow}, {"--rotor-reply", &CalcArgs::rotorReply, kOptionFollow},
    {"--dead-band", &CalcArgs::deadBand, kOptionFollow}, {"--client", &CalcArgs::client, kOptionFollow},
};
// --chars is kept apart because its value is checked at once and stored as an int.
constexpr const char* kChars = "--chars";

// Whether `arg` is the option `name` with its value to follow or after "=".
bool NamesValueOption(const std::string& arg, const std::string& name) {
  // `rfind(name + "=", 0) == 0` tests for a prefix, so "--from=EL29" matches "--from" but
  // "--fromage" does not.
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

}  // namespace

std::optional<CalcFailure> ParseCalcArgs(const std::vector<std::string>& raw, CalcArgs& args) {
  bool optionsEnded = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Options are matched in Latin-1, while the raw text is kept for quoting and values.
    const std::string a = Utf8ToLatin1(raw[i]);
    const bool isOption = !optionsEnded && a.size() >= 2 && a[0] == '-' && !LooksLikeNumber(a);
    if (!isOption) {
      // The first non-option is the command, even when options come before it.
      if (args.command.empty()) {
        args.command = a;
        args.rawCommand = raw[i];
      } else {
        args.positional.push_back(a);
        args.rawPositional.push_back(raw[i]);
      }
      continue;
    }
    // After "--" nothing counts as an option, so a later "--" or "-x" becomes a positional
    // argument.
    if (a == "--") {  // what follows is arguments only, even when it begins with "-"
      optionsEnded = true;
      continue;
    }
    const auto isSwitch = [&](const SwitchOption& o) { return a == o.name; };
    const auto isValue = [&](const ValueOption& o) { return NamesValueOption(a, o.name); };
    const SwitchOption* switchOption = std::find_if(std::begin(kSwitches), std::end(kSwitches), isSwitch);
    const ValueOption* valueOption = std::find_if(std::begin(kValueOptions), std::end(kValueOptions), isValue);
    const bool chars = NamesValueOption(a, kChars);
    if (switchOption != std::end(kSwitches)) {
      args.*(switchOption->flag) = true;
    } else if (chars || valueOption != std::end(kValueOptions)) {
      const std::string name = chars ? kChars : valueOption->name;
      // "--name VALUE" or "--name=VALUE", the value as given.
      std::string value;
      // The value is split at the first '=' in the raw argument, so "--out=a=b" gives "a=b".
      // Without '=', the next argument is the value even when it begins with "-".
      const size_t eq = raw[i].find('=');
      if (eq != std::string::npos) {
        value = raw[i].substr(eq + 1);
      } else if (i + 1 < raw.size()) {
        value = raw[++i];
      } else {
        return CalcFailure{name + " needs a value (see kestrel-calc --help)"};
      }
      if (!chars) {
        // A repeated option keeps the last value given.
        args.*(valueOption->value) = value;
        continue;
      }
      if (value != "4" && value != "6" && value != "8")
        return CalcFailure{"--chars must be 4, 6 or 8, not \"" + Shown(value) + "\""};
      // '4' - '0' gives 4. Only "4", "6" and "8" reach this point.
      args.chars = value[0] - '0';
      args.charsGiven = true;
    } else {
      return CalcFailure{"unknown option " + Shown(raw[i]) + " (see kestrel-calc --help)"};
    }
  }
  return std::nullopt;
}

std::optional<CalcFailure> CheckCalcOptions(const CalcArgs& a, unsigned allowed) {
  auto refused = [&](const char* name) {
    return CalcFailure{a.command + ": " + name + " does not apply (see kestrel-calc " + a.command + " --help)"};
  };
  for (const SwitchOption& o : kSwitches)
    if (a.*(o.flag) && o.option && !(allowed & o.option)) return refused(o.name);
  if (a.charsGiven && !(allowed & kOptionChars)) return refused(kChars);
  for (const ValueOption& o : kValueOptions)
    if ((a.*(o.value)).has_value() && !(allowed & o.option)) return refused(o.name);
  return std::nullopt;
}

std::optional<CalcFailure> NeedArguments(const CalcArgs& a, size_t count, const char* names) {
  // The count must match exactly. For example, 2 arguments where 1 is needed gives "needs a FILE
  // ..., got 2 arguments".
  if (a.positional.size() == count) return std::nullopt;
  return CalcFailure{a.command + ": needs " + names + ", got " + std::to_string(a.positional.size()) +
                     " argument" + (a.positional.size() == 1 ? "" : "s") + " (see kestrel-calc " +
                     a.command + " --help)"};
}

std::optional<CalcFailure> ReadPosition(const CalcArgs& a, size_t index, const char* name,
                                        GeoPoint& pos) {
  std::string why;
  // The raw UTF-8 text is parsed. `index` must be within rawPositional, which callers ensure with
  // NeedArguments.
  if (ParseCalcPosition(a.rawPositional[index], pos, why)) return std::nullopt;
  return CalcFailure{a.command + ": " + name + " \"" + Shown(a.rawPositional[index]) + "\": " + why};
}

std::unique_ptr<CallBook> CalcCallBook(const CalcArgs& a) {
  // The --cty file serves as both the shipped and the user's file.
  if (a.cty) return std::make_unique<CallBook>(*a.cty, *a.cty);
  return std::make_unique<CallBook>(JoinPath(a.files.data, kCountryFileName), JoinPath(a.files.user, kCountryFileName));
}

}  // namespace kestrel
