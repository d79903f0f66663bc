#pragma once

namespace crumble {

// Makes the menu screens' components nameable in object templates; once per run.
void RegisterMenuComponents();

}  // namespace crumble
