/*
 * Lets a test see which component hooks ran and in what order: a hook appends one "tag:hook" line
 * to a journal that several components can share, and Count and IndexOf query it.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace qrvtest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  std::function<void()> onCreate, onFirstFrame, onFrame;

 protected:
  // The line goes in before the callback runs, so whatever the callback triggers is journaled
  // after its own "create".
  void OnCreate() override { Note("create"); if (onCreate) onCreate(); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); if (onFirstFrame) onFirstFrame(); }
  void OnFrame() override { Note("frame"); if (onFrame) onFrame(); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
  // Not owned: the journal must outlive the component, since OnDestroyed still writes to it.
  Journal* journal_;
  std::string tag_;
};

inline int Count(const Journal& j, const std::string& entry) {
  int n = 0;
  for (auto& e : j) n += e == entry;
  return n;
}

// Gives the first match, so comparing two indexes checks order; -1 means the entry never came.
inline int IndexOf(const Journal& j, const std::string& entry) {
  for (std::size_t i = 0; i < j.size(); ++i)
    if (j[i] == entry) return static_cast<int>(i);
  return -1;
}

}  // namespace qrvtest
