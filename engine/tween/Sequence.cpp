/*
 * Lays out a timeline in a SequenceCore that the current world's TweenSystem owns and this class
 * reaches through a weak handle. Append, Join and Insert all end in Place, which moves the child
 * tween out of the system and into the sequence. Placing calls go through Editable and are refused
 * after the first step, while the setters at the end forward to the handle and carry no such
 * limit. A refused call still returns the sequence, so a chain carries on without that item.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace eng {

Sequence Sequence::Create() {
  World* world = World::Current();
  TweenSystem* system = world ? world->GetSystem<TweenSystem>() : nullptr;
  if (!system) {
    Log::Error("Sequence not created: the current world has no TweenSystem");
    // The empty handle keeps a chain of calls harmless: Editable finds no core and returns null
    // without logging again.
    return {};
  }
  return Sequence(system->Adopt(std::make_unique<SequenceCore>()));
}

namespace {

// A sequence can still be laid out only before its first step and while not nested itself.
SequenceCore* Editable(TweenCore* core) {
  auto* seq = dynamic_cast<SequenceCore*>(core);
  if (!seq) return nullptr;
  if (!seq->fresh() || seq->parent) {
    Log::Error("Sequence: items can only be placed before it first updates");
    return nullptr;
  }
  return seq;
}

}  // namespace

Sequence& Sequence::Place(float atTime, Tween t, bool moveEnd) {
  SequenceCore* seq = Editable(handle_.core());
  if (!seq) return *this;
  TweenCore* child = t.core();
  // A Sequence converts to a Tween, so seq.Append(seq) compiles; without the self test the
  // sequence would be handed to itself. The system pointer is tested because Release is called
  // through it below.
  if (!child || child == seq || child->parent || !child->fresh() || !child->system) {
    Log::Error("Sequence: only a fresh tween that is in no sequence can be placed");
    return *this;
  }
  // With moveEnd the atTime argument is ignored: on a timeline 2 seconds long the child starts at
  // 2.
  const float start = moveEnd ? seq->LoopDuration() : atTime;
  seq->AddChild(start < 0 ? 0 : start, child->system->Release(*child));
  return *this;
}

Sequence& Sequence::Append(Tween t) {
  return Place(0, t, true);
}

Sequence& Sequence::Join(Tween t) {
  auto* seq = dynamic_cast<SequenceCore*>(handle_.core());
  // The start is looked up before Place checks the handle; the 0 for a dead handle is never used,
  // since Place returns first. After a 2 second tween and a second Append, Join starts its tween
  // at 2 as well.
  return Place(seq ? seq->lastStart() : 0, t, false);
}

Sequence& Sequence::Insert(float atTime, Tween t) {
  return Place(atTime, t, false);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* seq = Editable(handle_.core())) seq->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
  if (SequenceCore* seq = Editable(handle_.core()))
    seq->AddCallback(seq->LoopDuration(), std::move(f));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> f) {
  if (SequenceCore* seq = Editable(handle_.core()))
    seq->AddCallback(atTime < 0 ? 0 : atTime, std::move(f));
  return *this;
}

// The handle's setters return a Tween&, so these wrappers return the Sequence instead, which keeps
// Append and the other placing calls available later in the chain.
Sequence& Sequence::SetEase(Ease e) {
  handle_.SetEase(e);
  return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
  handle_.SetDelay(seconds);
  return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
  handle_.SetLoops(loops, type);
  return *this;
}
Sequence& Sequence::SetUpdate(bool unscaledTime) {
  handle_.SetUpdate(unscaledTime);
  return *this;
}
Sequence& Sequence::SetTarget(const Entity* target) {
  handle_.SetTarget(target);
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> f) {
  handle_.OnComplete(std::move(f));
  return *this;
}
Sequence& Sequence::OnStepComplete(std::function<void()> f) {
  handle_.OnStepComplete(std::move(f));
  return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> f) {
  handle_.OnUpdate(std::move(f));
  return *this;
}
Sequence& Sequence::Pause() {
  handle_.Pause();
  return *this;
}
Sequence& Sequence::Play() {
  handle_.Play();
  return *this;
}

}  // namespace eng
