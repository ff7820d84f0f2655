// Registers the shop's component types (the shop screen, the preview stage
// and the paged item grid's widgets) with their content fields.
#pragma once

void RegisterShopComponents();
