// A debug overlay that draws one text at the top of the screen, where a scene
// carries it or something asks for it through Instance().
#pragma once

#include <string>
#include <string_view>

#include "game/foundation/singleton.h"

class MessageLogger : public Singleton<MessageLogger> {
 public:
  static constexpr const char* kTypeName = "MessageLogger";

  // Replaces the text drawn.
  void Message(std::string_view value) { text = value; }
  const std::string& Text() const { return text; }

  void OnGUI() override;

 private:
  std::string text;
};
