// The shipped localization data: every file loads cleanly, and every language
// has every English term with the same parameters.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/text/localization.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(HALVICK_CONTENT_DIR) / "Localization";

// Collects the text between each opening brace and the next closing one, so "{A} of {B}" gives A
// and B. A set is returned because a translation may reorder or repeat parameters. An opening
// brace with no closing one after it adds nothing.
std::set<std::string> ParamNames(const std::string& text) {
  std::set<std::string> names;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t close = text.find('}', open);
    if (close != std::string::npos) names.insert(text.substr(open + 1, close - open - 1));
  }
  return names;
}

TEST(LocalizationContent, EveryLanguageLoadsAndMatchesEnglish) {
  // Capturing starts before the folder is loaded, so that errors logged for single terms are
  // counted too.
  engine::LogCapture log;
  engine::Localization::Clear();
  ASSERT_TRUE(engine::Localization::LoadFolder(kFolder));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  const char* codeTerms[] = {"h_exit", "m_exit", "k_yes", "k_no", "m_update_title", "m_update_message",
                             "k_update", "win_1", "m_multiplier", "h_fail"};
  for (const char* term : codeTerms) EXPECT_TRUE(engine::Localization::Has(term)) << term;
  engine::Localization::SetLanguage("en");
  // The number 4 takes the place of PARAM in the English text, which shows that loaded terms are
  // also filled in.
  EXPECT_EQ(engine::Localization::Format("m_multiplier", {{"PARAM", "4", true}}), "Bonus x4");

  for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "en") continue;
    const std::string code = entry.path().stem().string();
    nlohmann::json english = nlohmann::json::parse(std::ifstream(kFolder / "en.json"));
    nlohmann::json other = nlohmann::json::parse(std::ifstream(entry.path()));
    for (const auto& [term, text] : english.items()) {
      // This has to stop the test: indexing a missing key of a non-const JSON object would insert
      // a null, and reading that as a string throws.
      ASSERT_TRUE(other.contains(term)) << code << " lacks " << term;
      EXPECT_FALSE(other[term].get<std::string>().empty()) << code << " " << term;
      EXPECT_EQ(ParamNames(other[term].get<std::string>()), ParamNames(text.get<std::string>()))
          << code << " " << term;
    }
    // Every English term was found above, so equal sizes leave no room for an extra one.
    EXPECT_EQ(other.size(), english.size()) << code << " has terms English lacks";
  }
  engine::Localization::Clear();
}

}  // namespace
