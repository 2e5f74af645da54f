// Fuzzes the MS-NRBF reader and the CarData decoding on arbitrary bytes. The generic reader
// reads each input once and its graph feeds the car decoding; the save path's lean lane reads
// it too and must give the same car whenever it takes a file. Besides the sanitizers' checks it
// asserts: every rejection names an offset inside the input and says what is wrong; a graph the
// reader accepts and the writer writes reads back; a car that decodes encodes and decodes again;
// and decoding never allocates more than kAllocatedPerInputByte bytes per input byte (plus a base),
// in total over the input.
#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"
#include "game/Scripts/LoaderStorage/CarDataLean.h"
#include "game/Scripts/LoaderStorage/CarJson.h"
#include "tests/DecodeBound.h"

namespace {

bool g_counting = false;
std::size_t g_allocated = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (g_counting) g_allocated += size;
}
void OnFree(const volatile void*) {}

std::string Describe(const CarData& car) {
  return CarToJson(car).dump(-1, ' ', false, CarJson::error_handler_t::replace);
}

[[noreturn]] void Abort(const char* what, std::size_t detail) {
  std::fprintf(stderr, "nrbf_fuzz: %s (%zu)\n", what, detail);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  // The graph route's two steps, so that the graph read once serves both checks.
  g_allocated = 0;
  g_counting = true;
  auto lean = LeanDecode(input);
  auto graph = eng::nrbf::Read(input);
  auto car =
      graph.ok() ? CarDataFromGraph(*graph, size) : eng::nrbf::Expected<CarData>(graph.error());
  g_counting = false;
  if (lean && (!car.ok() || Describe(*lean) != Describe(*car)))
    Abort("the lean lane and the graph route disagree", 0);
  if (g_allocated > decode_bound::kAllocatedPerInputByte * size + decode_bound::kAllocatedBase)
    Abort("decoding allocated more than its bound", g_allocated);
  if (!car.ok() && (car.error().offset > size || car.error().message.empty()))
    Abort("a rejection without a message or with an offset outside the input", car.error().offset);
  if (graph.ok()) {
    auto bytes = eng::nrbf::Write(*graph);
    if (bytes.ok() && !eng::nrbf::Read(*bytes).ok()) Abort("a graph that does not round-trip", 0);
  }
  if (car.ok()) {
    auto bytes = EncodeCarData(*car);
    if (!bytes.ok() || !DecodeCarData(*bytes).ok()) Abort("a car that does not round-trip", 0);
  }
  return 0;
}
