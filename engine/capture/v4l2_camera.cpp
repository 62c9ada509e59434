/*
 * Lists the video capture nodes of a folder and streams RGBA images from one of them through
 * libv4l2. Open settles size and format on the descriptor, then hands it to a V4l2Stream. From
 * Start on, a reader thread waits for frames, converts them and leaves the newest in latest_,
 * where Take picks it up on the caller's thread. The mutex covers latest_, fresh_ and lost_; stop_
 * is atomic, and the other values the thread reads stay fixed while it runs.
 */
#include "engine/capture/v4l2_camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/capture/v4l2_formats.h"

namespace Engine {

namespace {

// A signal can interrupt the call before it has done its work, so EINTR means try again, not
// failure.
int Ioctl(int fd, unsigned long request, void* arg) {
    int rc;
    do {
        rc = v4l2_ioctl(fd, request, arg);
    } while (rc == -1 && errno == EINTR);
    return rc;
}

// Opens a node that must be a character device, without libv4l2 (which
// would complain on the console about nodes that are no cameras); -1 otherwise.
int OpenNode(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return -1;
    // Non-blocking, so that a read without a frame returns EAGAIN instead of hanging the reader
    // thread; close-on-exec keeps child processes from holding the camera open.
    return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

// Asked of the plain node, before libv4l2 takes it.
bool IsCapture(int fd, std::string* card) {
    v4l2_capability cap{};
    int rc;
    do {
        rc = ::ioctl(fd, VIDIOC_QUERYCAP, &cap);
    } while (rc == -1 && errno == EINTR);
    if (rc != 0) return false;
    // One device can have several nodes, and capabilities describes them all together;
    // device_caps, when filled in, speaks for this node alone. Without it, a node that delivers no
    // video could pass as a camera.
    const std::uint32_t caps =
        (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) return false;
    if (card) {
        const char* text = reinterpret_cast<const char*>(cap.card);
        *card = std::string(text, strnlen(text, sizeof cap.card));
    }
    return true;
}

std::vector<V4l2Formats::OfferedSizes> OfferedRgbSizes(int fd) {
    std::vector<V4l2Formats::OfferedSizes> sizes;
    // The driver ends the list by failing the call; the bound stops the loop if one never does.
    for (std::uint32_t i = 0; i < 256; ++i) {
        v4l2_frmsizeenum e{};
        e.index = i;
        e.pixel_format = V4L2_PIX_FMT_RGB24;
        if (Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &e) != 0) break;
        if (e.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.push_back(V4l2Formats::OfferedSizes::Discrete(int(e.discrete.width),
                                                                int(e.discrete.height)));
        } else {
            const auto& s = e.stepwise;
            // A range describes all sizes in one entry, so the loop ends after it. A step of 0 is
            // raised to 1.
            sizes.push_back({int(s.min_width), int(s.max_width), int(std::max(1u, s.step_width)),
                             int(s.min_height), int(s.max_height),
                             int(std::max(1u, s.step_height))});
            break;
        }
    }
    return sizes;
}

class V4l2Stream final : public CameraStream {
  public:
    V4l2Stream(int fd, int width, int height, int stride, std::size_t imageSize)
        : fd_(fd), width_(width), height_(height), stride_(stride), imageSize_(imageSize) {}
    ~V4l2Stream() override {
        // The thread must be joined before the descriptor is closed, since it may be waiting on it
        // or reading from it.
        Stop();
        v4l2_close(fd_);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }

    bool Start(std::string*) override {
        // Starting twice keeps the running thread; assigning over a joinable std::thread would
        // terminate the program.
        if (thread_.joinable()) return true;
        // Cleared before the thread exists, or a restarted reader could see the old stop and quit
        // at once.
        stop_ = false;
        thread_ = std::thread([this] { Read(); });
        return true;
    }
    void Stop() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    Poll Take(std::vector<std::uint8_t>& rgba, std::string* reason) override {
        std::lock_guard lock(mutex_);
        // Looked at before lost_, so the last image taken before a loss is still delivered.
        if (fresh_) {
            fresh_ = false;
            // The caller's old buffer goes into latest_ and from there back to the reader, so
            // memory is reused without copying an image under the lock.
            rgba.swap(latest_);
            return Poll::Frame;
        }
        if (!lost_.empty()) {
            if (reason) *reason = lost_;
            return Poll::Lost;
        }
        return Poll::None;
    }

  private:
    void Read() {
        std::vector<std::uint8_t> raw(imageSize_), rgba;
        while (!stop_) {
            // Set up anew in each pass, because select overwrites both the set and, on Linux, the
            // remaining time.
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd_, &fds);
            timeval wait{0, 100000};  // so that Stop is seen within a tenth of a second
            const int ready = ::select(fd_ + 1, &fds, nullptr, nullptr, &wait);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) continue;
            // A failed select skips the read and goes the same way as a failed read, with its
            // errno intact.
            const int n = ready < 0 ? -1 : v4l2_read(fd_, raw.data(), raw.size());
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                std::lock_guard lock(mutex_);
                lost_ = std::strerror(errno);
                return;
            }
            // The conversion below reads stride_ bytes for each row, so anything less would mix in
            // bytes of an older frame.
            if (static_cast<std::size_t>(n) < static_cast<std::size_t>(stride_) * height_)
                continue;  // a short frame: skipped
            rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
            V4l2Formats::RgbToRgbaBottomUp(raw.data(), width_, height_, stride_, rgba.data());
            // Locked only for the swap, after the conversion, so Take never waits for a whole
            // image to be converted. An image nobody has taken is replaced.
            std::lock_guard lock(mutex_);
            latest_.swap(rgba);
            fresh_ = true;
        }
    }

    int fd_, width_, height_, stride_;
    std::size_t imageSize_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::uint8_t> latest_;
    bool fresh_ = false;
    std::string lost_;
};

}  // namespace

V4l2Camera::V4l2Camera(std::string deviceFolder) : folder_(std::move(deviceFolder)) {}

std::vector<WebCamDevice> V4l2Camera::devices() {
    std::vector<std::pair<int, WebCamDevice>> found;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const std::optional<int> number = V4l2Formats::DeviceNumber(name);
        if (!number) continue;
        const std::string path = entry.path().string();
        const int fd = OpenNode(path);
        if (fd < 0) continue;
        std::string card;
        const bool capture = IsCapture(fd, &card);
        ::close(fd);
        if (!capture) continue;
        // The path serves as the id, which is what Open opens later; the file name stands in for a
        // missing card name.
        found.push_back({*number, WebCamDevice{card.empty() ? name : card, path, true}});
    }
    // Directory order is unspecified. Sorting by number puts 2 before 10, which sorting by name
    // would not.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WebCamDevice> devices;
    for (auto& f : found) devices.push_back(std::move(f.second));
    return devices;
}

std::unique_ptr<CameraStream> V4l2Camera::Open(const WebCamDevice& device, int width, int height,
                                               int frameRate, std::string* error) {
    auto fail = [&](std::string text) -> std::unique_ptr<CameraStream> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    const int node = OpenNode(device.id);
    if (node < 0) return fail(device.id + " is no camera that can be opened");
    if (!IsCapture(node, nullptr)) {
        ::close(node);
        return fail(device.id + " does not capture video");
    }
    // From here on libv4l2 converts whatever the camera gives to RGB.
    const int fd = v4l2_fd_open(node, 0);
    if (fd < 0) {
        ::close(node);
        return fail(device.id + " cannot be read through libv4l2");
    }
    V4l2Formats::Size size{width, height};
    // Without a nearest size the requested one stands, and the driver adjusts it when the format
    // is set.
    if (auto nearest = V4l2Formats::NearestSize(OfferedRgbSizes(fd), size)) size = *nearest;
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(size.width);
    format.fmt.pix.height = static_cast<std::uint32_t>(size.height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // A driver may succeed and still put another pixel format into the struct, so the result is
    // compared as well.
    if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        const std::string reason = std::strerror(errno);
        v4l2_close(fd);
        return fail("the camera gives no RGB image: " + reason);
    }
    const int w = static_cast<int>(format.fmt.pix.width), h = static_cast<int>(format.fmt.pix.height);
    // Rows may be padded, and a reported length of 0 falls back to the packed one: 640 pixels need
    // 1920 bytes, and 480 such rows 921600.
    const int stride = std::max(static_cast<int>(format.fmt.pix.bytesperline), w * 3);
    const std::size_t imageSize =
        std::max<std::size_t>(format.fmt.pix.sizeimage, static_cast<std::size_t>(stride) * h);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        v4l2_close(fd);
        return fail("the camera agreed to no usable size");
    }
    if (frameRate > 0) {
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // This is the time per frame, not the rate: 30 frames a second is written as 1/30.
        parm.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(frameRate)};
        Ioctl(fd, VIDIOC_S_PARM, &parm);  // a camera that keeps its own rate is fine
    }
    // The stream owns the descriptor from here on and closes it in its destructor.
    return std::make_unique<V4l2Stream>(fd, w, h, stride, imageSize);
}

}  // namespace Engine
