// Internal to the surrogates: writing and reading named Single members.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"

namespace surrogates {

eng::nrbf::ClassNode FloatClass(std::string_view typeName,
                                std::initializer_list<std::pair<const char*, float>> members);

// The member as a 32-bit float (zero when missing or null); fails when it is not a number.
eng::nrbf::Expected<float> FloatMember(const eng::nrbf::ClassNode& node, std::string_view name,
                                       std::size_t offset);

}  // namespace surrogates
