#pragma once

namespace crumble {

// Makes the services' template components nameable (the effect that hands
// itself back to its pool, the camera fitting, ...); once per run.
void RegisterServiceComponents();

}  // namespace crumble
