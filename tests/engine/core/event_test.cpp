#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Connection;
using engine::Event;

struct Owner {
  Event<Owner> changed;
  void Raise() { changed.Invoke(); }
};

// Something other than the listener that keeps a connection, and goes.
struct Holder {
  Connection connection;
};

// Only the owner raises: a listener sees no Invoke.
template <class E>
concept Raisable = requires(E& e) { e.Invoke(); };
struct OpenEvent {
  void Invoke() {}
};
static_assert(Raisable<OpenEvent>);
static_assert(!Raisable<Event<Owner>>);

// Listeners a, b and c, in that order; c's connection is kept by a holder.
// During the first raise b runs the case's action, then writes its letter
// through its captures, so a listener moved or freed while it runs shows up.
struct Rig {
  std::unique_ptr<Owner> owner = std::make_unique<Owner>();
  std::unique_ptr<Holder> holder = std::make_unique<Holder>();
  std::string log;
  Connection a, b;
  std::vector<Connection> added;
  bool acted = false;

  Connection Letter(char letter) {
    return owner->changed.Connect([this, letter] { log += letter; });
  }
  void Raise() {
    if (owner) owner->Raise();
  }
};

struct ReentrantCase {
  const char* name;
  std::function<void(Rig&)> action;
  std::string first;   // the log of the raise in which b acts
  std::string second;  // the log of the raise after it
};

}  // namespace

TEST(Event, ListenersChangedDuringAnInvokeAreNeitherSkippedNorCalledTwice) {
  const std::vector<ReentrantCase> cases = {
      {"b disconnects itself", [](Rig& r) { r.b.Disconnect(); }, "abc", "ac"},
      {"b disconnects a later listener", [](Rig& r) { r.holder->connection.Disconnect(); }, "ab", "ab"},
      {"b disconnects an earlier listener", [](Rig& r) { r.a.Disconnect(); }, "abc", "bc"},
      {"b connects a listener", [](Rig& r) { r.added.push_back(r.Letter('d')); }, "abc", "abcd"},
      {"b connects enough listeners to move the list",
       [](Rig& r) {
         for (int i = 0; i < 100; ++i) r.added.push_back(r.Letter('d'));
       },
       "abc", "abc" + std::string(100, 'd')},
      {"b replaces its own connection", [](Rig& r) { r.b = r.Letter('e'); }, "abc", "ace"},
      {"b destroys the event's owner", [](Rig& r) { r.owner.reset(); }, "ab", ""},
      {"b destroys the holder of c's connection", [](Rig& r) { r.holder.reset(); }, "ab", "ab"},
      {"b destroys the owner and c's holder",
       [](Rig& r) {
         r.owner.reset();
         r.holder.reset();
       },
       "ab", ""},
      {"b raises the event again", [](Rig& r) { r.Raise(); }, "aabcbc", "abc"},
  };
  for (const ReentrantCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.a = r.Letter('a');
    // Small enough to be stored inside the listener list's own storage.
    r.b = r.owner->changed.Connect([&r, &c] {
      if (!r.acted) {
        r.acted = true;
        c.action(r);
      }
      r.log += 'b';
    });
    r.holder->connection = r.Letter('c');
    r.Raise();
    EXPECT_EQ(r.log, c.first);
    r.log.clear();
    r.Raise();
    EXPECT_EQ(r.log, c.second);
  }
}

TEST(Event, ConnectionEndsItsListenerWhicheverSideGoesFirst) {
  int calls = 0;
  Connection kept;
  {
    Owner owner;
    Connection first = owner.changed.Connect([&] { ++calls; });
    owner.changed.AddListener([&] { calls += 10; });  // for the event's whole life
    EXPECT_TRUE(first.Connected());
    EXPECT_EQ(owner.changed.ListenerCount(), 2);

    kept = std::move(first);  // a move carries the listener over
    EXPECT_FALSE(first.Connected());
    owner.Raise();
    EXPECT_EQ(calls, 11);

    kept = owner.changed.Connect([&] { calls += 100; });  // the old listener ends
    owner.Raise();
    EXPECT_EQ(calls, 121);
    EXPECT_EQ(owner.changed.ListenerCount(), 2);

    { Connection scoped = owner.changed.Connect([&] { calls += 1000; }); }
    owner.Raise();
    EXPECT_EQ(calls, 231);
    EXPECT_TRUE(kept.Connected());
  }
  // The event went first: the connection is ended and goes quietly.
  EXPECT_FALSE(kept.Connected());
  kept.Disconnect();
}
