#pragma once

namespace crumble {

// Registers the play screen's bars and panels with the template reader.
void RegisterIngameComponents();

}  // namespace crumble
