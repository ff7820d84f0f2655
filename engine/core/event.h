// An event and its listeners: a widget's click, a value that changed, the end
// of a path, an ad's reward.
//
// Who may do what:
// - Only the owner raises the event: Invoke is private to the `Owner` named in
//   the event's type (`Event<Button> onClick`), so a listener cannot call it.
// - Connect adds a listener for as long as the returned `Connection` lives.
//   The connection is move-only and disconnects when destroyed, so a component
//   keeps its connections as members and its listeners go with it.
// - AddListener adds a listener for the event's whole life: only for listeners
//   that hold nothing that can go before the event (they capture nothing, or
//   only the event owner's own objects).
// - Either side may go first: a connection to an event that is gone does
//   nothing when it ends.
//
// During an invoke a listener may disconnect itself or others, connect more,
// or destroy the event's owner or the owner of another connection:
// - a listener disconnected before its turn is not called; one already called
//   is not called again;
// - a listener connected during an invoke is called from the next invoke on;
// - when the event itself goes, the listeners not yet called are not called;
// - no listener is freed while it runs.
//
// The listener lists and entries come from the block pool, so wiring a panel
// made in play (a listener that fits std::function's own storage: a pointer
// or two) allocates nothing once the pool has room.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

namespace event_detail {

// The part of an event's listener list that a connection reaches.
class ListenerList {
 public:
  virtual ~ListenerList() = default;
  virtual void Disconnect(uint32_t id) = 0;
  virtual bool IsConnected(uint32_t id) const = 0;
};

}  // namespace event_detail

// One listener on one event, ended when this goes. Move-only; empty when made
// by default or moved from.
class Connection {
 public:
  Connection() = default;
  ~Connection() { Disconnect(); }
  Connection(Connection&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // True until Disconnect, or until the event goes.
  bool Connected() const {
    std::shared_ptr<event_detail::ListenerList> list = list_.lock();
    return list != nullptr && list->IsConnected(id_);
  }
  // Ends the listener now: it is not called again, not even later in an invoke
  // under way. Does nothing when already ended.
  void Disconnect() {
    if (std::shared_ptr<event_detail::ListenerList> list = list_.lock()) list->Disconnect(id_);
    list_.reset();
    id_ = 0;
  }

 private:
  template <class Owner, class... Args>
  friend class Event;
  Connection(std::weak_ptr<event_detail::ListenerList> list, uint32_t id) : list_(std::move(list)), id_(id) {}

  std::weak_ptr<event_detail::ListenerList> list_;
  uint32_t id_ = 0;
};

template <class Owner, class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  ~Event() {
    if (list_) list_->Clear();
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Calls the listener at each invoke until the connection goes.
  [[nodiscard]] Connection Connect(Listener listener) {
    const uint32_t id = List().Add(std::move(listener));
    return Connection(list_, id);
  }
  // Calls the listener at each invoke for the event's whole life (see above).
  void AddListener(Listener listener) { List().Add(std::move(listener)); }

  int ListenerCount() const { return list_ ? list_->live : 0; }

 private:
  friend Owner;

  struct Entry {
    uint32_t id;  // 0 once disconnected
    Listener call;

    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
  };

  struct Listeners final : event_detail::ListenerList {
    // Each entry on its own, so that growing the list during an invoke never
    // moves a listener that is running.
    std::vector<std::unique_ptr<Entry>, PoolAllocator<std::unique_ptr<Entry>>> entries;
    uint32_t lastId = 0;  // 0 is never given out
    int live = 0;
    int raising = 0;

    uint32_t Add(Listener listener) {
      entries.push_back(std::make_unique<Entry>(Entry{++lastId, std::move(listener)}));
      ++live;
      return lastId;
    }
    void Disconnect(uint32_t id) override {
      for (auto& e : entries) {
        if (e->id == id && id != 0) Drop(*e);
      }
      Compact();
    }
    bool IsConnected(uint32_t id) const override {
      for (const auto& e : entries) {
        if (e->id == id && id != 0) return true;
      }
      return false;
    }
    void Clear() {
      for (auto& e : entries) Drop(*e);
      Compact();
    }
    void Drop(Entry& e) {
      if (e.id == 0) return;
      e.id = 0;
      --live;
    }
    // Frees the ended listeners once no invoke walks the list: one of them may
    // be the listener that is running.
    void Compact() {
      if (raising > 0 || live == static_cast<int>(entries.size())) return;
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    }
  };

  // Raises the event: each listener connected when the invoke began, in the
  // order they were connected.
  void Invoke(Args... args) {
    if (!list_) return;
    // Held for the walk: a listener may destroy the owner, and this event with it.
    std::shared_ptr<Listeners> list = list_;
    ++list->raising;
    const size_t count = list->entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *list->entries[i];
      if (e.id != 0) e.call(args...);
    }
    --list->raising;
    list->Compact();
  }

  Listeners& List() {
    if (!list_) list_ = std::allocate_shared<Listeners>(PoolAllocator<Listeners>());
    return *list_;
  }

  std::shared_ptr<Listeners> list_;  // made with the first listener
};

}  // namespace engine
