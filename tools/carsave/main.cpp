// carsave dump FILE         prints the car a save file holds (before Validate) as JSON
// carsave write JSON FILE   writes the car of a JSON file (see CarJson.h) as a save file,
//                           through the game's atomic file routine: FILE is whole or untouched
// Any failure: one line on stderr and exit code 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"
#include "game/Scripts/LoaderStorage/CarJson.h"

namespace {

int Fail(const std::string& line) {
  std::cerr << "carsave: " << line << "\n";
  return 1;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Dump(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFile(path, bytes)) return Fail(path + ": cannot open the file");
  auto car = DecodeCarData(bytes);
  if (!car) return Fail(path + ": " + car.error().ToString());
  std::cout << CarToJson(*car).dump(2, ' ', false, CarJson::error_handler_t::replace) << "\n";
  return 0;
}

int Write(const std::string& jsonPath, const std::string& path) {
  std::ifstream in(jsonPath);
  if (!in) return Fail(jsonPath + ": cannot open the file");
  CarData car;
  try {
    car = CarFromJson(CarJson::parse(in));
  } catch (const std::exception& e) {
    std::string message = e.what();
    return Fail(jsonPath + ": " + message.substr(0, message.find('\n')));
  }
  auto bytes = EncodeCarData(car);
  if (!bytes) return Fail(path + ": " + bytes.error().ToString());
  if (auto written = eng::WriteFileAtomically(path, *bytes); !written.ok)
    return Fail(written.error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
  return Fail("usage: carsave dump FILE | carsave write JSON FILE");
}
