/*
 * Collects the current frame's text labels in state held by the engine context. BeginFrame resets
 * the count but keeps the list, and Label then fills the slots again from the first.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct GuiState {
  std::vector<GuiLabel> labels;
  size_t used = 0;  // labels are reused frame to frame so the text buffers keep their capacity
};

GuiState& ContextGuiState() { return EngineContext::CurrentState<GuiState>(); }

}  // namespace

void ImmediateGui::Label(glm::vec4 rect, std::string_view text, int fontSize, Color color) {
  GuiState& s = ContextGuiState();
  if (s.used == s.labels.size()) s.labels.emplace_back();
  GuiLabel& label = s.labels[s.used++];
  label.rect = rect;
  label.text.assign(text.data(), text.size());
  label.fontSize = fontSize;
  label.color = color;
}

size_t ImmediateGui::LabelCount() { return ContextGuiState().used; }
// The index must be below LabelCount(), as later slots hold an earlier frame's labels. The
// reference is good only until Label grows the list.
const GuiLabel& ImmediateGui::GetLabel(size_t index) { return ContextGuiState().labels[index]; }

void ImmediateGui::BeginFrame() { ContextGuiState().used = 0; }

}  // namespace engine
