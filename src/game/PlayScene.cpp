#include "game/PlayScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "services/GameCamera.h"

namespace crumble {
namespace {

constexpr float kMargin = 1.5f;  // world units of background around the board
constexpr float kReferenceHeight = 11.4f;

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Status LoadFromFile(LevelLoader& level, const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWhole(file);
    if (!text) return Status::Failure("cannot read the level file " + file.string());
    std::filesystem::path hide = file;
    hide.replace_extension(".hide");
    return level.LoadLevel(0, *text, ReadWhole(hide));
}

}  // namespace

void PlayScene::Register() {
    if (LevelLoader::Instance() == nullptr) {
        GameObject* holder = GameObject::Create("LevelLoader");
        GameObject::DontDestroyOnLoad(holder);
        holder->AddComponent<LevelLoader>();
    }
    App::Current().scenes().RegisterScene(kName, &PlayScene::Build);
}

Status PlayScene::Prepare(const Settings& settings) {
    Register();
    LevelLoader& level = *LevelLoader::Instance();
    return settings.levelFile.empty() ? level.LoadLevel(settings.level)
                                      : LoadFromFile(level, settings.levelFile);
}

void PlayScene::Build() {
    const LevelLoader* level = LevelLoader::Instance();
    const float nodeSize = Board().nodeSize;
    const float halfHeight = static_cast<float>(level ? level->row : 9) * nodeSize / 2 + kMargin;
    const float width = static_cast<float>(level ? level->column : 9) * nodeSize + 2 * kMargin;

    GameObject* view = GameObject::Create("Main Camera");
    view->transform().SetPosition({0, 0, -10});
    auto* camera = view->AddComponent<Camera>();
    camera->SetOrthographicSize(std::max(halfHeight, kReferenceHeight));
    camera->SetBackgroundColor(Color::FromRgba8(0x31, 0x4D, 0x79));
    camera->SetMain(true);
    auto* fit = view->AddComponent<GameCamera>();
    fit->devWidth = width;
    // Fitted at once, so the level's first frame already maps the pointer as
    // every later one does (a replay's first events go in before it).
    fit->UpdateOrtho();

    GameObject::Create(std::string(Board::kBoardObjectName))->AddComponent<Board>();
}

}  // namespace crumble
