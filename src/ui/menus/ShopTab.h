#pragma once

namespace crumble {

// Opens the shop from the map: through the tab bar when the scene has one, so
// its map tab leaves the shop again; else straight from the panel registry.
void OpenShopFromMap();

}  // namespace crumble
