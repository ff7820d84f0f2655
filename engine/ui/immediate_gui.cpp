#include "engine/ui/immediate_gui.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct GuiState {
  std::vector<GuiLabel> labels;
  size_t used = 0;  // labels are reused frame to frame so the text buffers keep their capacity
};

GuiState& State() { return EngineContext::CurrentState<GuiState>(); }

}  // namespace

void ImmediateGui::Label(glm::vec4 rect, std::string_view text, int fontSize, Color color) {
  GuiState& s = State();
  if (s.used == s.labels.size()) s.labels.emplace_back();
  GuiLabel& label = s.labels[s.used++];
  label.rect = rect;
  label.text.assign(text.data(), text.size());
  label.fontSize = fontSize;
  label.color = color;
}

size_t ImmediateGui::LabelCount() { return State().used; }
const GuiLabel& ImmediateGui::GetLabel(size_t index) { return State().labels[index]; }

void ImmediateGui::BeginFrame() { State().used = 0; }

}  // namespace engine
