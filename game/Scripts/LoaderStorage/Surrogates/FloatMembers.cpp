/*
 * Builds a value-type class node from named floats and reads one such float back by name. The
 * surrogates share both halves, so a node written by FloatClass is readable through FloatMember.
 */
#include "game/Scripts/LoaderStorage/Surrogates/FloatMembers.h"

#include "game/Scripts/LoaderStorage/SaveLibraries.h"

namespace surrogates {

using namespace eng::nrbf;

ClassNode FloatClass(std::string_view typeName,
                     std::initializer_list<std::pair<const char*, float>> members) {
  ClassNode c;
  c.name = std::string(typeName);
  c.library = kEngineLibrary;
  c.valueType = true;
  for (const auto& [name, value] : members) {
    c.members.push_back(
        Member{name, TypeInfo::OfPrimitive(PrimitiveType::Single), Primitive::Single(value)});
  }
  return c;
}

Expected<float> FloatMember(const ClassNode& node, std::string_view name, std::size_t offset) {
  const Member* m = node.Find(name);
  if (m == nullptr || std::holds_alternative<Null>(m->value)) return 0.0f;
  if (const Primitive* p = std::get_if<Primitive>(&m->value)) {
    // A Single is returned directly, without the detour through ToNumber; other numeric primitives
    // are narrowed to 32 bits, which can round them.
    if (p->type == PrimitiveType::Single) return p->AsSingle();
    if (auto number = p->ToNumber()) return static_cast<float>(*number);
  }
  return Error{node.name + "." + std::string(name) + " is not a number", offset};
}

}  // namespace surrogates
