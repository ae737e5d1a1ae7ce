// The resident memory of a process, read from its status in /proc (Linux): what the memory
// figures of the benchmarks are made of.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// VmRSS of the process in KiB ("self" for this one); -1 when it cannot be read.
inline long ResidentKiB(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace bench
