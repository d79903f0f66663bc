#include "game/PlayScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "services/GameCamera.h"
#include "services/ResMgr.h"
#include "ui/framework/UIManager.h"

namespace crumble {
namespace {

constexpr float kMargin = 1.5f;  // world units of background around the board
constexpr float kReferenceHeight = 11.4f;
// The bars leave the board the band between the target bar's lower edge and
// the booster bar's upper edge, in the canvas's reference pixels from the top
// (1280 high; the canvases match the screen's height).
constexpr float kCanvasHeight = 1280;
constexpr float kBandTop = 272;
constexpr float kBandBottom = 942;
constexpr float kFrameReach = 0.35f;  // world units the frame reaches past the cells

// Half the view's height that fits the board's rows and frame into the band.
float HalfHeightForBand(int rows, float nodeSize) {
    const float board = static_cast<float>(rows) * nodeSize + 2 * kFrameReach;
    return board * kCanvasHeight / (kBandBottom - kBandTop) / 2;
}

// The camera's height that puts the board's centre (the world's origin) at
// the band's centre, for a view of half height `halfHeight`.
float CameraYForBand(float halfHeight) {
    const float bandCentre = (kBandTop + kBandBottom) / 2;
    return -(kCanvasHeight / 2 - bandCentre) / kCanvasHeight * 2 * halfHeight;
}

// The play screen's canvases ("Canvas" for the bars and the scene's panels,
// "CanvasUI2" for the registry's panels, "CanvasFX" with its "Panel").
constexpr std::string_view kScreenTemplate = "Prefabs/PlayScreen/PlayScreen";
// The picture behind the board, a world drawing under everything else.
constexpr std::string_view kBackgroundTemplate = "Prefabs/PlayScreen/Background";

// The bars and panels, each a template of its own, made under their canvas in
// this order: later ones draw over earlier ones.
struct ScreenPart {
    std::string_view canvas;
    std::string_view templatePath;
};
const std::vector<ScreenPart>& ScreenParts() {
    static const std::vector<ScreenPart> parts = {
        {"Canvas", "Prefabs/PlayScreen/Top"},
        {"Canvas", "Prefabs/PlayScreen/Bottom"},
        {"Canvas", "Prefabs/PlayScreen/Target"},
        {"Canvas", "Prefabs/PlayScreen/Booster"},  // the booster bar
        {"Canvas", "Prefabs/UI/PanelBuyProps"},    // its purchase pop-up
        {"Canvas", "Prefabs/PlayScreen/TipWord"},
        {"Canvas", "Prefabs/PlayScreen/PopupTarget"},
        {"Canvas", "Prefabs/PlayScreen/NewbieHelp"},  // the tutorial
        {"Canvas", "Prefabs/PlayScreen/OutOfMove"},
        {"Canvas", "Prefabs/PlayScreen/Failed"},
        {"Canvas", "Prefabs/PlayScreen/Win"},  // the win panel
        {"Canvas", "Prefabs/PlayScreen/Pause"},
        {"CanvasFX", "Prefabs/PlayScreen/DevPanel"},  // the developer panel
    };
    return parts;
}

GameObject* InstantiateTemplate(std::string_view path, Transform* parent) {
    const auto found = ResMgr::Load<ObjectTemplate>(path);
    if (!found) {
        Log::Error("the play screen's template '", path, "' did not load (see above)");
        return nullptr;
    }
    return found->Instantiate(parent);
}

// The canvases, then each part under its canvas.
void BuildScreen() {
    InstantiateTemplate(kBackgroundTemplate, nullptr);
    GameObject* screen = InstantiateTemplate(kScreenTemplate, nullptr);
    if (!screen) return;
    for (const ScreenPart& part : ScreenParts()) {
        GameObject* canvas = GameObject::Find(part.canvas);
        if (!canvas) {
            Log::Error("the play screen has no canvas '", part.canvas, "' for '", part.templatePath,
                       "'");
            continue;
        }
        InstantiateTemplate(part.templatePath, &canvas->transform());
    }
}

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
    const int rows = level ? level->row : 9;
    const float halfHeight = std::max(static_cast<float>(rows) * nodeSize / 2 + kMargin,
                                      HalfHeightForBand(rows, nodeSize));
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
    view->transform().SetPosition({0, CameraYForBand(camera->orthographicSize()), -10});

    // The panel registry is kept for the whole run; a level entered first (the
    // developer's way) makes it here.
    if (UIManager::Instance() == nullptr)
        GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The board first, so the bars find it when they are made; it finds them
    // on its first frame.
    GameObject::Create(std::string(Board::kBoardObjectName))->AddComponent<Board>();
    BuildScreen();
}

}  // namespace crumble
