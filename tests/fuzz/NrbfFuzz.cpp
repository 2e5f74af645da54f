// Fuzzes the MS-NRBF reader and the CarData decoding on arbitrary bytes. Besides the
// sanitizers' checks it asserts two properties: a graph the reader accepts and the writer
// writes reads back, and a car that decodes encodes and decodes again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  auto graph = eng::nrbf::Read(input);
  if (graph.ok()) {
    auto bytes = eng::nrbf::Write(*graph);
    if (bytes.ok() && !eng::nrbf::Read(*bytes).ok()) std::abort();
  } else if (graph.error().offset > size || graph.error().message.empty()) {
    std::abort();
  }
  auto car = DecodeCarData(input);
  if (car.ok()) {
    auto bytes = EncodeCarData(*car);
    if (!bytes.ok() || !DecodeCarData(*bytes).ok()) std::abort();
  }
  return 0;
}
