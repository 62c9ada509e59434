/*
 * Turns an address into a texture and hands it, or null on failure, to a callback. The resolver,
 * if set, maps the address to a location, which goes to the custom loader or else to DefaultLoad.
 * That sends locations with "://" to the web client and queues the rest as packaged files, which
 * Poll reads in a later frame. The shared State has no lock, so these calls belong on the thread
 * that runs the frame poll.
 */
#include "engine/os/addressables.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/media/image_io.h"
#include "engine/net/http/http_request.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

struct FileLoad {
    std::string path;  // empty: refused, answered with null
    Addressables::Done done;
    int askedInFrame = 0;
};

struct State {
    Addressables::Resolver resolver;
    Addressables::Loader loader;
    std::vector<FileLoad> files;
    // Stays true through ResetForTests, since the poll remains registered and a second
    // registration would run it twice a frame.
    bool hooked = false;
};
State& S() {
    static State state;
    return state;
}

std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, const std::string& what) {
    auto image = ImageFiles::Decode(bytes);
    auto texture = image ? ImageFiles::ToTexture(*image) : nullptr;
    if (!texture) Debug::LogWarning("The image at '" + what + "' could not be decoded.");
    return texture;
}

void Poll() {
    State& s = S();
    if (s.files.empty()) return;
    const int frame = Time::frameCount();
    // Due loads leave the queue before any callback runs: a callback may ask for another texture,
    // and that push into files would invalidate the iterators of a loop still walking it.
    std::vector<FileLoad> due;
    for (auto it = s.files.begin(); it != s.files.end();) {
        // A load asked for in frame 7 is skipped by a poll in frame 7 and answered in frame 8, so
        // done never runs inside the call that asked.
        if (it->askedInFrame < frame) {
            due.push_back(std::move(*it));
            it = s.files.erase(it);
        } else {
            ++it;
        }
    }
    for (FileLoad& load : due) {
        std::shared_ptr<Texture2D> texture;
        if (!load.path.empty()) try {
            const auto bytes = File::ReadAllBytes(load.path);
            texture = Decode(bytes, load.path);
        } catch (const std::exception& e) {
            Debug::LogWarning("The image at '" + load.path + "' can't be read: " + e.what());
        }
        // Outside the try, so an exception from the callback is not logged as a read error.
        if (load.done) load.done(texture);
    }
}

// A path inside the packaged assets: relative, no "..", no empty part.
bool InsideFolder(const std::string& location) {
    if (location.empty() || location.front() == '/' || location.find('\\') != std::string::npos)
        return false;
    std::size_t at = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second pass starts
    // at 2, the size, finds an empty part and refuses it.
    while (at <= location.size()) {
        std::size_t end = location.find('/', at);
        if (end == std::string::npos) end = location.size();
        const std::string part = location.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        at = end + 1;
    }
    return true;
}

void DefaultLoad(const std::string& location, Addressables::Done done) {
    State& s = S();
    if (!s.hooked) {
        s.hooked = true;
        FrameDriver::AddFramePoll(Delegate<void()>(&Poll));
    }
    if (location.find("://") != std::string::npos) {
        std::string why;
        if (!IsAllowedHttpUrl(location, WebRequests::DefaultSettings(), &why)) {
            Debug::LogWarning("The image address is not loaded: " + why);
            // A refused address is queued with an empty path, so its null arrives from Poll like
            // other file answers.
            s.files.push_back({std::string(), std::move(done), Time::frameCount()});
            return;
        }
        auto request = std::make_shared<HttpRequest>(HttpMethod::Get, location);
        WebRequests::Client().Send(
            request, HttpCompletion::Keyed(nullptr, 0, [done, location](HttpRequest& r) {
                std::shared_ptr<Texture2D> texture;
                if (r.result() == HttpResult::Success)
                    texture = Decode(r.data(), location);
                else
                    Debug::LogWarning("The image at '" + location + "' could not be loaded: " +
                                      r.error());
                if (done) done(texture);
            }));
        return;
    }
    std::string path;
    if (InsideFolder(location)) {
        path = Path::Combine(Application::PackagedAssetsPath(), location);
    } else {
        Debug::LogWarning("The image location '" + location +
                          "' is not inside the packaged assets.");
    }
    s.files.push_back({path, std::move(done), Time::frameCount()});
}

}  // namespace

void Addressables::LoadTextureAsync(const std::string& address, Done done) {
    State& s = S();
    const std::string location = s.resolver ? s.resolver(address) : address;
    // A custom loader gets the location without DefaultLoad's URL and folder checks.
    if (s.loader)
        s.loader(location, std::move(done));
    else
        DefaultLoad(location, std::move(done));
}

void Addressables::SetResolver(Resolver resolver) {
    S().resolver = std::move(resolver);
}

void Addressables::SetLoader(Loader loader) {
    S().loader = std::move(loader);
}

void Addressables::ResetForTests() {
    State& s = S();
    s.resolver = nullptr;
    s.loader = nullptr;
    // Queued loads are dropped without their callbacks being called.
    s.files.clear();
}

}  // namespace Engine
