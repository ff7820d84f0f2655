// An event of the ad network and its listeners, with connections that end
// their listener when they go.
//
// The network owns the event; a listener lives as long as the connection that
// Connect returns (move-only). Either side may go first: a connection to an
// event that is gone does nothing when it ends. Listeners connected while the
// event is raised are called from the next raise on; ones that end during a
// raise are not called any more.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AdConnection {
 public:
  AdConnection() = default;
  explicit AdConnection(std::function<void()> end) : end_(std::move(end)) {}
  ~AdConnection() { Reset(); }
  AdConnection(AdConnection&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  AdConnection& operator=(AdConnection&& other) noexcept {
    if (this != &other) {
      Reset();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  AdConnection(const AdConnection&) = delete;
  AdConnection& operator=(const AdConnection&) = delete;

  bool Connected() const { return end_ != nullptr; }
  // Ends the listener now.
  void Reset() {
    if (end_) std::exchange(end_, nullptr)();
  }

 private:
  std::function<void()> end_;
};

template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;

  AdEvent() : table_(std::make_shared<Table>()) {}
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  [[nodiscard]] AdConnection Connect(Listener listener) {
    const int id = ++table_->lastId;
    table_->entries.push_back({id, std::move(listener)});
    std::weak_ptr<Table> weak = table_;
    return AdConnection([weak, id] {
      if (auto table = weak.lock()) table->Drop(id);
    });
  }

  void Raise(Args... args) {
    // Shared for the raise: a listener may end the network's last hold on it.
    std::shared_ptr<Table> table = table_;
    ++table->raising;
    const size_t count = table->entries.size();
    for (size_t i = 0; i < count; ++i) {
      // By index: a listener may connect more and grow the list.
      if (table->entries[i].id != 0) table->entries[i].call(args...);
    }
    --table->raising;
    table->Compact();
  }

  int ListenerCount() const {
    int live = 0;
    for (const auto& e : table_->entries) live += e.id != 0;
    return live;
  }

 private:
  struct Entry {
    int id;  // 0 once ended
    Listener call;
  };
  struct Table {
    std::vector<Entry> entries;
    int lastId = 0;
    int raising = 0;
    void Drop(int id) {
      for (auto& e : entries) {
        if (e.id == id) e.id = 0;  // the callable may be running; freed by Compact
      }
      Compact();
    }
    void Compact() {
      if (raising == 0) std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    }
  };
  std::shared_ptr<Table> table_;
};

}  // namespace engine
