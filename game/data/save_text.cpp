/*
 * Turns a player record into save text and back. Writing appends the fixed layout to one string by
 * hand, so spacing, escapes and field order are decided here, while reading goes through a JSON
 * parser and looks fields up by name in whatever order they come. The reader checks from the
 * outside in: root object, record, type tag, value object, then the single fields. Each check
 * returns a failure at once, so a record is handed out only when everything present in it had the
 * right type.
 */
#include "game/data/save_text.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace Tobrenn::Halvick {
namespace {

using nlohmann::json;

// [SECTION] Writing

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and count as control characters. With it they go out unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          // Other control characters cannot stand raw in the text and still read back.
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendText(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    AppendQuoted(out, *text);
  } else {
    out += "null";
  }
}

// Absent and empty lists stay distinct: no value gives null, an empty vector gives brackets around
// whitespace only. Items share one line, separated by bare commas.
void AppendTextArray(std::string& out, const std::optional<std::vector<std::string>>& items) {
  if (!items) {
    out += "null";
    return;
  }
  out += "[\n\t\t\t\t";
  for (size_t i = 0; i < items->size(); ++i) {
    if (i > 0) out += ',';
    AppendQuoted(out, (*items)[i]);
  }
  out += "\n\t\t\t]";
}

// The name is not escaped, so it must hold no quote, backslash or control character.
void AppendFieldName(std::string& out, std::string_view name) {
  out += "\t\t\t\"";
  out += name;
  out += "\" : ";
}

// [SECTION] Reading

// "<file>: <pointer>: expected <what>, found <kind>".
std::string Expected(std::string_view fileName, const engine::JsonPlace& at, std::string_view expected,
                     const json& found) {
  std::string what = "expected ";
  what += expected;
  what += ", found ";
  what += engine::JsonKind(found);
  return engine::PlacedMessage(fileName, at, what);
}

using engine::JsonKind;
using engine::JsonPlace;

// Reads one field of the record into its slot; a missing field keeps the slot.
// The first error met is kept and later fields are not read.
class SaveFieldReader {
 public:
  SaveFieldReader(std::string_view fileName, const json& value, const JsonPlace& at)
      : fileName_(fileName), value_(value), at_(at) {}

  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // has its own range check. 2147483647 is accepted, while 2147483648 falls through to the failure
  // below, as do 5.0 and "5".
  void Int(const char* name, int32_t& slot) {
    const json* field = Find(name);
    if (!field) return;
    // Must be tested before is_number_integer, which is also true for unsigned numbers; a huge one
    // read as int64_t could wrap into range.
    if (field->is_number_unsigned()) {
      uint64_t v = field->get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        slot = static_cast<int32_t>(v);
        return;
      }
    } else if (field->is_number_integer()) {
      int64_t v = field->get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        slot = static_cast<int32_t>(v);
        return;
      }
    }
    Fail(JsonPlace(at_, name), "a 32-bit integer", *field);
  }

  void Text(const char* name, std::optional<std::string>& slot) {
    const json* field = Find(name);
    if (!field) return;
    if (field->is_null()) {
      slot.reset();
    } else if (field->is_string()) {
      slot = field->get<std::string>();
    } else {
      Fail(JsonPlace(at_, name), "a string or null", *field);
    }
  }

  void TextArray(const char* name, std::optional<std::vector<std::string>>& slot) {
    const json* field = Find(name);
    if (!field) return;
    const JsonPlace at(at_, name);
    if (field->is_null()) {
      slot.reset();
      return;
    }
    if (!field->is_array()) {
      Fail(at, "an array of strings or null", *field);
      return;
    }
    // Items are gathered aside so that a bad element, null included, leaves the slot as it was
    // instead of half filled.
    std::vector<std::string> items;
    items.reserve(field->size());
    for (size_t i = 0; i < field->size(); ++i) {
      const json& item = (*field)[i];
      if (!item.is_string()) {
        Fail(JsonPlace(at, i), "a string", item);
        return;
      }
      items.push_back(item.get<std::string>());
    }
    slot = std::move(items);
  }

  // The first error met, empty when every field read.
  const std::string& Error() const { return error_; }

 private:
  // Gives null both for a missing field and once an error is held. Since each read method starts
  // here, the caller can list all its fields without checking after every one.
  const json* Find(const char* name) const {
    if (!error_.empty()) return nullptr;
    auto it = value_.find(name);
    return it == value_.end() ? nullptr : &*it;
  }

  void Fail(const JsonPlace& at, std::string_view expected, const json& found) {
    if (error_.empty()) error_ = Expected(fileName_, at, expected, found);
  }

  std::string_view fileName_;
  // Held by reference, like the place below: the parsed document and the place must outlive the
  // reader.
  const json& value_;
  const JsonPlace& at_;
  std::string error_;
};

}  // namespace

std::string WriteSaveText(const PlayerDataWraper& record, std::string_view moduleWord) {
  std::string out;
  out.reserve(256);
  out += "{\n\t\"";
  out += kSaveRecordKey;
  out += "\" : {\n\t\t\"__type\" : ";
  std::string tag(kSaveRecordType);
  tag += ',';
  tag += moduleWord;
  // The tag is quoted as a whole, so special characters in the module word are escaped too.
  AppendQuoted(out, tag);
  out += ",\n\t\t\"value\" : {\n";

  // Every field but the last ends with a comma.
  auto field = [&out](std::string_view name) {
    // Only the opening of the value object leaves a newline at the end. No written value does, so
    // the first field gets no comma and each later one closes the line before it.
    if (out.back() != '\n') out += ",\n";
    AppendFieldName(out, name);
  };
  field("coin");
  out += std::to_string(record.coin);
  field("currentLevel");
  out += std::to_string(record.currentLevel);
  field("maxLevel");
  out += std::to_string(record.maxLevel);
  field("currentCharacter");
  AppendText(out, record.currentCharacter);
  field("currentCube");
  AppendText(out, record.currentCube);
  field("characterUnlocked");
  AppendTextArray(out, record.characterUnlocked);
  field("cubeUnlocked");
  AppendTextArray(out, record.cubeUnlocked);
  field("lastGiftBoxIndex");
  out += std::to_string(record.lastGiftBoxIndex);
  out += "\n\t\t}\n\t}\n}";
  return out;
}

SaveResult<PlayerDataWraper> ReadSaveText(std::string_view text, std::string_view fileName) {
  using Result = SaveResult<PlayerDataWraper>;
  json root;
  engine::JsonTextError failure;
  if (!engine::ParseJsonText(text, root, failure)) return Result::Failure(failure.Message(fileName));
  const JsonPlace top;
  if (!root.is_object()) return Result::Failure(Expected(fileName, top, "an object", root));

  const JsonPlace recordAt(top, kSaveRecordKey);
  auto record = root.find(kSaveRecordKey);
  // A missing record counts as a fresh save and succeeds, whereas a record that is there but lacks
  // "value" fails further down.
  if (record == root.end()) return Result::Success(PlayerDataWraper{});
  if (!record->is_object()) return Result::Failure(Expected(fileName, recordAt, "an object", *record));

  const JsonPlace typeAt(recordAt, "__type");
  auto type = record->find("__type");
  // The tag is optional: a record without one goes on to its value, and only a tag that is present
  // has to match.
  if (type != record->end()) {
    if (!type->is_string()) return Result::Failure(Expected(fileName, typeAt, "a string", *type));
    const std::string& tag = type->get_ref<const std::string&>();
    // The module word after the comma is not checked: the type name alone says what the record is.
    if (std::string_view(tag).substr(0, tag.find(',')) != kSaveRecordType) {
      return Result::Failure(engine::PlacedMessage(
          fileName, typeAt, "expected type " + std::string(kSaveRecordType) + ", found \"" + tag + "\""));
    }
  }

  const JsonPlace valueAt(recordAt, "value");
  auto value = record->find("value");
  if (value == record->end()) return Result::Failure(engine::PlacedMessage(fileName, valueAt, "missing"));
  if (!value->is_object()) return Result::Failure(Expected(fileName, valueAt, "an object", *value));

  PlayerDataWraper out;
  SaveFieldReader fields(fileName, *value, valueAt);
  fields.Int("coin", out.coin);
  fields.Int("currentLevel", out.currentLevel);
  fields.Int("maxLevel", out.maxLevel);
  fields.Text("currentCharacter", out.currentCharacter);
  fields.Text("currentCube", out.currentCube);
  fields.TextArray("characterUnlocked", out.characterUnlocked);
  fields.TextArray("cubeUnlocked", out.cubeUnlocked);
  fields.Int("lastGiftBoxIndex", out.lastGiftBoxIndex);
  // Fields read before the error are already in the local record, which is dropped here, so no
  // partial result gets out.
  if (!fields.Error().empty()) return Result::Failure(fields.Error());
  return Result::Success(std::move(out));
}

}  // namespace Tobrenn::Halvick
