/*
 * Ties coroutines to the frame loop through the RoutineState that a started routine shares with
 * those nested in it. Awaiting a child makes it the current coroutine, so the scene resumes the
 * innermost one; when it ends, the awaiting one becomes current again. The wait types only record
 * what is awaited, and control returns to the scene, which decides when to resume.
 */
#include "engine/scene/routine.h"

#include "engine/scene/scene.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = h_.promise();
  // StartRoutine gives a state to the root only, so a nested routine takes it over from its parent
  // here.
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->current = h_;
  return h_;
}

void Routine::await_resume() {
  // An exception that ended the child goes on in the awaiting routine, which may catch it. One
  // that leaves the root is handled by Scene::Resume.
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  // Without a continuation this is the root. Its frame stays suspended, so Scene::Resume can still
  // read the error from the promise before destroying it.
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }

void SetWait(Routine::Handle h, WaitKind kind) {
  RoutineState* s = StateOf(h);
  if (!s) return;
  s->wait = kind;
  s->waitFrame = s->scene->GetClock().Frame();
  s->waitSetAtEndOfFrame = s->scene->InEndOfFrame();
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::Seconds);
  // Inside a physics step Time() is the physics time, so a wait begun there counts from that step.
  if (auto* s = StateOf(h)) s->wakeTime = s->scene->GetClock().Time() + seconds;
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::UnscaledSeconds);
  if (auto* s = StateOf(h)) s->wakeTime = s->scene->GetClock().UnscaledTime() + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, WaitKind::NextFrame); }

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, WaitKind::EndOfFrame); }

void WaitRoutine::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::Routine);
  if (auto* s = StateOf(h)) s->waitTarget = target.State();
}

}  // namespace engine
