#pragma once
// A node of the scene tree: a name, a layout rectangle, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layout_rect.h"

namespace engine {

class Scene;

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // A number the game may tag an object with (0 when made); nothing in the engine reads it.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // How far from its placement the object and everything under it are drawn, in world units: a
  // physics body is drawn between its last two steps (PhysicsWorld sets it). Only drawing reads it.
  Vec2 DrawnOffset() const { return drawnOffset_; }
  void SetDrawnOffset(Vec2 offset) { ChangeCounter::Assign(drawnOffset_, offset); }
  Scene& GetScene() const { return *scene_; }
  LayoutRect& Rect() { return rect_; }
  const LayoutRect& Rect() const { return rect_; }

  // --- hierarchy
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  // Makes a new child at the end of the sibling order (active, with default placement).
  SceneObject& CreateChild(std::string name);
  // Moves this object under another parent. keepWorld keeps its world position, rotation and
  // scale; otherwise its local placement is kept.
  void SetParent(SceneObject* parent, bool keepWorld = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Child by name (direct children), or a path "a/b/c".
  SceneObject* Find(std::string_view path) const;
  std::string Path() const;
  bool IsAncestorOf(const SceneObject* other) const;

  // --- activation
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const {
    return activityCheckedAt_ == activityEpoch_ ? activeInHierarchy_ : WorkOutActiveInHierarchy();
  }
  void SetActive(bool active);

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->hooks_ = Component::HooksOf<T>();
    c->kinds_ = Component::KindsOf<T>();
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Changes whenever a component is added to or removed from this object (for lookups kept by
  // components that would otherwise search the list every step).
  std::uint64_t ComponentsVersion() const { return componentsVersion_; }
  // Whether any component here is of one of these kinds (see Component::Kinds).
  bool HoldsKinds(std::uint32_t kinds) const { return (kinds_ & kinds) != 0; }

  // Takes effect at the end of the frame.
  void Destroy();
  bool IsBeingDestroyed() const { return destroying_; }

  // Kept when the scene changes (there is one scene; the flag is kept for the game's singletons).
  void SetKeepAcrossScenes(bool keep) { keepAcrossScenes_ = keep; }
  bool KeepAcrossScenes() const { return keepAcrossScenes_; }

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void ComponentsChanged();  // after a component came or went
  bool WorkOutActiveInHierarchy() const;
  // Any change of activity or parent anywhere: every cached ActiveInHierarchy is stale.
  static void ActivityChanged() {
    ++activityEpoch_;
    Component::HookListsChanged();
  }
  // Runs enable (and, the first time, creation) or disable hooks for the subtree.
  void PropagateActivation(bool nowActive);

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  LayoutRect rect_;
  Vec2 drawnOffset_{};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t componentsVersion_ = 1;
  std::uint32_t kinds_ = 0;  // every component's kinds, together
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool keepAcrossScenes_ = false;
  // ActiveInHierarchy is asked for per component and hook every frame; it is cached until any
  // object's activity or parent changes.
  inline static std::uint64_t activityEpoch_ = 1;
  mutable std::uint64_t activityCheckedAt_ = 0;
  mutable bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
