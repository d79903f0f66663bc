#include "platform/assets/Resources.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/TypeName.h"
#include "platform/assets/WorkerPool.h"
#include "platform/core/Log.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;
using Asset = std::shared_ptr<void>;
using Load = std::function<Result<Asset>(const fs::path& file)>;
using Key = std::pair<std::type_index, std::string>;  // kind, path as written

struct Kind {
    std::vector<std::string> extensions;
    Load load;
    Resources::LoadThread thread = Resources::LoadThread::Worker;
};

// One read of one (kind, path). Requests for the same asset while it is being
// read share the job, so they all get the same object.
struct Job {
    explicit Job(Key asked) : key(std::move(asked)) {}

    Key key;
    fs::path folder;  // as it was when the job was asked for
    Kind kind;        // a copy: the worker never reads the registry
    std::uint64_t folderGeneration = 0;
    std::atomic<bool> finished = false;  // the worker publishes asset and error with it
    Asset asset;
    std::string error;
    bool settled = false;  // main thread: logged or cached already
};

struct Request {
    std::shared_ptr<Job> job;
    std::function<void(Asset)> done;
    std::uint64_t ticket = 0;  // deliveries made before it was asked for
};

struct State {
    State() : folder(Resources::DefaultFolder()) {}

    fs::path folder;
    std::uint64_t folderGeneration = 0;
    bool builtInsRegistered = false;
    std::unordered_map<std::type_index, Kind> kinds;
    std::map<Key, Asset> cache;
    std::map<Key, std::shared_ptr<Job>> inFlight;
    std::deque<Request> requests;  // in request order
    std::uint64_t deliveries = 0;  // DeliverCompleted calls so far
    // Last, so its threads stop before the jobs and kinds they use go.
    WorkerPool pool{WorkerPool::DefaultThreadCount()};
};

State& S() {
    static State state;
    return state;
}

// Text and templates are this library's own kinds; registering them on first
// use keeps them working whatever the linker keeps.
void EnsureBuiltIns() {
    State& s = S();
    if (s.builtInsRegistered) return;
    s.builtInsRegistered = true;
    Resources::RegisterKind<TextAsset>({".txt", ".json", ".csv"}, &TextAsset::Load);
    Resources::RegisterKind<ObjectTemplate>({".json"}, &ObjectTemplate::Load);
}

const Kind* FindKind(std::type_index kind) {
    EnsureBuiltIns();
    const auto found = S().kinds.find(kind);
    return found == S().kinds.end() ? nullptr : &found->second;
}

// Built by appending: "\"" + text trips a false alarm of GCC 12 at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Resource paths stay inside the folder: relative, and never climbing out.
Status CheckPath(std::string_view path) {
    if (path.empty()) return Status::Failure("the path is empty");
    if (path.front() == '/' || path.front() == '\\' || fs::path(path).has_root_path()) {
        return Status::Failure("the path is absolute; resource paths are relative to the folder");
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view segment = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment == "..") return Status::Failure("the path climbs out of the folder (\"..\")");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The path as written with each extension first, so "level_001_007.hide" keeps
// its dot; then, when it ends in one of the kind's extensions, without it.
std::vector<std::string> CandidateNames(std::string_view path, const Kind& kind) {
    std::vector<std::string> names;
    for (const std::string& extension : kind.extensions)
        names.push_back(std::string(path) + extension);
    for (const std::string& known : kind.extensions) {
        if (!EndsWith(path, known)) continue;
        const std::string_view stem = path.substr(0, path.size() - known.size());
        for (const std::string& extension : kind.extensions) {
            names.push_back(std::string(stem) + extension);
        }
        break;
    }
    return names;
}

bool IsFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

Result<fs::path> Find(const fs::path& folder, std::string_view path, const Kind& kind) {
    if (const Status checked = CheckPath(path); !checked) {
        return Result<fs::path>::Failure(checked.error());
    }
    const std::vector<std::string> names = CandidateNames(path, kind);
    for (const std::string& name : names) {
        if (fs::path file = folder / name; IsFile(file)) return file;
    }
    std::string tried;
    for (const std::string& name : names) tried += (tried.empty() ? "" : ", ") + name;
    return Result<fs::path>::Failure("no such file in " + folder.string() + " (tried " + tried +
                                     ")");
}

// Locates and loads; a loader that throws or returns nothing is a failure too.
Result<Asset> LoadFrom(const fs::path& folder, std::string_view path, const Kind& kind) {
    const Result<fs::path> file = Find(folder, path, kind);
    if (!file) return Result<Asset>::Failure(file.error());
    if (!kind.load) return Result<Asset>::Failure("the kind has no loader");
    try {
        Result<Asset> loaded = kind.load(file.value());
        if (loaded && !loaded.value()) {
            return Result<Asset>::Failure(file.value().string() + ": the loader returned nothing");
        }
        return loaded;
    } catch (const std::exception& e) {
        return Result<Asset>::Failure(file.value().string() + ": " + e.what());
    } catch (...) {
        return Result<Asset>::Failure(file.value().string() + ": unknown exception");
    }
}

void LogFailure(const Key& key, std::string_view reason) {
    Log::Error("Resources: cannot load ", Quoted(key.second), " as ", TypeName(key.first), ": ",
               reason);
}

std::string UnknownKind(std::type_index kind) {
    return "no loader is registered for " + TypeName(kind);
}

void Finish(Job& job, Result<Asset> loaded) {
    if (loaded) {
        job.asset = std::move(loaded).value();
    } else {
        job.error = loaded.error();
    }
    job.finished.store(true, std::memory_order_release);
}

void RunJob(Job& job) {
    Finish(job, LoadFrom(job.folder, job.key.second, job.kind));
}

std::shared_ptr<Job> FinishedJob(Key key, Asset asset, std::string error) {
    auto job = std::make_shared<Job>(std::move(key));
    job->asset = std::move(asset);
    job->error = std::move(error);
    job->finished = true;
    return job;
}

std::shared_ptr<Job> StartJob(Key key, const Kind& kind) {
    State& s = S();
    auto job = std::make_shared<Job>(std::move(key));
    job->folder = s.folder;
    job->kind = kind;
    job->folderGeneration = s.folderGeneration;
    if (kind.thread == Resources::LoadThread::Worker) {
        s.pool.Post([job] { RunJob(*job); });
    }
    return job;
}

// The first delivery of a job logs its failure or caches its asset; a load of
// the same asset that finished first at once wins, so every caller shares one.
Asset Settle(Job& job) {
    State& s = S();
    if (job.settled) return job.asset;
    job.settled = true;
    if (const auto mapped = s.inFlight.find(job.key);
        mapped != s.inFlight.end() && mapped->second.get() == &job) {
        s.inFlight.erase(mapped);
    }
    if (!job.asset) {
        LogFailure(job.key, job.error);
        return nullptr;
    }
    if (job.folderGeneration != s.folderGeneration) return job.asset;
    const auto [entry, added] = s.cache.emplace(job.key, job.asset);
    if (!added) job.asset = entry->second;
    return job.asset;
}

void Deliver(const Request& request, Asset asset) {
    if (!request.done) return;
    try {
        request.done(std::move(asset));
    } catch (const std::exception& e) {
        Log::Error("Resources: the callback for ", Quoted(request.job->key.second),
                   " threw: ", e.what());
    } catch (...) {
        Log::Error("Resources: the callback for ", Quoted(request.job->key.second),
                   " threw an unknown exception");
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The folder

void Resources::SetFolder(std::filesystem::path folder) {
    State& s = S();
    if (folder == s.folder) return;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Warning("Resources: the resource folder ", folder.string(), " is not a folder");
    }
    s.folder = std::move(folder);
    ++s.folderGeneration;
    s.cache.clear();
    s.inFlight.clear();
}

const std::filesystem::path& Resources::folder() {
    return S().folder;
}

std::filesystem::path Resources::DefaultFolder() {
    if (const char* fromEnvironment = std::getenv("CRUMBLE_RESOURCES");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path(error) / "resources";
    return program.parent_path() / "resources";
}

std::optional<std::filesystem::path> Resources::LocateErased(std::string_view path,
                                                             std::type_index kind) {
    const Kind* found = FindKind(kind);
    if (!found) {
        Log::Error("Resources: cannot locate ", Quoted(path), ": ", UnknownKind(kind));
        return std::nullopt;
    }
    if (const Status checked = CheckPath(path); !checked) {
        Log::Error("Resources: cannot locate ", Quoted(path), ": ", checked.error());
        return std::nullopt;
    }
    Result<fs::path> file = Find(S().folder, path, *found);
    if (!file) return std::nullopt;
    return std::move(file).value();
}

// ---------------------------------------------------------------------------
// Kinds

void Resources::RegisterErased(std::type_index kind, std::vector<std::string> extensions,
                               ErasedLoad load, LoadThread thread) {
    EnsureBuiltIns();
    std::erase_if(extensions, [&](const std::string& extension) {
        if (extension.size() > 1 && extension.front() == '.') return false;
        Log::Error("Resources: ", TypeName(kind), " extension ", Quoted(extension),
                   " is left out: an extension starts with a dot");
        return true;
    });
    State& s = S();
    s.kinds[kind] = Kind{std::move(extensions), std::move(load), thread};
    // What the old loader made must not answer for the new one.
    std::erase_if(s.cache, [&](const auto& entry) { return entry.first.first == kind; });
}

// ---------------------------------------------------------------------------
// Loading

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index kind) {
    State& s = S();
    Key key{kind, std::string(path)};
    if (const auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    const Kind* found = FindKind(kind);
    if (!found) {
        LogFailure(key, UnknownKind(kind));
        return nullptr;
    }
    Result<Asset> loaded = LoadFrom(s.folder, path, *found);
    if (!loaded) {
        LogFailure(key, loaded.error());
        return nullptr;
    }
    return s.cache.emplace(std::move(key), std::move(loaded).value()).first->second;
}

void Resources::LoadAsyncErased(std::string_view path, std::type_index kind, ErasedDone done) {
    State& s = S();
    Key key{kind, std::string(path)};
    Request request{nullptr, std::move(done), s.deliveries};
    if (const auto hit = s.cache.find(key); hit != s.cache.end()) {
        request.job = FinishedJob(key, hit->second, "");
        request.job->settled = true;
    } else if (const auto running = s.inFlight.find(key); running != s.inFlight.end()) {
        request.job = running->second;
    } else if (const Kind* found = FindKind(kind); !found) {
        request.job = FinishedJob(key, nullptr, UnknownKind(kind));
    } else if (const Status checked = CheckPath(path); !checked) {
        request.job = FinishedJob(key, nullptr, checked.error());
    } else {
        request.job = StartJob(key, *found);
        s.inFlight.emplace(key, request.job);
    }
    s.requests.push_back(std::move(request));
}

void Resources::DeliverCompleted() {
    State& s = S();
    const std::uint64_t now = ++s.deliveries;
    // Strictly in request order: a slow load holds back the ones behind it.
    while (!s.requests.empty() && s.requests.front().ticket < now) {
        Job& job = *s.requests.front().job;
        if (job.kind.thread == LoadThread::Main && !job.finished.load()) RunJob(job);
        if (!job.finished.load(std::memory_order_acquire)) break;
        const Request request = std::move(s.requests.front());
        s.requests.pop_front();
        Deliver(request, Settle(*request.job));
    }
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::WaitForPendingLoads() {
    S().pool.WaitIdle();
}

void Resources::DropPendingLoads() {
    State& s = S();
    // The loaders may use what their game owns: let them finish before it goes.
    s.pool.WaitIdle();
    s.requests.clear();
    s.inFlight.clear();
}

}  // namespace crumble
