#pragma once

namespace crumble {

// Makes the panel widgets nameable in object templates; once per run.
void RegisterFrameworkComponents();

}  // namespace crumble
