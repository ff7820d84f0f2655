/*
 * Checks the string a label really draws, read back from the UI's draw list after a frame, as its
 * term, parameters and language change. The two tables put the parameter on opposite sides of the
 * x, so each result shows whose pattern was used.
 */
#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Localization;
using testing_support::UiTest;

class TextLabel : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Localization::SetLanguage("en");
    ASSERT_TRUE(Localization::LoadText("en", R"({"m_multiplier": "Bonus x{PARAM}", "four": "four"})", "en.json"));
    ASSERT_TRUE(Localization::LoadText("de", R"({"m_multiplier": "Bonus {PARAM}x", "four": "vier"})", "de.json"));
    label = Box("label", {0, 0}, {400, 100})->gameObject()->AddComponent<engine::Text>();
  }
  // Entry 0 is the label because the fixture makes no other widget.
  std::string_view Drawn() { return engine::UiSystem::Current().DrawList().at(0).text; }

  engine::Text* label = nullptr;
};

TEST_F(TextLabel, FillsTermParametersAndFollowsTheLanguage) {
  label->SetTerm("m_multiplier");
  label->SetParam("PARAM", "4");
  Step();
  EXPECT_EQ(Drawn(), "Bonus x4");

  label->SetParam("PARAM", "four", true);  // the value is a term itself
  Step();
  EXPECT_EQ(Drawn(), "Bonus xfour");
  // Nothing is set on the label here: the next frame must pick up both the German pattern and the
  // German word for the parameter.
  Localization::SetLanguage("de");
  Step();
  EXPECT_EQ(Drawn(), "Bonus vierx");

  label->SetText("37");  // a plain text drops the term
  Localization::SetLanguage("en");
  Step();
  EXPECT_EQ(Drawn(), "37");
  EXPECT_FALSE(label->HasTerm());
}

}  // namespace
