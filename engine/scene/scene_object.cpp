/*
 * Keeps the scene tree's links, sibling order and activity consistent as objects move or switch on
 * and off. A parent owns its children; the pointer back up is plain. Reparenting and SetActive
 * share one pattern: read ActiveInHierarchy, make the change, mark every cached answer stale
 * through the shared epoch, then read again and walk the subtree's hooks only if the answer
 * flipped. Destroy only queues the object with the scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), rect_(this) {}

SceneObject::~SceneObject() = default;

// No epoch bump is needed: a new object's check stamp is 0 and the epoch starts at 1, so its
// activity is worked out when first asked.
SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(scene_, std::move(name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Strict: an object is not its own ancestor, and null gives false.
bool SceneObject::IsAncestorOf(const SceneObject* other) const {
  for (const SceneObject* o = other ? other->parent_ : nullptr; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (!parent) parent = &scene_->Root();
  if (parent == parent_) return;
  if (parent == this || IsAncestorOf(parent)) {
    Log::Error("SetParent: '" + Path() + "' cannot become a child of its own descendant");
    return;
  }
  if (!parent_) return;  // the root stays the root
  const bool was = ActiveInHierarchy();
  // Read before the move, while the old parent chain still defines them.
  const Vec3 worldPos = rect_.WorldPosition();
  const float worldRot = rect_.WorldRotation();
  const Vec3 worldScale = rect_.LossyScale();

  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = parent;
  ActivityChanged();
  rect_.Touch();  // its placement now derives from another chain
  parent->children_.push_back(std::move(self));

  if (keepWorld) {
    const Vec3 parentScale = parent->rect_.LossyScale();
    // World scale 3 under a parent scaled 2 gives local 1.5; a zero parent scale leaves the world
    // value undivided.
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    rect_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                         div(worldScale.z, parentScale.z)});
    rect_.SetWorldRotation(worldRot);
    rect_.SetWorldPosition(worldPos);
  }
  const bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  // The index is the final position: moving A to 2 in A B C D leaves B C D, then B C A D.
  s.insert(s.begin() + index, std::move(self));
  Component::HookListsChanged();
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// An empty path returns this object; among children with equal names the first wins.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
  if (!parent_) return "";
  return parent_->Path() + "/" + name_;
}

// Asking the parent refreshes its cache too, so siblings asked next stop there.
bool SceneObject::WorkOutActiveInHierarchy() const {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->ActiveInHierarchy());
  activityCheckedAt_ = activityEpoch_;
  return activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both readings are false, so the flag is stored and no hooks run.
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  ActivityChanged();
  const bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool nowActive) {
  // Hooks may change activity again; every step re-checks where things stand.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) {
      if (!ActiveInHierarchy()) return;
      if (!c->created_)
        scene_->ComponentAttached(c);
      else if (c->enabled_)
        scene_->EnableComponent(c);
    } else {
      if (ActiveInHierarchy()) return;
      scene_->DisableComponent(c);
      scene_->StopAllRoutines(c);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    SceneObject* child = children_[i].get();
    // A child switched off itself was inactive before and stays so.
    if (child->activeSelf_) child->PropagateActivation(nowActive);
  }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  ComponentsChanged();
  ChangeCounter::Bump();
  scene_->ComponentAttached(raw);
}

void SceneObject::ComponentsChanged() {
  ++componentsVersion_;
  // Rebuilt from zero, since a removed component's bits may still be held by another.
  kinds_ = 0;
  for (const auto& c : components_) kinds_ |= c->kinds_;
}

void SceneObject::Destroy() { scene_->QueueDestroy(this); }

}  // namespace engine
