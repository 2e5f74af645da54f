// Event<Args...>: a multicast callback. Handlers are added and removed by identity (an
// object and member function, or an owner key with a callable), and raised synchronously in
// subscription order. A handler removed during a raise is not called afterwards in that
// raise; a handler added during a raise is first called by the next one. Handlers belong to
// the event they were added to: a copy (say, of a component made from a template) starts
// with none, so it never calls into the original's listeners.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class T>
  void Add(T* obj, void (T::*method)(Args...)) {
    Push(obj, KeyOf(method), [obj, method](Args... a) { (obj->*method)(a...); });
  }
  template <class T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    Erase(obj, KeyOf(method));
  }
  // A callable known by its owner: Remove(owner) drops the last one the owner added.
  void Add(const void* owner, Handler fn) { Push(owner, {}, std::move(fn)); }
  void Remove(const void* owner) { Erase(owner, {}); }

  void Raise(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }
  bool HasSubscribers() const { return !entries_.empty(); }
  size_t SubscriberCount() const { return entries_.size(); }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

 private:
  using Key = std::array<unsigned char, 32>;
  struct Entry {
    const void* owner;
    Key key;
    Handler fn;
    bool removed = false;
  };

  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  void Push(const void* owner, Key key, Handler fn) {
    entries_.push_back(std::make_shared<Entry>(Entry{owner, key, std::move(fn)}));
  }
  void Erase(const void* owner, const Key& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->owner == owner && (*it)->key == key) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
