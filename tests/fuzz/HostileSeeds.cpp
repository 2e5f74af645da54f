// nrbf_hostile_seeds DIR: writes the hand-made shared-reference saves into DIR as fuzz seeds,
// each at a size the fuzzer takes (small) and at the size that must be refused (large).
#include <fstream>
#include <iostream>

#include "tests/game/LoaderStorage/HostileSaves.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nrbf_hostile_seeds DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir + "/hostile-" + name + ".save", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  for (const auto& [name, bytes] : hostile::All()) write(name, bytes);
  write("shared_metadata-small", hostile::SharedMetadata(3));
  write("shared_string-small", hostile::SharedString(3));
  write("shared_screw_array-small", hostile::SharedScrewArray(3));
  write("shared_parts_array-small", hostile::SharedPartsArray(3));
  return 0;
}
