/*
 * Holds capture requests in one function-local list that RequestOnce appends to and TakePending
 * empties whole.
 */
#include "engine/ui/canvas_capture.h"

namespace Engine {

namespace {
std::vector<CanvasCapture::Request>& Pending() {
    static std::vector<CanvasCapture::Request> pending;
    return pending;
}
}  // namespace

void CanvasCapture::RequestOnce(Canvas* canvas, std::shared_ptr<Texture2D> target, Color clear,
                                Delegate<void(bool)> done) {
    if (!target) throw ArgumentNullException("target");
    // A null canvas is still queued, as a null reference, whereas a null target throws above.
    Pending().push_back(Request{canvas ? canvas->rootCanvas() : nullptr, std::move(target), clear,
                                std::move(done)});
}

bool CanvasCapture::HasPending() {
    return !Pending().empty();
}

std::vector<CanvasCapture::Request> CanvasCapture::TakePending() {
    std::vector<Request> out;
    // Swapping empties the queue at once, so a request made while this batch is served waits for
    // the next take.
    out.swap(Pending());
    return out;
}

}  // namespace Engine
