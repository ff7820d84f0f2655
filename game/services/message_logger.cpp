/*
 * Hands the current text to the shared debug layout on each GUI pass.
 */
#include "game/services/message_logger.h"

#include "game/services/debug_label.h"

void MessageLogger::OnGUI() { DrawDebugLabel(text); }
