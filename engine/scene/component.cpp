/*
 * Passes a component's requests for routines, delayed calls and destruction on to the scene,
 * naming the component as owner so that the scene can later drop whatever belongs to it.
 * SetEnabled changes the flag and then has the scene run the matching hook. The scene is reached
 * through object_, so the forwarding calls need a component that is attached to an object;
 * IsActiveAndEnabled and DebugName also work without one.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }
LayoutRect& Component::Rect() const { return object_->Rect(); }
const Clock& Component::Time() const { return object_->GetScene().GetClock(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  HookListsChanged();
  // Before creation only the flag changes; CreateComponent reads it later to decide whether
  // OnEnable runs.
  if (!created_ || !object_->ActiveInHierarchy()) return;
  if (enabled)
    GetScene().EnableComponent(this);
  else
    GetScene().DisableComponent(this);
}

void Component::Destroy() { GetScene().QueueDestroy(this); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { GetScene().StopRoutine(handle); }
void Component::StopAllRoutines() { GetScene().StopAllRoutines(this); }

InvokeId Component::InvokeLater(float seconds, std::function<void()> call) {
  return GetScene().Invoke(this, seconds, std::move(call));
}
void Component::CancelInvoke(InvokeId id) { GetScene().CancelInvoke(id); }
void Component::CancelAllInvokes() { GetScene().CancelAllInvokes(this); }

std::string Component::DebugName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence free as the deleter. If it fails, the
  // mangled name is logged instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string type = status == 0 && demangled ? demangled.get() : mangled;
  return type + " on " + (object_ ? object_->Path() : std::string("?"));
}

}  // namespace engine
