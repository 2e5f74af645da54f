// Internal to eng_nrbf: the record type codes of [MS-NRBF] 2.1.2.1 and the little-endian
// byte writer shared by the writer and the tests of the library's own encodings.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace eng::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

struct ByteWriter {
  std::vector<std::uint8_t> bytes;

  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U64(std::uint64_t v, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U64(static_cast<std::uint32_t>(v), 4); }
  void F32(float v) { U64(std::bit_cast<std::uint32_t>(v), 4); }

  // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
  void String(std::string_view s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n != 0 ? static_cast<std::uint8_t>(b | 0x80) : b);
    } while (n != 0);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }

  void CodePoint(std::uint32_t cp) {
    if (cp < 0x80) {
      U8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  // The value's bytes as a member of its own primitive type holds them (no record header).
  void PrimitiveValue(const Primitive& p) {
    if (p.type == PrimitiveType::Char) {
      CodePoint(static_cast<std::uint32_t>(p.bits));
    } else if (p.type == PrimitiveType::Decimal) {
      String(p.text);
    } else {
      U64(p.bits, PrimitiveWireSize(p.type));
    }
  }
};

}  // namespace eng::nrbf
