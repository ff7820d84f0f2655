// Registers the player's components (and their authored fields) with
// engine::ComponentRegistry, so templates and scenes can name them. Call once
// at start-up, before content is loaded.
#pragma once

void RegisterPlayerComponents();
