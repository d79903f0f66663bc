// Lays every generated picture on one sheet and captures it headless with
// the engine, so the art can be looked at as the game draws it:
//
//   artsheet RESOURCES_DIR OUT.png            every picture, in the generator's order
//   artsheet --boards RESOURCES_DIR OUT.png   sample boards: frames, markers, blockers
//
// CRUMBLE_SHEET_SCALE (pixels a world unit, 36 by default) draws it larger.
//
// RESOURCES_DIR is a resource folder holding the generated files (the
// source tree's resources/ or a build's).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/artgen/ArtCatalog.h"
#include "tools/artgen/BoardSample.h"

using namespace crumble;

namespace {

constexpr float kPixelsPerUnit = 36;  // the sheet's scale: a cell is 72 px
constexpr float kPitch = 2.5f;        // world units between neighbouring pictures
constexpr int kColumns = 20;
constexpr int kSkeletonFrames = 80;  // the special pieces' skeletons into their "normal" loop

std::vector<std::string> PicturePaths() {
    std::vector<std::string> paths;
    for (const art::ArtFile& file : art::Catalog()) {
        const std::string_view path = file.path;
        if (path.ends_with(".svg")) paths.emplace_back(path.substr(0, path.size() - 4));
    }
    return paths;
}

Camera* MakeCamera(float width, float height) {
    GameObject* object = GameObject::Create("Sheet Camera");
    object->transform().SetPosition({width / 2, -height / 2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(height / 2);
    camera->SetBackgroundColor(Color::FromRgba8(92, 148, 186));
    return camera;
}

// Each picture centred in its place, shrunk to fit when it is larger than a cell.
void LayPictures(const std::vector<std::string>& paths) {
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto sprite = Resources::Load<Sprite>(paths[k]);
        if (!sprite) continue;
        GameObject* object = GameObject::Create(paths[k]);
        const auto column = static_cast<float>(k % kColumns);
        const auto row = static_cast<float>(k / kColumns);
        object->transform().SetPosition({(column + 0.5f) * kPitch, -(row + 0.5f) * kPitch, 0});
        const Vector2 size = sprite->worldSize();
        const float fit = std::min(1.0f, 2.2f / std::max(size.x, size.y));
        object->transform().SetLocalScale({fit, fit, 1});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
    }
}

float PixelsPerUnit() {
    const char* scale = std::getenv("CRUMBLE_SHEET_SCALE");
    const float chosen = scale ? std::strtof(scale, nullptr) : 0;
    return chosen >= 8 && chosen <= 256 ? chosen : kPixelsPerUnit;
}

int Capture(App& app, float width, float height, const char* out) {
    const int pixelsWide = static_cast<int>(std::lround(width * PixelsPerUnit()));
    const int pixelsHigh = static_cast<int>(std::lround(height * PixelsPerUnit()));
    if (!app.SetScreenSize(pixelsWide, pixelsHigh).ok()) return 1;
    MakeCamera(width, height);
    const Status saved = app.SaveCapture(out);
    if (!saved.ok()) {
        std::fprintf(stderr, "artsheet: %s\n", saved.error().c_str());
        return 1;
    }
    std::printf("artsheet: wrote %s (%dx%d)\n", out, pixelsWide, pixelsHigh);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool boards = argc == 4 && std::string_view(argv[1]) == "--boards";
    if (argc != 3 && !boards) {
        std::fprintf(stderr, "usage: artsheet [--boards] RESOURCES_DIR OUT.png\n");
        return 2;
    }
    Settings settings = App::HeadlessSettings();
    settings.resourcesDir = argv[boards ? 2 : 1];
    App app(settings);
    if (boards) {
        const Vector2 size = art::BoardSample::LayAll();
        app.RunFrames(kSkeletonFrames);
        return Capture(app, size.x, size.y, argv[3]);
    }
    const std::vector<std::string> paths = PicturePaths();
    LayPictures(paths);
    const auto rows = static_cast<float>((paths.size() + kColumns - 1) / kColumns);
    return Capture(app, kColumns * kPitch, rows * kPitch, argv[2]);
}
