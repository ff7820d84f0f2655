/*
 * Checks that a label rebuilds its text when its term, a parameter, the language or the loaded
 * texts change, and not otherwise. NeedsRefresh tells whether the label is out of date, and Text
 * brings it up to date before returning it. The fixture loads the same two terms in English and
 * German, so a language switch alone changes the result.
 */
#include "engine/text/localized_text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class LocalizedTextTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::SetLanguage("en");
    ASSERT_TRUE(Localization::LoadText("en", R"({"m_multiplier": "Bonus x{PARAM}", "win_1": "Awesome!"})",
                                       "en.json"));
    ASSERT_TRUE(Localization::LoadText("de", R"({"m_multiplier": "Bonus x{PARAM}", "win_1": "Klasse!"})",
                                       "de.json"));
  }
};

TEST_F(LocalizedTextTest, RebuildsOnlyAfterTermParameterOrLanguageChange) {
  LocalizedText label("m_multiplier");
  label.SetParam("PARAM", "4");
  EXPECT_EQ(label.Text(), "Bonus x4");
  EXPECT_FALSE(label.NeedsRefresh());

  label.SetParam("PARAM", "4");  // same value: nothing to rebuild
  EXPECT_FALSE(label.NeedsRefresh());
  label.SetParam("PARAM", "5");
  EXPECT_TRUE(label.NeedsRefresh());
  EXPECT_EQ(label.Text(), "Bonus x5");

  label.SetTerm("win_1");
  EXPECT_EQ(label.Text(), "Awesome!");
  Localization::SetLanguage("de");
  // Nobody touched the label: the language change alone makes it out of date.
  EXPECT_TRUE(label.NeedsRefresh());
  EXPECT_EQ(label.Text(), "Klasse!");
}

TEST_F(LocalizedTextTest, LocalizedParameterFollowsLanguage) {
  LocalizedText label("m_multiplier");
  // With true the value is itself a term, looked up again in the current language at each rebuild.
  label.SetParam("PARAM", "win_1", true);
  EXPECT_EQ(label.Text(), "Bonus xAwesome!");
  Localization::SetLanguage("de");
  EXPECT_EQ(label.Text(), "Bonus xKlasse!");
  label.RemoveParam("PARAM");
  // With no value left the placeholder is shown as written.
  EXPECT_EQ(label.Text(), "Bonus x{PARAM}");
}

// A term without parameters shows the loaded text itself: it must follow a
// text loaded over it and a clear, and still write escaped braces as one.
TEST_F(LocalizedTextTest, ATermWithoutParametersFollowsReloadsAndUnescapesBraces) {
  LocalizedText label("win_1");
  EXPECT_EQ(label.Text(), "Awesome!");
  // The new text is much longer than the old one, so a label still showing the old characters or
  // the old length would be noticed.
  ASSERT_TRUE(Localization::LoadText("en", R"({"win_1": "A much longer text than the first one"})", "en2.json"));
  EXPECT_EQ(label.Text(), "A much longer text than the first one");
  // Takes in the warning that the cleared term causes when it is looked up below.
  LogCapture log;
  Localization::Clear();
  EXPECT_EQ(label.Text(), "win_1");
  ASSERT_TRUE(Localization::LoadText("en", R"({"win_1": "{{not a parameter}}"})", "en3.json"));
  EXPECT_EQ(label.Text(), "{not a parameter}");
}

TEST_F(LocalizedTextTest, EmptyTermShowsNothingWithoutWarning) {
  LogCapture log;
  // A label that was given no term is not the same as one whose term is missing: it stays silent.
  LocalizedText label;
  EXPECT_EQ(label.Text(), "");
  EXPECT_EQ(log.Messages().size(), 0u);
}

}  // namespace
}  // namespace engine
