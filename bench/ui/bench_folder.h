// A temporary folder holding copies of some of the shipped data files, made once per name, for
// the window benchmarks' service doubles.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

namespace kestrel_bench {

inline std::string DataFolder(const char* name, std::initializer_list<const char*> files) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  for (const char* f : files)
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/" + f, dir / f,
                               std::filesystem::copy_options::overwrite_existing);
  return dir.string();
}

}  // namespace kestrel_bench
