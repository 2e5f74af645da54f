// Writes a Graph as one MS-NRBF stream, making the record choices of the save-file format:
// a SerializationHeader naming the root; each BinaryLibrary right before the
// first record that refers to it; objects in breadth-first order from the root, each written
// when first referenced; a class's first object as ClassWithMembersAndTypes (or
// SystemClassWithMembersAndTypes for a library-less class) and every later object of the
// same class and member layout as ClassWithId; value-type classes nested in place where first
// referenced (with negative ids, as .NET numbers them: for cars without shared strings the
// output matches Mono's byte for byte) and referenced after; arrays as
// BinaryArray; strings as BinaryObjectString at their first occurrence and MemberReference
// after; null as ObjectNull, runs of null array elements as ObjectNullMultiple256 (2..255)
// or ObjectNullMultiple (256 or more); MessageEnd last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"

namespace eng::nrbf {

// Fails, with the offset in the output so far, when the graph is not writable: a reference
// to a node outside the graph, a value that does not fit its declared type, an array whose
// element count is not the product of its lengths, or value types nested more than 64 deep.
Expected<std::vector<std::uint8_t>> Write(const Graph& graph);

}  // namespace eng::nrbf
