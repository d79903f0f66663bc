#pragma once

namespace crumble {

// Names the cell, tile and marker components for object templates.
void RegisterPieceComponents();

}  // namespace crumble
