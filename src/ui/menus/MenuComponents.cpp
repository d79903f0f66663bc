#include "ui/menus/MenuComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/menus/UISplash.h"

namespace crumble {

namespace {

// "btnStart", "loadBar", "progressBar": paths below the start screen's object.
void ReadSplash(UISplash& splash, TemplateFields& fields) {
    fields.ReadRef("btnStart", splash.btnStart);
    fields.ReadRef("loadBar", splash.loadBar);
    fields.ReadRef("progressBar", splash.progressBar);
}

}  // namespace

void RegisterMenuComponents() {
    ComponentRegistry::Register<UISplash>("UISplash", &ReadSplash);
}

}  // namespace crumble
