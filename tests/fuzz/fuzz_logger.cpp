// Loggers' XML datagrams and rotator commands: any bytes are read or refused with a reason,
// never a crash, and a heading read is one a rotator can take.
#include <cmath>
#include <cstdint>
#include <string>

#include "follow/logger_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kestrel;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (auto leaves = ReadSmallXml(bytes, why)) {
    if (!why.empty()) __builtin_trap();
    for (const XmlLeaf& l : *leaves)
      if (l.path.empty() || l.path.front() == '/' || l.path.back() == '/') __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();
  }
  if (auto call = ReadLoggerDatagram(bytes, why)) {
    for (char c : call->call)
      if (c >= 'a' && c <= 'z') __builtin_trap();  // upper case
  }
  if (auto command = ReadRotorCommand(bytes, why)) {
    if (!command->stop && !(command->azimuth >= 0 && command->azimuth < 360)) __builtin_trap();
    const std::string answer = RotorHeadingDatagram(command->rotor, command->azimuth);
    if (answer.rfind(command->rotor + " @ ", 0) != 0) __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();
  }
  return 0;
}
