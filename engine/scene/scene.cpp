/*
 * Runs the game frame by frame and carries components, routines and delayed calls through their
 * lives. RunFrame advances the clock, then goes through physics steps, frame hooks, delayed calls,
 * routines, late phase, layout, drawing, end-of-frame routines, destruction and presenting, in
 * that order. A component is created, enabled and given its first-frame hook before it enters the
 * hook lists, which are rebuilt once the shared epoch has moved. Destroy requests are queued for
 * FlushDestroys. Routines, due calls and pending creations are copied or moved out before their
 * callbacks run, since a callback may add or remove entries.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
// Absorbs the rounding of summed time steps, so that something due exactly now is not put off by a
// frame.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long hitch drops physics backlog instead of spiralling
}  // namespace

double SceneSystem::SecondsToNextWork(const Scene&) const { return std::numeric_limits<double>::infinity(); }

Scene::Scene() : root_(std::make_unique<SceneObject>(this, "")) { g_current = this; }

Scene::~Scene() {
  // Routine frames may refer to components; end them first, then tear the tree down.
  for (auto& r : routines_) {
    r->stopped = true;
    r->root = Routine();
  }
  routines_.clear();
  invokes_.clear();
  // The tree goes before the systems, so component destructors run while the systems still exist.
  root_.reset();
  systems_.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  return (parent ? *parent : *root_).CreateChild(std::move(name));
}

void Scene::Build(const std::function<void()>& build) {
  ++buildDepth_;
  Guarded("scene build", build);
  // Only the outermost build creates components; a nested one leaves its own in pendingCreate_.
  if (--buildDepth_ > 0) return;
  // Taken into a local because an OnCreate below may call Build itself, which fills and drains
  // pendingCreate_.
  auto pending = std::move(pendingCreate_);
  pendingCreate_.clear();
  for (auto& h : pending) {
    Component* c = h.Get();
    if (c && !c->created_ && c->object_->ActiveInHierarchy()) CreateComponent(c);
  }
}

SceneObject& Scene::Instantiate(const std::function<void(SceneObject&)>& buildTemplate, SceneObject* parent,
                                std::string name) {
  SceneObject* made = nullptr;
  // Inside Build the template's components are attached but not yet created, so their OnCreate
  // hooks run once the template is complete, or after the outermost build if this one is nested.
  Build([&] {
    made = &CreateObject(std::move(name), parent);
    buildTemplate(*made);
  });
  return *made;
}

// Rethrows the exception being handled to find its type, so it may be called only from within a
// catch block; with no exception in flight, throw ends the program.
void Scene::ReportException(std::string_view where) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "in " + std::string(where));
  } catch (...) {
    Log::Exception("unknown exception", "in " + std::string(where));
  }
}

// --- component lifecycle

void Scene::ComponentAttached(Component* c) {
  if (c->created_ || !c->object_->ActiveInHierarchy()) return;
  if (buildDepth_ > 0) {
    pendingCreate_.emplace_back(c);
    return;
  }
  CreateComponent(c);
}

void Scene::CreateComponent(Component* c) {
  if (c->created_) return;
  // Set before the hook runs, so a second attempt from within OnCreate returns at once.
  c->created_ = true;
  GuardedHook(c, "creation", [c] { c->OnCreate(); });
  // Queued even when disabled; RunFirstFrameHooks keeps it waiting while it is not both enabled
  // and active.
  pendingFirstFrame_.emplace_back(c);
  // Tested after OnCreate, which may have disabled or destroyed the component or deactivated its
  // object.
  if (!c->destroying_ && c->enabled_ && c->object_->ActiveInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
  if (c->enableFired_ || !c->created_) return;
  // Keeps the hooks in pairs: OnEnable cannot run twice without an OnDisable between, and a
  // component that never had OnEnable gets no OnDisable. The flag changes before the hook, so a
  // hook that toggles its own component meets the new state.
  c->enableFired_ = true;
  GuardedHook(c, "enable", [c] { c->OnEnable(); });
}

void Scene::DisableComponent(Component* c) {
  if (!c->enableFired_) return;
  c->enableFired_ = false;
  GuardedHook(c, "disable", [c] { c->OnDisable(); });
}

void Scene::RebuildHookLists() {
  // One walk fills the list of every hook: whatever changes one list changes the epoch of all.
  std::vector<Component*> live[kHookLists];
  for (std::size_t i = 0; i < kHookLists; ++i)
    if (hookLists_[i].components) live[i].reserve(hookLists_[i].components->size());
  CollectHooked(*root_, live);
  // Makes new vectors instead of refilling the old ones, because a walk in progress may still hold
  // an old one.
  for (std::size_t i = 0; i < kHookLists; ++i)
    hookLists_[i] = {Component::hookListsEpoch_, std::make_shared<const std::vector<Component*>>(std::move(live[i]))};
}

// Visits parents before children and siblings in their order, which is therefore the order hooks
// run in. An inactive object cuts off its whole subtree, and the started_ test keeps every-frame
// hooks from coming before OnFirstFrame.
void Scene::CollectHooked(const SceneObject& o, std::vector<Component*>* lists) {
  if (!o.activeSelf_) return;
  for (const auto& c : o.components_) {
    if (!c->hooks_ || !c->started_ || !c->enabled_ || c->destroying_) continue;
    for (std::size_t i = 0; i < kHookLists; ++i)
      if (c->hooks_ & (1u << i)) lists[i].push_back(c.get());
  }
  for (const auto& child : o.children_) CollectHooked(*child, lists);
}

template <class Fn>
void Scene::ForEachLiveComponent(std::uint8_t hook, Fn&& fn) {
  // The hook must be a single bit, whose position is the index of its list: kLatePhaseHook is 4,
  // so countr_zero gives 2.
  HookList& entry = hookLists_[std::countr_zero(hook)];
  if (!entry.components || entry.builtAt != Component::hookListsEpoch_) RebuildHookLists();
  // Every removal of a component changes the epoch, and objects are destroyed only at the end of
  // the frame, so these pointers stay valid here.
  const auto components = entry.components;
  // Tested again for each component, because a hook that ran earlier in this walk may have
  // disabled or destroyed it.
  for (Component* c : *components)
    if (!c->destroying_ && c->IsActiveAndEnabled()) fn(c);
}

void Scene::RunFirstFrameHooks() {
  if (pendingFirstFrame_.empty()) return;
  if (pendingFirstFrame_.size() == firstFrameWaiting_ && firstFrameCheckedAt_ == Component::hookListsEpoch_) return;
  auto pending = std::move(pendingFirstFrame_);
  pendingFirstFrame_.clear();
  std::size_t waiting = 0;  // those still waiting are moved to the front, in their order
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i].Get();
    if (!c || c->destroying_ || c->started_) continue;
    if (!c->IsActiveAndEnabled()) {
      // With A and C waiting and B started between them, C moves into B's place and keeps its turn
      // behind A.
      if (waiting != i) pending[waiting] = std::move(pending[i]);
      ++waiting;
      continue;
    }
    c->started_ = true;
    // started_ is one of the conditions in CollectHooked, so the lists must be rebuilt for this
    // component to get its every-frame hooks.
    Component::HookListsChanged();
    GuardedHook(c, "first frame", [c] { c->OnFirstFrame(); });
  }
  // Components made by these hooks come after the ones still waiting.
  pending.resize(waiting);
  pending.insert(pending.end(), std::make_move_iterator(pendingFirstFrame_.begin()),
                 std::make_move_iterator(pendingFirstFrame_.end()));
  pendingFirstFrame_ = std::move(pending);
  firstFrameWaiting_ = waiting;
  firstFrameCheckedAt_ = Component::hookListsEpoch_;
}

void Scene::SendAppPause(bool paused) {
  ForEachLiveComponent(Component::kAppPauseHook,
                       [&](Component* c) { GuardedHook(c, "pause", [&] { c->OnAppPause(paused); }); });
}

// --- frame loop

void Scene::RunFrame(double dt) {
  if (dt < 0) dt = 0;
  g_current = this;
  // Timed waits and delayed calls record this number and run only under a greater one, so one set
  // during a frame cannot run in that same frame.
  clock_.frame_++;
  clock_.unscaledDelta_ = dt;
  clock_.unscaledTime_ += dt;
  // A time scale of 0 gives a zero delta: scaled time and physics stand still, while frame hooks
  // and unscaled waits go on.
  clock_.delta_ = dt * clock_.timeScale_;
  clock_.time_ += clock_.delta_;

  for (std::size_t i = 0; i < systems_.size(); ++i) Guarded("input", [&] { systems_[i]->BeforeFrame(*this); });

  clock_.physicsAccumulator_ += clock_.delta_;
  int steps = 0;
  // Time left over carries into the next frame: 0.015 kept from before plus a delta of 0.03 makes
  // 0.045, which runs two steps and leaves 0.005.
  while (clock_.physicsAccumulator_ + kTimeEpsilon >= Clock::kPhysicsStep) {
    // From an empty accumulator, a delta of 0.5 would need 25 steps. After 8 of them the remaining
    // 0.34 is dropped, and physics time jumps to frame time so that it does not lag behind from
    // then on.
    if (steps == kMaxPhysicsStepsPerFrame) {
      clock_.physicsAccumulator_ = 0;
      clock_.physicsTime_ = clock_.time_;
      break;
    }
    clock_.physicsAccumulator_ -= Clock::kPhysicsStep;
    clock_.physicsTime_ += Clock::kPhysicsStep;
    ++steps;
    // Runs before each step so that a component that became ready gets OnFirstFrame ahead of
    // OnPhysicsStep, and before the flag is set so that the hook reads frame time.
    RunFirstFrameHooks();
    clock_.inPhysicsStep_ = true;
    ForEachLiveComponent(Component::kPhysicsStepHook,
                         [](Component* c) { GuardedHook(c, "physics step", [c] { c->OnPhysicsStep(); }); });
    for (std::size_t i = 0; i < systems_.size(); ++i)
      Guarded("physics", [&] { systems_[i]->PhysicsStep(*this, static_cast<float>(Clock::kPhysicsStep)); });
    clock_.inPhysicsStep_ = false;
  }

  RunFirstFrameHooks();
  ForEachLiveComponent(Component::kFrameHook, [](Component* c) { GuardedHook(c, "frame", [c] { c->OnFrame(); }); });
  RunInvokes();
  ResumeRoutines(Phase::Frame);
  ForEachLiveComponent(Component::kLatePhaseHook,
                       [](Component* c) { GuardedHook(c, "late phase", [c] { c->OnLatePhase(); }); });
  for (std::size_t i = 0; i < systems_.size(); ++i) Guarded("late phase", [&] { systems_[i]->LatePhase(*this); });
  for (std::size_t i = 0; i < systems_.size(); ++i) Guarded("layout", [&] { systems_[i]->Layout(*this); });
  // Compared after layout and before drawing, so a change made while drawing or later counts
  // towards the next frame.
  frameChanged_ = ChangeCounter::Count() != changesNoted_;
  changesNoted_ = ChangeCounter::Count();
  for (std::size_t i = 0; i < systems_.size(); ++i) Guarded("draw", [&] { systems_[i]->Draw(*this); });
  phase_ = Phase::EndOfFrame;
  ResumeRoutines(Phase::EndOfFrame);
  phase_ = Phase::Frame;
  // Comes after the end-of-frame routines, so these can still reach objects whose destruction was
  // requested in this frame.
  FlushDestroys();
  for (std::size_t i = 0; i < systems_.size(); ++i) Guarded("present", [&] { systems_[i]->Present(*this); });
}

double Scene::SecondsToNextWork() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  const double scale = clock_.timeScale_;
  // Game seconds pass `scale` times as fast as real ones; a stopped clock makes them never due.
  auto gameSeconds = [&](double s) { return s <= 0 ? 0.0 : (scale > 0 ? s / scale : kNever); };
  double next = kNever;
  for (const auto& s : routines_) {
    if (s->finished || s->stopped) continue;
    switch (s->wait) {
      case WaitKind::Seconds:
        next = std::min(next, gameSeconds(s->wakeTime - clock_.time_));
        break;
      case WaitKind::UnscaledSeconds:
        next = std::min(next, std::max(0.0, s->wakeTime - clock_.unscaledTime_));
        break;
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame:
        // Such a routine can go on in the very next frame, so there is nothing to wait for.
        return 0;
      case WaitKind::Routine:  // the awaited routine's own wait counts
      case WaitKind::None:
        break;
    }
  }
  for (const auto& p : invokes_) next = std::min(next, gameSeconds(p.due - clock_.time_));
  // A system answers in game seconds: at a time scale of 0.5 an answer of 1 becomes 2 real
  // seconds. The base class's infinity stays infinite.
  for (const auto& system : systems_) next = std::min(next, gameSeconds(system->SecondsToNextWork(*this)));
  return next;
}

void Scene::Advance(double seconds, double step) {
  if (step <= 0) return;
  // Rounds to whole frames: 1 second in steps of 0.3 runs 3 frames and so advances 0.9 seconds.
  const auto frames = static_cast<long long>(std::llround(seconds / step));
  for (long long i = 0; i < frames; ++i) RunFrame(step);
}

// --- routines

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || owner->destroying_ || !owner->object_->ActiveInHierarchy()) {
    Log::Warning("a routine cannot start on an inactive object" +
                 (owner ? " (" + owner->DebugName() + ")" : std::string()));
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->id = nextRoutineId_++;
  state->scene = this;
  state->owner = owner;
  state->root = std::move(routine);
  // A plain pointer is enough, because the state owns the coroutine through root and so outlives
  // its promise.
  state->root.h_.promise().state = state.get();
  state->current = state->root.h_;
  routines_.push_back(state);
  RoutineHandle handle{state};
  // Runs the routine up to its first wait before returning, so a short one may have ended already
  // and its handle then reads as not running.
  Resume(state);
  return handle;
}

void Scene::Resume(const std::shared_ptr<RoutineState>& state) {
  state->running = true;
  // Cleared before resuming, so that a wait the routine sets while it runs is kept.
  state->wait = WaitKind::None;
  Component* owner = state->owner;
  GuardedHook(owner, "routine", [&] { state->current.resume(); });
  state->running = false;
  // An error found here has left the root routine without being caught. Throwing it again inside
  // GuardedHook sends it down the same path as an exception from a hook.
  if (state->finished) {
    auto& p = state->root.h_.promise();
    if (p.error) {
      auto error = p.error;
      p.error = nullptr;
      GuardedHook(owner, "routine", [&] { std::rethrow_exception(error); });
    }
  }
  if (state->finished || state->stopped) Cleanup(state);
}

void Scene::Cleanup(const std::shared_ptr<RoutineState>& state) {
  // The root frame holds any nested routines, so they go with it. The state passed in must be the
  // caller's own pointer and not an element of routines_, because the erase shifts those.
  state->root = Routine();  // destroys the coroutine frames
  std::erase(routines_, state);
}

void Scene::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.State().lock();
  if (!state || state->finished || state->stopped) return;
  state->stopped = true;
  if (!state->running) Cleanup(state);  // a running one is cleaned up when it next suspends
}

void Scene::StopAllRoutines(Component* owner) {
  // StopRoutine can erase from routines_, so the loop walks a copy.
  const auto snapshot = routines_;
  for (auto& s : snapshot)
    if (s->owner == owner) StopRoutine(RoutineHandle{s});
}

std::size_t Scene::RunningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished && !s->stopped; }));
}

void Scene::ResumeRoutines(Phase phase) {
  // A resumed routine may start or stop others. Those started meanwhile are not in this copy and
  // are not visited in this pass; those stopped are skipped by the test below.
  const auto snapshot = routines_;
  for (auto& s : snapshot) {
    if (s->finished || s->stopped || s->running) continue;
    bool due = false;
    switch (s->wait) {
      case WaitKind::Seconds:
        due = phase == Phase::Frame && clock_.frame_ > s->waitFrame && clock_.time_ + kTimeEpsilon >= s->wakeTime;
        break;
      case WaitKind::UnscaledSeconds:
        due = phase == Phase::Frame && clock_.frame_ > s->waitFrame &&
              clock_.unscaledTime_ + kTimeEpsilon >= s->wakeTime;
        break;
      case WaitKind::NextFrame:
        due = phase == Phase::Frame && clock_.frame_ > s->waitFrame;
        break;
      case WaitKind::EndOfFrame:
        // A wait set during frame 10 before the end-of-frame phase is due at the end of frame 10;
        // one set within that phase is due at the end of frame 11, or the routine would not get
        // past the same frame.
        due = phase == Phase::EndOfFrame && (clock_.frame_ > s->waitFrame || !s->waitSetAtEndOfFrame);
        break;
      case WaitKind::Routine: {
        auto target = s->waitTarget.lock();
        // Has no frame test: if the target ended earlier in this pass, the waiting routine goes on
        // in the same pass, and if the target ends after this check, it goes on in a later frame.
        due = phase == Phase::Frame && (!target || target->finished || target->stopped);
        break;
      }
      case WaitKind::None:
        break;
    }
    if (due) Resume(s);
  }
}

// --- delayed calls

InvokeId Scene::Invoke(Component* owner, float seconds, std::function<void()> call) {
  const InvokeId id = nextInvokeId_++;
  // The owner must not be null. The delay counts from frame time even inside a physics step, and a
  // delay of 0 still waits for a later frame because of the frame number kept here.
  invokes_.push_back({id, owner, owner->Token(), clock_.time_ + seconds, clock_.frame_, std::move(call)});
  return id;
}

void Scene::CancelInvoke(InvokeId id) {
  std::erase_if(invokes_, [id](const PendingInvoke& p) { return p.id == id; });
}

void Scene::CancelAllInvokes(Component* owner) {
  std::erase_if(invokes_, [owner](const PendingInvoke& p) { return p.owner == owner; });
}

void Scene::RunInvokes() {
  // Due calls are gathered before one runs, because a call may add or cancel others and so change
  // invokes_ under the walk.
  std::vector<PendingInvoke> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (it->ownerLife.expired()) {
      it = invokes_.erase(it);
    } else if (clock_.frame_ > it->frameSet && clock_.time_ + kTimeEpsilon >= it->due) {
      due.push_back(std::move(*it));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  // Runs them by due time; the stable sort leaves calls due at the same moment in the order they
  // were set.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
  for (auto& p : due) {
    // A call that ran earlier in this loop may have destroyed this one's owner.
    if (p.ownerLife.expired() || p.owner->destroying_) continue;
    GuardedHook(p.owner, "delayed call", p.call);
  }
}

// --- destruction

void Scene::DestroyAll() {
  // Queueing only marks the children, so the list does not change under this loop. The root itself
  // stays in place.
  for (auto& child : root_->children_) QueueDestroy(child.get());
  FlushDestroys();
}

void Scene::QueueDestroy(SceneObject* object) {
  // The root cannot be destroyed this way, and a repeated request is ignored, so an object is not
  // queued twice.
  if (!object || object == root_.get() || object->destroying_) return;
  object->destroying_ = true;
  Component::HookListsChanged();
  destroyObjects_.emplace_back(object);
}

void Scene::QueueDestroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  Component::HookListsChanged();
  destroyComponents_.emplace_back(component);
}

void Scene::FlushDestroys() {
  // Destruction hooks may destroy more; keep going until nothing is pending.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyComponentNow(c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    // An object queued together with one of its ancestors may already be gone with it; its handle
    // then reads none and it is skipped.
    for (auto& h : objects)
      if (SceneObject* o = h.Get()) DestroyNow(o);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  // OnDisable runs first, while the component's routines and delayed calls still exist, and
  // OnDestroyed runs after they are dropped.
  DisableComponent(c);
  StopAllRoutines(c);
  CancelAllInvokes(c);
  if (c->created_) GuardedHook(c, "destruction", [c] { c->OnDestroyed(); });
  // Read before the erase, after which c must not be used.
  SceneObject* object = c->object_;
  std::erase_if(object->components_, [c](auto& p) { return p.get() == c; });
  object->ComponentsChanged();
  Component::HookListsChanged();
}

void Scene::DestroyNow(SceneObject* object) {
  if (object->ActiveInHierarchy()) {
    // Disable hooks first, as a deactivation would run them, then destruction hooks.
    object->activeSelf_ = false;
    SceneObject::ActivityChanged();
    object->PropagateActivation(false);
  }
  std::vector<SceneObject*> subtree{object};
  // Goes by index because the vector grows during the walk. The result lists parents ahead of
  // their children.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (auto& ch : subtree[i]->children_) subtree.push_back(ch.get());
  for (SceneObject* o : subtree) {
    o->destroying_ = true;
    Component::HookListsChanged();
    for (auto& c : o->components_) {
      c->destroying_ = true;
      StopAllRoutines(c.get());
      CancelAllInvokes(c.get());
      // The whole subtree still exists while these hooks run, since it is released in one piece
      // when the parent's list is erased from below. A component that was never created gets no
      // OnDestroyed.
      if (c->created_) {
        Component* raw = c.get();
        GuardedHook(raw, "destruction", [raw] { raw->OnDestroyed(); });
      }
    }
  }
  if (SceneObject* parent = object->parent_) {
    auto& s = parent->children_;
    std::erase_if(s, [object](auto& p) { return p.get() == object; });
    Component::HookListsChanged();
  }
}

}  // namespace engine
