// Reads one MS-NRBF stream ([MS-NRBF] 2.1-2.7) into a Graph. The reader takes any valid
// encoding of an object graph, not only the ones Writer makes: every class record
// (ClassWithId, ClassWithMembers[AndTypes], SystemClassWithMembers[AndTypes]), strings
// shared by reference, BinaryArray of every shape (single, jagged, rectangular, with or
// without lower bounds) and the ArraySinglePrimitive / ArraySingleObject / ArraySingleString
// shorthands, MemberPrimitiveTyped and untyped primitive members, all three null records,
// forward MemberReferences, BinaryLibrary records anywhere between values, any library names.
//
// The input is untrusted. The reader never reads out of bounds, nests at most
// ReadLimits::maxDepth records, and allocates only what the stream's size justifies: member
// and element slots are charged against a budget of ReadLimits::slotsPerByte per input byte
// (plus a small base), so a two-billion-element array in a short file is an error, not an
// allocation. Everything the graph holds is charged in bytes too, at most
// ReadLimits::builtBytesPerByte per input byte (plus a base): a class record that many
// ClassWithId records reuse is copied into each object, and each copy is charged, so a short
// stream cannot make a large graph; time is linear in the bytes charged. Errors name what is wrong
// and the byte offset: truncated records, unknown or misplaced record types, bad enumeration
// values, duplicate or dangling object ids, undefined library or metadata ids, a missing root,
// bytes after MessageEnd. Cycles through references are legal in a graph and are kept; consumers
// that need a tree reject them (see CarDataFormat).
#pragma once

#include <cstdint>
#include <span>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"

namespace eng::nrbf {

struct ReadLimits {
  int maxDepth = 64;                // records nested in place inside one another
  std::uint64_t slotsPerByte = 16;  // member/element slots allowed per input byte
  std::uint64_t baseSlots = 1024;
  std::uint64_t builtBytesPerByte = 128;  // bytes of graph allowed per input byte
  std::uint64_t baseBuiltBytes = 256 * 1024;
};

// No exception leaves this function; every failure is an Error.
Expected<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace eng::nrbf
