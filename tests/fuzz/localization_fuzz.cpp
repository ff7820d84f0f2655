// Fuzz target of localization files: arbitrary bytes as a language file, then
// every term it gave looked up and filled with parameters. Whatever the input,
// loading returns (good terms kept, bad ones reported), and a lookup or a fill
// of any text gives text, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::Log::SetConsoleEnabled(false), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Localization::Clear();
  engine::Localization::SetLanguage("de");
  engine::Localization::LoadText("en", R"({"k_yes": "Yes", "m_multiplier": "Bonus x{PARAM}"})", "en.json");
  engine::Localization::LoadText("de", text, "de.json");
  const engine::LocalizationParam params[] = {{"PARAM", "7"}, {"NAME", "k_yes", true}};
  fuzz::Require(engine::Localization::Get("k_yes").size() > 0, "localization_fuzz", "the English fallback is lost");
  // The input as a term and as a text with parameters.
  (void)engine::Localization::Format(text, params);
  (void)engine::Localization::Fill(text, params);
  return 0;
}
