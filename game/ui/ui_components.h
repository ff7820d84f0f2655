// Registers the HUD's and menus' components (and their authored fields) with
// engine::ComponentRegistry, so templates and scenes can name them. Call once
// at start-up, before content is loaded.
#pragma once

void RegisterUiComponents();
