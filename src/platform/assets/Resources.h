#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Result.h"

namespace crumble {

// The packed resource folder, and loading from it by resource path.
//
// A resource path is what the game writes ("Prefabs/Items/stone1",
// "Sound/sound_collect"); the file is <folder>/<path>.<ext> for one of the
// extensions registered for the asked-for kind. A name that itself contains a
// dot ("level_001_007.hide") keeps it: only a known extension is stripped.
//
// Each kind of asset (text, sprite, font, clip, template, ...) is registered by
// the library that defines it, with its file extensions and a loader.
//
// Threads: everything here is called from the main thread. A background load
// runs the kind's loader on a worker thread, so a loader registered for the
// worker must be safe to run there: read and decode the file into the asset and
// nothing more. It must not touch SDL's renderer or textures, the world or its
// objects, nor write to the Log: it reports a problem through the Result it
// returns, and Resources logs it on the main thread. A kind whose loader needs
// the main thread registers with LoadThread::Main; its background loads then run
// the loader inside DeliverCompleted, still on a later frame and in order.
class Resources {
public:
    template <class T>
    using LoadFn = std::function<Result<std::shared_ptr<T>>(const std::filesystem::path& file)>;
    template <class T>
    using Done = std::function<void(std::shared_ptr<T>)>;  // null on failure

    // Where a kind's loader runs for background loads.
    enum class LoadThread { Worker, Main };

    // --- the folder ---
    // Changing the folder forgets the cache: its assets came from the old one.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    // resources/ beside the program, or $CRUMBLE_RESOURCES when it is set.
    static std::filesystem::path DefaultFolder();
    // The file a path maps to for this kind, if one exists.
    template <class T>
    static std::optional<std::filesystem::path> Locate(std::string_view path);

    // --- kinds ---
    // Extensions with the dot (".svg"), in order of preference.
    template <class T>
    static void RegisterKind(std::vector<std::string> extensions, LoadFn<T> load);
    template <class T>
    static void RegisterKind(std::vector<std::string> extensions, LoadFn<T> load,
                             LoadThread thread);

    // --- loading ---
    // Loads at once and caches by path and kind. A failure is logged with the
    // path, returns null and is not cached.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    // Loads in the background; `done` runs on the main thread on a later frame,
    // in request order.
    template <class T>
    static void LoadAsync(std::string_view path, Done<T> done);
    // Drops cached assets that nothing else holds.
    static void UnloadUnusedAssets();
    // The frame loop calls this to hand finished background loads to their callers.
    static void DeliverCompleted();

    // Blocks until every background load asked for so far has been read, so
    // the next DeliverCompleted hands them all over. For tests and benchmarks:
    // the game never waits.
    static void WaitForPendingLoads();
    // Forgets the background loads not yet delivered, without calling them
    // back: their callers belong to a game that is shutting down.
    static void DropPendingLoads();

private:
    using ErasedLoad =
        std::function<Result<std::shared_ptr<void>>(const std::filesystem::path& file)>;
    using ErasedDone = std::function<void(std::shared_ptr<void>)>;

    static void RegisterErased(std::type_index kind, std::vector<std::string> extensions,
                               ErasedLoad load, LoadThread thread);
    static std::optional<std::filesystem::path> LocateErased(std::string_view path,
                                                             std::type_index kind);
    static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index kind);
    static void LoadAsyncErased(std::string_view path, std::type_index kind, ErasedDone done);
};

// ---------------------------------------------------------------------------

template <class T>
std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
    return LocateErased(path, typeid(T));
}

template <class T>
void Resources::RegisterKind(std::vector<std::string> extensions, LoadFn<T> load) {
    RegisterKind<T>(std::move(extensions), std::move(load), LoadThread::Worker);
}

template <class T>
void Resources::RegisterKind(std::vector<std::string> extensions, LoadFn<T> load,
                             LoadThread thread) {
    ErasedLoad erased;
    if (load) {
        erased = [load = std::move(load)](
                     const std::filesystem::path& file) -> Result<std::shared_ptr<void>> {
            Result<std::shared_ptr<T>> loaded = load(file);
            if (!loaded) return Result<std::shared_ptr<void>>::Failure(loaded.error());
            return std::shared_ptr<void>(std::move(loaded).value());
        };
    }
    RegisterErased(typeid(T), std::move(extensions), std::move(erased), thread);
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(path, typeid(T)));
}

template <class T>
void Resources::LoadAsync(std::string_view path, Done<T> done) {
    ErasedDone erased;
    if (done) {
        erased = [done = std::move(done)](std::shared_ptr<void> asset) {
            done(std::static_pointer_cast<T>(std::move(asset)));
        };
    }
    LoadAsyncErased(path, typeid(T), std::move(erased));
}

}  // namespace crumble
