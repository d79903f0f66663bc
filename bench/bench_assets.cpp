/*
 * Times the resource and template code, from a cached load to a batch of background loads. The
 * loading benchmarks write their own files to a temporary folder and point Resources at it, so
 * they need no shipped assets. App is declared first in each benchmark, so it is made before the
 * folder or the objects and destroyed last. Setup stays ahead of the loop, which alone is timed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateFields.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"

using namespace crumble;

namespace {

// A folder of small files that lives as long as one benchmark.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "crumble-bench-assets-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer; afterwards pattern holds the real folder name.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    void Write(const std::string& name, const std::string& bytes) const {
        // ofstream creates no folders, so the parents in a name like Prefabs/Items/stone1.txt come
        // first. The temporary stream closes at the end of its statement, so the bytes are written
        // out before a load looks for them.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class Piece : public Component {
public:
    int color = 0;
    Vector2 size;
    Ref<Transform> sprite;
};

void RegisterPiece() {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static keeps registration to once per process.
    static const bool registered = [] {
        ComponentRegistry::Register<Piece>("BenchPiece", [](Piece& piece, TemplateFields& fields) {
            fields.Read("color", piece.color);
            fields.Read("size", piece.size);
            fields.ReadRef("sprite", piece.sprite);
        });
        return true;
    }();
    (void)registered;
}

// A piece as the board makes them: a root with its fields and a few children.
constexpr const char* kPiece = R"({
  "name": "piece", "layer": "Default",
  "transform": { "position": [0, 0, 0], "scale": [1, 1, 1] },
  "components": [ { "type": "BenchPiece", "color": 3, "size": [1.28, 1.28], "sprite": "Sprite" } ],
  "children": [ { "name": "Sprite" }, { "name": "Shadow", "active": false },
                { "name": "Effects", "children": [ { "name": "Glow" }, { "name": "Spark" } ] } ]
})";

}  // namespace

// What a cached immediate load costs: the lookup the board pays for every piece.
static void BM_LoadCached(benchmark::State& state) {
    App app;
    BenchFolder folder;
    folder.Write("Prefabs/Items/stone1.txt", "stone");
    Resources::SetFolder(folder.path());
    Resources::Load<TextAsset>("Prefabs/Items/stone1");
    for (auto _ : state)
        benchmark::DoNotOptimize(Resources::Load<TextAsset>("Prefabs/Items/stone1"));
}
BENCHMARK(BM_LoadCached);

// A first load from disk: locate, read, parse a template.
static void BM_LoadTemplateFromDisk(benchmark::State& state) {
    App app;
    BenchFolder folder;
    folder.Write("Prefabs/piece.json", kPiece);
    Resources::SetFolder(folder.path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Resources::Load<ObjectTemplate>("Prefabs/piece"));
        // The loaded template is already released here, so unloading lets the next pass read the
        // file again. Its cost is part of the timing.
        Resources::UnloadUnusedAssets();
    }
}
BENCHMARK(BM_LoadTemplateFromDisk);

// Building one piece from its template (six objects, one component with fields).
static void BM_InstantiatePiece(benchmark::State& state) {
    App app;
    RegisterPiece();
    const auto piece = ObjectTemplate::Parse(kPiece, "piece.json").value();
    int built = 0;
    for (auto _ : state) {
        GameObject::DestroyImmediate(piece->Instantiate());
        ++built;
    }
    state.SetItemsProcessed(built);
}
BENCHMARK(BM_InstantiatePiece);

// A batch of background loads, from request to the frame that hands them over.
static void BM_LoadAsyncBatch(benchmark::State& state) {
    App app;
    BenchFolder folder;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) folder.Write("Text/t" + std::to_string(i) + ".txt", "text");
    Resources::SetFolder(folder.path());
    for (auto _ : state) {
        int arrived = 0;
        for (int i = 0; i < count; ++i) {
            // The callback counts into this pass's local by reference, so the loads have to be
            // delivered before the pass ends: hence the wait and then a frame.
            Resources::LoadAsync<TextAsset>("Text/t" + std::to_string(i),
                                            [&](std::shared_ptr<TextAsset>) { ++arrived; });
        }
        Resources::WaitForPendingLoads();
        app.Frame();
        if (arrived != count) state.SkipWithError("not every load arrived");
        Resources::UnloadUnusedAssets();
    }
    // Items are single loads: 10 passes of 64 count as 640.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadAsyncBatch)->Arg(64);
