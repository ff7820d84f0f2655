// An event of a widget (a click, a changed value) and its listeners.
//
// The widget owns the event; listeners are added with AddListener and taken
// away by the id it returns, or all at once. Listeners may add and remove
// listeners while the event is being raised: removed ones are not called any
// more, added ones are called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint32_t;  // 0 is never given out

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    ListenerId id = ++lastId_;
    entries_.push_back({id, std::move(listener)});
    ++live_;
    return id;
  }
  // Unknown ids (already removed) are ignored.
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id) Drop(e);
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) Drop(e);
    Compact();
  }
  int ListenerCount() const { return live_; }

  void Invoke(Args... args) {
    ++raising_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Index, not reference: a listener may add listeners and grow the list.
      if (entries_[i].id != 0) entries_[i].call(args...);
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;  // 0 once removed
    Listener call;
  };
  void Drop(Entry& e) {
    if (e.id == 0) return;
    e.id = 0;
    --live_;
    // The callable itself is kept until no raise is walking the list, since
    // it may be the very listener that is running.
  }
  void Compact() {
    if (raising_ > 0 || live_ == static_cast<int>(entries_.size())) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  int live_ = 0;
  int raising_ = 0;
};

}  // namespace engine
