// Where a reader stands in a JSON document, for messages that name the file
// and the place: "Level/Level_3.json: /roads/2/prefab: expected a string".
//
// A place is a JSON pointer (RFC 6901: keys and indices joined by '/', '~'
// written "~0" and '/' "~1"). While a reader walks, each level is one
// JsonPlace on the stack pointing at its parent's, so walking costs no
// string: the pointer is spelt only when a message needs it.
//   const JsonPlace top;
//   const JsonPlace roads(top, "roads");
//   for (size_t i ...) { const JsonPlace road(roads, i); ... Fail(JsonPlace(road, "prefab"), ...); }
// A place refers to its parent and its key: both must outlive it.
// Header-only so standalone readers (fuzz targets) can use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonPlace {
 public:
  // The whole document (the empty pointer).
  JsonPlace() = default;
  // A value whose pointer is already spelt ("/roots/0/components/2"), to go on below it.
  static JsonPlace At(std::string_view pointer) {
    JsonPlace place;
    place.key_ = pointer;
    place.index_ = kSpelt;
    return place;
  }
  // Member `key` of the object at `parent`.
  JsonPlace(const JsonPlace& parent, std::string_view key) : parent_(&parent), key_(key), index_(kKey) {}
  // Element `index` of the array at `parent`.
  JsonPlace(const JsonPlace& parent, size_t index) : parent_(&parent), index_(index) {}

  JsonPlace(const JsonPlace&) = default;
  JsonPlace& operator=(const JsonPlace&) = default;

  // True for the whole document.
  bool IsTop() const { return parent_ == nullptr && (index_ != kSpelt || key_.empty()); }

  // The JSON pointer, "" for the whole document. Keys are shown for reading
  // in a log: control characters become '?' and a key longer than
  // kMaxShownKey is cut short with "...".
  std::string Pointer() const {
    std::string out;
    Append(out);
    return out;
  }

  static constexpr size_t kMaxShownKey = 64;

 private:
  static constexpr size_t kKey = static_cast<size_t>(-1);
  static constexpr size_t kSpelt = static_cast<size_t>(-2);

  void Append(std::string& out) const {
    if (parent_ != nullptr) parent_->Append(out);
    if (index_ == kSpelt) {
      out += key_;
      return;
    }
    if (parent_ == nullptr) return;  // the top
    out += '/';
    if (index_ != kKey) {
      out += std::to_string(index_);
      return;
    }
    size_t cut = key_.size() > kMaxShownKey ? kMaxShownKey : key_.size();
    while (cut < key_.size() && cut > 0 && (static_cast<unsigned char>(key_[cut]) & 0xC0) == 0x80) --cut;
    const std::string_view shown = key_.substr(0, cut);
    for (char c : shown) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '~') {
        out += "~0";
      } else if (c == '/') {
        out += "~1";
      } else if (u < 0x20 || u == 0x7f) {
        out += '?';
      } else {
        out += c;
      }
    }
    if (key_.size() > kMaxShownKey) out += "...";
  }

  const JsonPlace* parent_ = nullptr;
  std::string_view key_;  // the member's key, or the spelt pointer of At()
  size_t index_ = kKey;
};

// "<file>: <pointer>: <what>", or "<file>: <what>" for the whole document.
inline std::string PlacedMessage(std::string_view file, std::string_view pointer, std::string_view what) {
  std::string out(file);
  out += ": ";
  if (!pointer.empty()) {
    out += pointer;
    out += ": ";
  }
  out += what;
  return out;
}

inline std::string PlacedMessage(std::string_view file, const JsonPlace& place, std::string_view what) {
  return PlacedMessage(file, place.Pointer(), what);
}

}  // namespace engine
