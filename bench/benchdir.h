// A private working directory for a benchmark: made the current directory
// while it lives; the previous one is restored and the directory removed at
// the end. And the text of a benchmark's input.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace drelm::bench {

class BenchDir {
 public:
  BenchDir() : previous_(std::filesystem::current_path()) {
    char tmpl[] = "/tmp/drelm-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path previous_, dir_;
};

// The text of the benchmarks' input NAME (a file of bench/).
inline std::string benchInput(const char* name) {
  std::ifstream in(std::filesystem::path(DRELM_BENCH_DATA) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace drelm::bench
