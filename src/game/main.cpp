#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/CoreServices.h"
#include "game/PlayScene.h"
#include "game/ReplayRecorder.h"
#include "game/ReplayRunner.h"
#include "game/TestLabel.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/VerticalSoftFade.h"
#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/menus/MenuScenes.h"

using namespace crumble;

namespace {

// Clicks softly at the top of every pulse of the sample piece: its
// controller raises "OnPulse" there.
class PulseClick : public Component, public AnimationEventReceiver {
public:
    PulseClick() { BindAnimationEvent("OnPulse", &PulseClick::OnPulse); }

private:
    void OnPulse() {
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(source->clip(), 0.4f);
    }
};

// Below the board: a piece pulsing by its animator (with a click on every
// pulse), a special piece's skeleton popping in and then breathing, and a
// burst of sparks over the board.
void AddAnimatedSamples() {
    GameObject* pulsing = GameObject::Create("Pulsing piece");
    pulsing->transform().SetPosition({-3, -3.9f, 0});
    auto* sprite = pulsing->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Resources::Load<Sprite>("Textures/test/piece3_orange"));
    sprite->SetSortingOrder(3);
    pulsing->AddComponent<Animator>()->SetController(
        Resources::Load<AnimatorController>("Animations/Test/pulse"));
    pulsing->AddComponent<AudioSource>()->SetClip(Resources::Load<AudioClip>("Sound/sound_switch"));
    pulsing->AddComponent<PulseClick>();

    GameObject* special = GameObject::Create("Special piece");
    special->transform().SetPosition({3, -3.9f, 0});
    auto* skeleton = special->AddComponent<SkeletonAnimation>();
    skeleton->SetInitialSkinName("red");
    skeleton->SetSkeletonData(Resources::Load<SkeletonData>("Animations/Test/star"));
    skeleton->SetSortingOrder(3);
    skeleton->state().SetAnimation(0, "create", false);
    skeleton->state().AddAnimation(0, "normal", true, 0);

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->SetLayer(Layers::FX);
    sparks->transform().SetPosition({0, 1.5f, 0});
    auto* burst = sparks->AddComponent<ParticleSystem>();
    burst->SetSortingOrder(20);
    burst->SetEffect(Resources::Load<ParticleEffect>("Effects/Test/burst"));
    burst->Play();

    auto* sound = special->AddComponent<AudioSource>();
    sound->SetClip(Resources::Load<AudioClip>("Sound/sound_create"));
    sound->Play();
}

// The component at a child path of the interface sample, or null (logged).
template <class T>
T* Part(Transform& root, std::string_view path) {
    Transform* found = root.Find(path);
    T* part = found ? found->gameObject().GetComponent<T>() : nullptr;
    if (!part) Log::Error("the interface test panel has no ", path);
    return part;
}

// The list's top and bottom fade out softly; the top fade grows with the
// distance scrolled, up to its full height.
void FadeListEdges(ScrollRect& scroll, VerticalSoftFade& fade) {
    constexpr float kEdge = 40;
    RectTransform* view = scroll.viewport();
    const Canvas* canvas = scroll.gameObject().GetComponentInParent<Canvas>();
    if (!view || !canvas || !scroll.content()) return;
    const auto corners = view->GetWorldCorners();
    const Vector2 low = canvas->WorldToScreenPoint(corners[0]);
    const Vector2 high = canvas->WorldToScreenPoint(corners[2]);
    const auto height = static_cast<float>(Screen::height());
    const float top = std::clamp(scroll.content()->anchoredPosition().y, 0.0f, kEdge);
    fade.SetSpanX(low.x, high.x);
    fade.SetFloat("_yMin", (height - high.y + top) / height);
    fade.SetFloat("_yMax", (height - low.y - kEdge) / height);
    fade.SetFloat("_yRangeTop", top / height);
    fade.SetFloat("_yRangeBottom", kEdge / height);
}

void FillList(Transform& root, Text& title) {
    auto* scroll = Part<ScrollRect>(root, "Panel/Scroll View");
    Transform* row = root.Find("Panel/Scroll View/Content/Row");
    if (!scroll || !row || !scroll->content()) return;
    for (int i = 1; i <= 20; ++i) {
        GameObject* copy = GameObject::Instantiate(row->gameObject(), scroll->content());
        const std::string label = "Item " + std::to_string(i);
        if (auto* text = Part<Text>(copy->transform(), "Label")) text->SetText(label);
        copy->GetComponent<Button>()->onClick().AddListener(
            title, [&title, label] { title.SetText(label + " picked"); });
        copy->SetActive(true);
    }
    // The canvas drives the fade around the list, so the component stays off.
    auto* fade = scroll->content()->gameObject().AddComponent<VerticalSoftFade>();
    fade->SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    FadeListEdges(*scroll, *fade);
    scroll->onValueChanged().AddListener(
        *fade, [scroll, fade](Vector2) { FadeListEdges(*scroll, *fade); });
}

// Over the bottom of the scene: a counting button, a toggle and a list that
// scrolls with soft edges. The close button hides it; the small one brings it back.
void AddInterfaceSample() {
    const auto sample = Resources::Load<ObjectTemplate>("Prefabs/Test/UITestPanel");
    if (!sample) {
        Log::Error("the interface test panel did not load (see above)");
        return;
    }
    Transform& root = sample->Instantiate()->transform();
    auto* title = Part<Text>(root, "Panel/Title/Text");
    auto* counter = Part<Button>(root, "Panel/Controls/ButtonCount");
    auto* count = Part<Text>(root, "Panel/Controls/ButtonCount/Label");
    auto* toggle = Part<Toggle>(root, "Panel/Controls/ToggleSound");
    auto* toggleLabel = Part<Text>(root, "Panel/Controls/ToggleSound/Label");
    auto* close = Part<Button>(root, "Panel/ButtonClose");
    auto* open = Part<Button>(root, "ButtonOpen");
    if (!title || !counter || !count || !toggle || !toggleLabel || !close || !open) return;
    counter->onClick().AddListener(*count, [count, clicks = 0]() mutable {
        count->SetText("Clicks: " + std::to_string(++clicks));
    });
    toggle->onValueChanged().AddListener(*toggleLabel, [toggleLabel](bool on) {
        toggleLabel->SetText(on ? "Sound on" : "Sound off");
    });
    GameObject& panel = close->transform().parent()->gameObject();
    close->onClick().AddListener(panel, [&panel, open] {
        panel.SetActive(false);
        open->gameObject().SetActive(true);
    });
    open->onClick().AddListener(panel, [&panel, open] {
        open->gameObject().SetActive(false);
        panel.SetActive(true);
    });
    FillList(root, *title);
}

// Until the game's scenes exist, ./run shows this one: sprites in sorting
// order and a line of text, built from a template, the animated samples and
// the interface sample.
void BuildTestScene() {
    const auto scene = Resources::Load<ObjectTemplate>("Prefabs/Test/TestScene");
    if (!scene) {
        Log::Error("the test scene did not load (see above)");
        return;
    }
    scene->Instantiate();
    AddAnimatedSamples();
    AddInterfaceSample();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Settings::Load(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crumble: %s\n\n%s", parsed.error.c_str(), Settings::Usage().c_str());
        return 2;
    }
    Settings settings = parsed.settings;
    if (settings.help) {
        std::printf("%s", Settings::Usage().c_str());
        return 0;
    }
    if (settings.version) {
        std::printf("crumble %s\n", CRUMBLE_VERSION);
        return 0;
    }
    if (const Status ready = CoreServices::Check(settings); !ready) {
        std::fprintf(stderr, "crumble: %s\n", ready.error().c_str());
        return 2;
    }
    if (const Status fits = ReplayRunner::CheckOptions(settings); !fits) {
        std::fprintf(stderr, "crumble: %s\n", fits.error().c_str());
        return 2;
    }
    // A replay is read and checked whole before anything runs.
    Result<Replay> replay = ReplayRunner::Load(settings);
    if (!replay) {
        std::fprintf(stderr, "crumble: %s\n", replay.error().c_str());
        return ReplayRunner::kBadReplay;
    }
    App app(settings);
    // A windowed start without a window ends here, having said why, before the
    // services touch the player's data.
    if (!settings.headless && !app.hasWindow()) return app.Run();
    // The services the start screen's scene would hold, for the whole run.
    const CoreServices coreServices(settings);
    app.SetWaitForLoadsEachFrame(settings.headless);
    MenuScenes::Register();
    ComponentRegistry::Register<TestLabel>("TestLabel", &TestLabel::ReadFields);
    app.scenes().RegisterScene("Test", BuildTestScene);
    const bool levelAsked = settings.level > 0 || !settings.levelFile.empty();
    if (levelAsked && !settings.dev) Log::Warning("--level opens a level only with --dev");
    if (levelAsked && settings.dev) {
        if (const Status prepared = PlayScene::Prepare(settings); !prepared) {
            std::fprintf(stderr, "crumble: %s\n", prepared.error().c_str());
            return 2;
        }
        if (ReplayRunner::Wanted(settings)) {
            if (const Status on = ReplayRunner::CheckOnBoard(*replay, settings); !on) {
                std::fprintf(stderr, "crumble: %s\n", on.error().c_str());
                return ReplayRunner::kBadReplay;
            }
        }
        if (!settings.record.empty()) {
            if (const Status recording =
                    ReplayRecorder::Begin(settings, ReplayRunner::LevelBoard());
                !recording) {
                std::fprintf(stderr, "crumble: %s\n", recording.error().c_str());
                return 2;
            }
        }
        app.scenes().RequestLoad(PlayScene::kName);
    } else {
        PlayScene::Register();
        app.scenes().RequestLoad(std::string(MenuScenes::kSplash));
    }
    const int code = ReplayRunner::Wanted(settings)
                         ? ReplayRunner(app, std::move(replay).value()).Run()
                         : app.Run();
    std::printf("crumble: ran %lld frames (seed %llu), scene '%s'\n",
                static_cast<long long>(app.clock().frameCount()),
                static_cast<unsigned long long>(settings.seed),
                app.scenes().activeSceneName().c_str());
    return code;
}
