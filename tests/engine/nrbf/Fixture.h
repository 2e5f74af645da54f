// Hand-built MS-NRBF streams for the tests: a thin layer over the library's byte writer that
// names each record, so a fixture reads like the record list of [MS-NRBF] 2.x.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/Wire.h"

namespace eng::nrbf::test {

struct Stream : ByteWriter {
  Stream& Header(std::int32_t root) {
    Rec(RecordType::SerializedStreamHeader);
    I32(root);
    I32(-1);
    I32(1);
    I32(0);
    return *this;
  }
  Stream& Rec(RecordType t) {
    U8(static_cast<std::uint8_t>(t));
    return *this;
  }
  Stream& Library(std::int32_t id, const std::string& name) {
    Rec(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return *this;
  }
  Stream& Str(std::int32_t id, const std::string& value) {
    Rec(RecordType::BinaryObjectString);
    I32(id);
    String(value);
    return *this;
  }
  Stream& Ref(std::int32_t id) {
    Rec(RecordType::MemberReference);
    I32(id);
    return *this;
  }
  Stream& NullRec() { return Rec(RecordType::ObjectNull); }
  Stream& End() { return Rec(RecordType::MessageEnd); }
  // ClassInfo: object id, name, member count, member names.
  Stream& ClassInfo(std::int32_t id, const std::string& name,
                    const std::vector<std::string>& members) {
    I32(id);
    String(name);
    I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) String(m);
    return *this;
  }
  Stream& Lps(const std::string& value) {
    String(value);
    return *this;
  }
  Stream& Byte(std::uint8_t b) {
    U8(b);
    return *this;
  }
  Stream& Int(std::int32_t v) {
    I32(v);
    return *this;
  }
  Stream& Float(float v) {
    F32(v);
    return *this;
  }
  std::size_t size() const { return bytes.size(); }
};

inline std::uint8_t B(BinaryType t) {
  return static_cast<std::uint8_t>(t);
}
inline std::uint8_t P(PrimitiveType t) {
  return static_cast<std::uint8_t>(t);
}

}  // namespace eng::nrbf::test
