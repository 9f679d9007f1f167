#pragma once
// Listens for a pointer going down on its object or anything below it. The press goes to the
// object under the pointer and bubbles up the parents: the nearest object (itself included) that
// carries pointer-down handlers gets it, all of its handlers in component order. It is raised
// whether or not the press later ends as a click.
//
// Subscribe to onPointerDown, or derive and override OnPointerDown.
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class PointerDownHandler : public Component {
 public:
  Event<const PointerEvent&> onPointerDown;
  // Raises onPointerDown; called by the input system.
  virtual void OnPointerDown(const PointerEvent& e) { onPointerDown.Raise(e); }
};

}  // namespace engine
