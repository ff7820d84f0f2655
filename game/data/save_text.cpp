#include "game/data/save_text.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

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

void AppendFieldName(std::string& out, std::string_view name) {
  out += "\t\t\t\"";
  out += name;
  out += "\" : ";
}

// [SECTION] Reading

std::string_view KindName(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a fractional number";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing";
  }
  return "something else";
}

std::string FieldError(std::string_view path, std::string_view expected, const json& found) {
  std::string message = "save text, field ";
  message += path;
  message += ": expected ";
  message += expected;
  message += ", found ";
  message += KindName(found);
  return message;
}

// Reads one field of the record into its slot; a missing field keeps the slot.
class FieldReader {
 public:
  explicit FieldReader(const json& value) : value_(value) {}

  void Int(const char* name, int32_t& slot) {
    const json* field = Find(name);
    if (!field) return;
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
    Fail(name, "a 32-bit integer", *field);
  }

  void Text(const char* name, std::optional<std::string>& slot) {
    const json* field = Find(name);
    if (!field) return;
    if (field->is_null()) {
      slot.reset();
    } else if (field->is_string()) {
      slot = field->get<std::string>();
    } else {
      Fail(name, "a string or null", *field);
    }
  }

  void TextArray(const char* name, std::optional<std::vector<std::string>>& slot) {
    const json* field = Find(name);
    if (!field) return;
    if (field->is_null()) {
      slot.reset();
      return;
    }
    if (!field->is_array()) {
      Fail(name, "an array of strings or null", *field);
      return;
    }
    std::vector<std::string> items;
    items.reserve(field->size());
    for (size_t i = 0; i < field->size(); ++i) {
      const json& item = (*field)[i];
      if (!item.is_string()) {
        Fail(std::string(name) + "[" + std::to_string(i) + "]", "a string", item);
        return;
      }
      items.push_back(item.get<std::string>());
    }
    slot = std::move(items);
  }

  // The first error met, empty when every field read.
  const std::string& Error() const { return error_; }

 private:
  const json* Find(const char* name) const {
    if (!error_.empty()) return nullptr;
    auto it = value_.find(name);
    return it == value_.end() ? nullptr : &*it;
  }

  void Fail(const std::string& name, std::string_view expected, const json& found) {
    if (error_.empty()) error_ = FieldError("data.value." + name, expected, found);
  }

  const json& value_;
  std::string error_;
};

// nlohmann's message starts with an id in brackets; keep what follows it.
std::string ParseErrorMessage(const json::parse_error& error) {
  std::string_view what = error.what();
  size_t start = what.find("parse error");
  if (start != std::string_view::npos) what.remove_prefix(start);
  return "save text: " + std::string(what);
}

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
  AppendQuoted(out, tag);
  out += ",\n\t\t\"value\" : {\n";

  AppendFieldName(out, "coin");
  out += std::to_string(record.coin);
  out += ",\n";
  AppendFieldName(out, "currentLevel");
  out += std::to_string(record.currentLevel);
  out += ",\n";
  AppendFieldName(out, "maxLevel");
  out += std::to_string(record.maxLevel);
  out += ",\n";
  AppendFieldName(out, "currentCharacter");
  AppendText(out, record.currentCharacter);
  out += ",\n";
  AppendFieldName(out, "currentCube");
  AppendText(out, record.currentCube);
  out += ",\n";
  AppendFieldName(out, "characterUnlocked");
  AppendTextArray(out, record.characterUnlocked);
  out += ",\n";
  AppendFieldName(out, "cubeUnlocked");
  AppendTextArray(out, record.cubeUnlocked);
  out += ",\n";
  AppendFieldName(out, "lastGiftBoxIndex");
  out += std::to_string(record.lastGiftBoxIndex);
  out += "\n\t\t}\n\t}\n}";
  return out;
}

SaveResult<PlayerDataWraper> ReadSaveText(std::string_view text) {
  using Result = SaveResult<PlayerDataWraper>;
  try {
    json root = json::parse(text.begin(), text.end());
    if (!root.is_object()) return Result::Failure(FieldError("(top level)", "an object", root));

    auto record = root.find(kSaveRecordKey);
    if (record == root.end()) return Result::Success(PlayerDataWraper{});
    if (!record->is_object()) return Result::Failure(FieldError("data", "an object", *record));

    auto type = record->find("__type");
    if (type != record->end()) {
      if (!type->is_string()) return Result::Failure(FieldError("data.__type", "a string", *type));
      const std::string& tag = type->get_ref<const std::string&>();
      // The module word after the comma is not checked: the type name alone says what the record is.
      if (std::string_view(tag).substr(0, tag.find(',')) != kSaveRecordType) {
        return Result::Failure("save text, field data.__type: expected type " + std::string(kSaveRecordType) +
                               ", found \"" + tag + "\"");
      }
    }

    auto value = record->find("value");
    if (value == record->end()) return Result::Failure("save text, field data.value: missing");
    if (!value->is_object()) return Result::Failure(FieldError("data.value", "an object", *value));

    PlayerDataWraper out;
    FieldReader fields(*value);
    fields.Int("coin", out.coin);
    fields.Int("currentLevel", out.currentLevel);
    fields.Int("maxLevel", out.maxLevel);
    fields.Text("currentCharacter", out.currentCharacter);
    fields.Text("currentCube", out.currentCube);
    fields.TextArray("characterUnlocked", out.characterUnlocked);
    fields.TextArray("cubeUnlocked", out.cubeUnlocked);
    fields.Int("lastGiftBoxIndex", out.lastGiftBoxIndex);
    if (!fields.Error().empty()) return Result::Failure(fields.Error());
    return Result::Success(std::move(out));
  } catch (const json::parse_error& error) {
    return Result::Failure(ParseErrorMessage(error));
  } catch (const json::exception& error) {
    return Result::Failure(std::string("save text: ") + error.what());
  }
}

}  // namespace Tobrenn::Halvick
