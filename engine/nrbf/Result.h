// Errors of the MS-NRBF library are values, never exceptions across the API: every
// operation that can fail returns Expected<T>, holding either the value or an Error that
// names what is wrong and the byte offset in the stream where it was found.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace eng::nrbf {

struct Error {
  std::string message;     // what is wrong, e.g. "unknown record type 0x63"
  std::size_t offset = 0;  // byte offset in the stream (0 for errors not tied to bytes)

  // "<message> at byte offset <offset>", the form tools print on one line.
  std::string ToString() const;
};

template <typename T>
class Expected {
 public:
  Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit
  Expected(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Precondition: ok().
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Precondition: !ok().
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace eng::nrbf
