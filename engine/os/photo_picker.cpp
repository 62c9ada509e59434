/*
 * Runs one picture request at a time, from the call to the stored file's path. PickImage and
 * TakePicture fill the single Pending slot and return; Poll, called by the frame driver, then
 * checks whether the request's source is ready. The chooser program and the camera report through
 * job structs with a mutex each, while the rest of State has no lock and belongs to the main
 * thread. Store or StorePicture writes the file, and the answer is called last, with an empty path
 * on failure. Calls made while the slot is taken are answered from a separate list.
 */
#include "engine/os/photo_picker.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/process.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

// A chooser program running on a thread of its own: it blocks until the
// player answers.
struct ChooserJob {
    std::mutex mutex;
    bool done = false;
    ProcessResult result;
};

// The camera's answer, which may come from another thread.
struct StillJob {
    std::mutex mutex;
    bool done = false;
    std::optional<PixelImage> image;
};

enum class Source { Fixed, Program, Drop, Camera };

struct Pending {
    Source source = Source::Drop;
    std::string fileName;  // empty for a camera picture
    PhotoPicker::Answer answer;
    int askedInFrame = 0;
    std::string chosen;
    bool cancelled = false;
    // Shared with the worker thread, so the job outlives this Pending if that is dropped first.
    std::shared_ptr<ChooserJob> chooser;
    std::shared_ptr<StillJob> still;
};

struct State {
    std::optional<Pending> pending;
    std::string fixedPath;
    PhotoPicker::Chooser chooser = PhotoPicker::Chooser::Auto;
    PhotoPicker::StillCamera camera;
    // Answers that can't wait for a pick (a second call while one is open).
    std::vector<std::pair<PhotoPicker::Answer, int>> refused;
    bool hooked = false;
    int pictureCounter = 0;
};
State& S() {
    static State state;
    return state;
}

void Poll();

void Hook() {
    if (S().hooked) return;
    S().hooked = true;
    FrameDriver::AddFramePoll(Delegate<void()>(&Poll));
}

bool PlainFileName(const std::string& name) {
    // The name is joined to the data folder, so separators and the two dot names are refused:
    // "cover.jpg" passes, "../cover.jpg" doesn't.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool IsPicture(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The size tests come first to keep the byte reads in bounds. The leading bytes decide,
    // whatever the file's extension says.
    const bool png = bytes.size() >= 8 && b[0] == 0x89 && bytes.compare(1, 3, "PNG") == 0;
    const bool jpeg = bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return png || jpeg;
}

// The chosen file copied under the given name; empty (logged) when it can't be.
std::string Store(const std::string& chosen, const std::string& fileName) {
    struct stat info {};
    // stat follows links, and only a regular file goes on: reading a pipe, for one, could block
    // the main thread.
    if (stat(chosen.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Debug::LogWarning("Photo picker: '" + chosen + "' is no file.");
        return {};
    }
    if (std::uint64_t(info.st_size) > PhotoPicker::kMaxPictureBytes) {
        Debug::LogWarning("Photo picker: '" + chosen + "' is larger than 32 MiB.");
        return {};
    }
    // The player's own picture: a link to it is followed, as the chooser did.
    std::string bytes;
    try {
        const auto raw = File::ReadAllBytes(chosen);
        bytes.assign(raw.begin(), raw.end());
    } catch (const std::exception& e) {
        Debug::LogWarning("Photo picker: '" + chosen + "' can't be read: " + e.what());
        return {};
    }
    // Checked again on the bytes read, as the file can grow after stat.
    if (bytes.size() > PhotoPicker::kMaxPictureBytes) {
        Debug::LogWarning("Photo picker: '" + chosen + "' is larger than 32 MiB.");
        return {};
    }
    if (!IsPicture(bytes)) {
        Debug::LogWarning("Photo picker: '" + chosen + "' is no PNG or JPEG picture.");
        return {};
    }
    const std::string target = Path::Combine(Application::PersistentDataPath(), fileName);
    try {
        File::WriteAtomically(target, bytes);
    } catch (const std::exception& e) {
        Debug::LogWarning("Photo picker: the picture can't be stored: " + std::string(e.what()));
        return {};
    }
    return target;
}

std::string StorePicture(const PixelImage& image) {
    const std::vector<std::uint8_t> jpeg = ImageFiles::EncodeJpeg(image);
    if (jpeg.empty()) return {};
    // The counter keeps two pictures taken within one second apart: the first names end in -1.jpg
    // and -2.jpg.
    const std::string name = "CameraPhoto-" + DateTime::UtcNow().ToString("yyyyMMdd-HHmmss") +
                             "-" + std::to_string(++S().pictureCounter) + ".jpg";
    const std::string target = Path::Combine(Application::PersistentDataPath(), name);
    try {
        File::WriteAtomically(target, std::string_view(reinterpret_cast<const char*>(jpeg.data()),
                                                       jpeg.size()));
    } catch (const std::exception& e) {
        Debug::LogWarning("Camera: the picture can't be stored: " + std::string(e.what()));
        return {};
    }
    return target;
}

std::vector<std::string> ChooserCommand(PhotoPicker::Chooser chooser) {
    using C = PhotoPicker::Chooser;
    // Auto tries zenity before kdialog. A chooser set by name but absent from PATH yields an empty
    // command, and PickImage then falls back to waiting for a drop.
    const bool zenity = (chooser == C::Auto || chooser == C::Zenity) && Process::IsOnPath("zenity");
    if (zenity)
        return {"zenity", "--file-selection", "--title=Choose a picture",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    const bool kdialog =
        (chooser == C::Auto || chooser == C::Kdialog) && Process::IsOnPath("kdialog");
    if (kdialog) {
        const char* home = std::getenv("HOME");
        return {"kdialog", "--getopenfilename", home && *home ? home : "/",
                "image/png image/jpeg"};
    }
    return {};
}

void Finish(Pending done, std::string path) {
    if (done.answer) done.answer(path);
}

void Poll() {
    State& s = S();
    const int frame = Time::frameCount();
    if (!s.refused.empty()) {
        // The list is taken out first, since an answer may call PickImage and add to s.refused
        // during the loop. An entry from frame 10 is put back in frame 10 and answered in 11.
        auto refused = std::move(s.refused);
        s.refused.clear();
        for (auto& [answer, asked] : refused) {
            if (asked < frame) {
                if (answer) answer(std::string());
            } else {
                s.refused.emplace_back(std::move(answer), asked);
            }
        }
    }
    if (!s.pending || s.pending->askedInFrame >= frame) return;
    Pending& p = *s.pending;
    bool ready = p.cancelled || !p.chosen.empty();
    std::string stored;
    switch (p.source) {
        case Source::Fixed:
            // Read now rather than at the call, so a path changed in between counts; one cleared
            // in between ends in an empty answer.
            p.chosen = s.fixedPath;
            ready = true;
            break;
        case Source::Program: {
            std::lock_guard lock(p.chooser->mutex);
            // Until done is set, result is not filled in. The lock ends with this case, before p
            // is moved from below.
            if (!p.chooser->done) break;
            ready = true;
            const ProcessResult& r = p.chooser->result;
            // Only the first line counts: "/p/a.png\n" becomes "/p/a.png". Without a newline find
            // gives npos and substr keeps the whole output.
            std::string line = r.output.substr(0, r.output.find('\n'));
            if (r.started && r.exitCode == 0 && !line.empty())
                p.chosen = line;
            else
                p.cancelled = true;
            break;
        }
        case Source::Drop:
            // A drop that has already arrived wins over Escape in the same frame.
            if (!ready && Input::GetKeyDown(KeyCode::Escape)) {
                p.cancelled = true;
                ready = true;
            }
            break;
        case Source::Camera: {
            std::lock_guard lock(p.still->mutex);
            if (!p.still->done) break;
            ready = true;
            if (p.still->image && !p.still->image->empty())
                stored = StorePicture(*p.still->image);
            else
                p.cancelled = true;
            break;
        }
    }
    if (!ready) return;
    if (!p.cancelled && p.source != Source::Camera && !p.chosen.empty())
        stored = Store(p.chosen, p.fileName);
    // The slot is emptied before the answer runs, so the answer can start the next pick without
    // being refused as busy. p must not be used after the reset.
    Pending done = std::move(p);
    s.pending.reset();
    Finish(std::move(done), stored);
}

bool RefuseWhenBusy(PhotoPicker::Answer& answer) {
    if (!S().pending) return false;
    Debug::LogWarning("Photo picker: another picture is still being chosen.");
    // The answer is moved from only on this path; when false is returned the caller still has it.
    S().refused.emplace_back(std::move(answer), Time::frameCount());
    return true;
}

}  // namespace

void PhotoPicker::PickImage(const std::string& fileName, Answer answer) {
    Hook();
    if (RefuseWhenBusy(answer)) return;
    Pending p;
    p.answer = std::move(answer);
    p.askedInFrame = Time::frameCount();
    p.fileName = fileName;
    // A bad name never takes the slot, so another pick can follow at once.
    if (!PlainFileName(fileName)) {
        Debug::LogWarning("Photo picker: '" + fileName + "' is no plain file name.");
        S().refused.emplace_back(std::move(p.answer), p.askedInFrame);
        return;
    }
    State& s = S();
    // A fixed path beats any chooser setting, then comes a program. An empty command means Drop,
    // None or no program found, and the branches below tell these apart.
    if (!s.fixedPath.empty()) {
        p.source = Source::Fixed;
    } else if (auto command = s.chooser == Chooser::None || s.chooser == Chooser::Drop
                                  ? std::vector<std::string>{}
                                  : ChooserCommand(s.chooser);
               !command.empty()) {
        p.source = Source::Program;
        p.chooser = std::make_shared<ChooserJob>();
        // The thread holds its own share of the job and a copy of the command, so it can run on
        // after a reset. It takes the lock only once Run has returned, so Poll doesn't wait on the
        // player.
        std::thread([job = p.chooser, command] {
            // The player may take minutes; an hour is the end of patience.
            ProcessResult result = Process::Run(command, 3600 * 1000, 4096);
            std::lock_guard lock(job->mutex);
            job->result = std::move(result);
            job->done = true;
        }).detach();
    } else if (s.chooser == Chooser::None) {
        Debug::LogWarning("Photo picker: no way to choose a picture is set up.");
        p.source = Source::Drop;
        // Cancelled from the start, so Poll answers with an empty path in a later frame instead of
        // waiting for a drop.
        p.cancelled = true;
    } else {
        Debug::Log("Photo picker: drop a picture onto the window, or press Escape.");
        p.source = Source::Drop;
    }
    s.pending = std::move(p);
}

void PhotoPicker::TakePicture(Answer answer) {
    Hook();
    if (RefuseWhenBusy(answer)) return;
    Pending p;
    p.answer = std::move(answer);
    p.askedInFrame = Time::frameCount();
    p.source = Source::Camera;
    p.still = std::make_shared<StillJob>();
    State& s = S();
    if (!s.camera) {
        Debug::LogWarning("Camera: there is no camera to take a picture with.");
        // Done without an image counts as cancelled in Poll.
        p.still->done = true;
    }
    auto still = p.still;
    // The slot is filled before the camera is called, since it may answer at once; even then Poll
    // holds the path back until a later frame.
    s.pending = std::move(p);
    if (s.camera) {
        s.camera(StillDone::Keyed(still.get(), 1, [still](std::optional<PixelImage> image) {
            std::lock_guard lock(still->mutex);
            if (still->done) return;  // a second answer of the camera's
            still->image = std::move(image);
            still->done = true;
        }));
    }
}

bool PhotoPicker::busy() {
    return S().pending.has_value();
}

void PhotoPicker::OfferDroppedFile(const std::string& path) {
    auto& p = S().pending;
    // The first file dropped counts; Poll checks and stores it.
    if (!p || p->source != Source::Drop || p->cancelled || !p->chosen.empty()) return;
    p->chosen = path;
}

void PhotoPicker::SetFixedPath(const std::string& path) {
    S().fixedPath = path;
}

void PhotoPicker::SetChooser(Chooser chooser) {
    S().chooser = chooser;
}

void PhotoPicker::SetStillCamera(StillCamera camera) {
    S().camera = std::move(camera);
}

void PhotoPicker::ApplySettings(const SettingLookup& settings) {
    if (auto path = settings("photo-picker-path")) SetFixedPath(*path);
    if (auto chooser = settings("photo-picker")) {
        const struct {
            const char* name;
            Chooser chooser;
        } names[] = {{"auto", Chooser::Auto},
                     {"zenity", Chooser::Zenity},
                     {"kdialog", Chooser::Kdialog},
                     {"drop", Chooser::Drop},
                     {"none", Chooser::None}};
        bool known = false;
        for (const auto& n : names)
            if (*chooser == n.name) {
                SetChooser(n.chooser);
                known = true;
            }
        if (!known)
            Debug::LogWarning("The photo-picker setting is none of auto, zenity, kdialog, drop, "
                              "none; auto is used.");
    }
}

// A chooser still open keeps running, but its result reaches no one, as its Pending is gone.
// hooked stays set, so the poll isn't added twice.
void PhotoPicker::ResetForTests() {
    State& s = S();
    s.pending.reset();
    s.fixedPath.clear();
    s.chooser = Chooser::Auto;
    s.camera = nullptr;
    s.refused.clear();
    s.pictureCounter = 0;
}

}  // namespace Engine
