// A component that writes every callback it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

struct Journal {
  std::vector<std::string> lines;
  bool withFixed = true;  // fixed steps depend on frame timing; most tests leave them out
  void Clear() { lines.clear(); }
};

class Recorder : public eng::ComponentT<Recorder> {
 public:
  Recorder(Journal* j, std::string tag) : journal_(j), tag_(std::move(tag)) {}
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (journal_->withFixed) Note("FixedUpdate");
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->lines.push_back(tag_ + "." + what); }
  Journal* journal_;
  std::string tag_;
};
