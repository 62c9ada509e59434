/*
 * Decodes MPEG audio through libmpg123, piece by piece with Read or in one go with DecodeMp3. Both
 * factories fill a Source and hand over to Open, which sets up the library handle, fixes the
 * output to float, scans the whole stream and records its format and length; a decoder is returned
 * only when all of that succeeded. Reopen runs Open again on the kept Source. Read then pulls
 * samples until ended_ is set, and error_ tells damage from a normal end.
 */
#include "engine/media/mp3_decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

mpg123_handle* H(void* handle) {
    return static_cast<mpg123_handle*>(handle);
}

// The local static runs mpg123_init once, at the first Open, even when several threads arrive
// together.
void InitLibrary() {
    // Only needed by old library versions; harmless on newer ones.
    static const int once = mpg123_init();
    (void)once;
}

}  // namespace

// Where the encoded bytes come from: a path, or bytes kept in memory with
// the read position of the reader callbacks.
struct Mp3Decoder::Source {
    std::string path;
    std::vector<std::uint8_t> bytes;
    bool inMemory = false;
    std::size_t position = 0;

    // Copies at most what is left and returns 0 once nothing is, which the library takes as the
    // end of input. The min keeps the subtraction from wrapping around when a seek has put the
    // position past the last byte.
    static ssize_t Read(void* self, void* buffer, size_t count) {
        auto* s = static_cast<Source*>(self);
        std::size_t left = s->bytes.size() - std::min(s->position, s->bytes.size());
        std::size_t n = std::min(count, left);
        if (n) std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
        return static_cast<ssize_t>(n);
    }
    // Follows lseek: returns the new position, or -1 for an unknown whence or a target before the
    // start. With 1000 bytes, offset -128 from SEEK_END gives 872. A target past the end is
    // accepted, and Read then delivers nothing.
    static off_t Seek(void* self, off_t offset, int whence) {
        auto* s = static_cast<Source*>(self);
        off_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<off_t>(s->position)
                     : whence == SEEK_END ? static_cast<off_t>(s->bytes.size())
                                          : -1;
        if (base < 0) return -1;
        off_t target = base + offset;
        if (target < 0) return -1;
        s->position = static_cast<std::size_t>(target);
        return target;
    }
};

Mp3Decoder::Mp3Decoder() : source_(std::make_unique<Source>()) {}

// The handle may hold a pointer to *source_, so it is closed here, before the members are
// destroyed.
Mp3Decoder::~Mp3Decoder() {
    Close();
}

void Mp3Decoder::Close() {
    if (!handle_) return;
    mpg123_close(H(handle_));
    mpg123_delete(H(handle_));
    handle_ = nullptr;
}

bool Mp3Decoder::Open(std::string& error) {
    Close();
    InitLibrary();
    ended_ = false;
    error_.clear();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        error = std::string("cannot start the MP3 decoder: ") + mpg123_plain_strerror(err);
        return false;
    }
    handle_ = mh;
    // Damaged input is reported through our own errors, not on stderr.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, then allows 32-bit float alone at each rate the library
    // knows. Read relies on this when it turns byte counts into samples.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    int opened;
    if (source_->inMemory) {
        // A reopened source has to start at byte 0 again, and the callbacks must be in place
        // before the handle is opened.
        source_->position = 0;
        mpg123_replace_reader_handle(mh, &Source::Read, &Source::Seek, nullptr);
        opened = mpg123_open_handle(mh, source_.get());
    } else {
        opened = mpg123_open(mh, source_->path.c_str());
    }
    if (opened != MPG123_OK) {
        // The message is fetched before Close, which deletes the handle it comes from.
        error = std::string("cannot open the MP3 stream: ") + mpg123_strerror(mh);
        Close();
        return false;
    }

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || channels <= 0 ||
        rate <= 0) {
        error = std::string("no MPEG audio found: ") + mpg123_strerror(mh);
        Close();
        return false;
    }
    // An encoder's Info tag announces the frame count; a scan that finds
    // fewer frames means the stream was cut short. Without the tag the
    // length is only what the scan finds.
    long encoderDelay = -1;
    double unused = 0;
    mpg123_getstate(mh, MPG123_ENC_DELAY, &encoderDelay, &unused);
    // Must be read before the scan; afterwards the same call returns the counted frames.
    const off_t announcedFrames = mpg123_framelength(mh);
    if (mpg123_scan(mh) != MPG123_OK) {
        error = std::string("the MP3 stream cannot be read through: ") + mpg123_strerror(mh);
        Close();
        return false;
    }
    const off_t scannedFrames = mpg123_framelength(mh);
    // Samples per channel, not the MPEG frames of mpg123_framelength; this is the unit
    // lengthFrames_ keeps.
    const off_t scanned = mpg123_length(mh);
    if (scanned <= 0 || scannedFrames <= 0) {
        error = "the MP3 stream holds no audio frames";
        Close();
        return false;
    }
    // With a tag announcing 1000 frames, a scan that finds 900 is refused. A negative delay means
    // no tag, so there is no count to hold the stream to.
    if (encoderDelay >= 0 && announcedFrames > 0 && scannedFrames < announcedFrames) {
        error = "the MP3 stream is cut short: " + std::to_string(scannedFrames) + " of " +
                std::to_string(announcedFrames) + " frames";
        Close();
        return false;
    }
    channels_ = channels;
    sampleRate_ = static_cast<int>(rate);
    lengthFrames_ = scanned;
    return true;
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::OpenFile(const std::string& path, std::string* error) {
    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder());
    d->source_->path = path;
    std::string why;
    if (!d->Open(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return d;
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::OpenBytes(std::vector<std::uint8_t> bytes,
                                                  std::string* error) {
    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder());
    d->source_->bytes = std::move(bytes);
    d->source_->inMemory = true;
    std::string why;
    if (!d->Open(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return d;
}

bool Mp3Decoder::Reopen() {
    // Open overwrites both fields, so the old format is saved for the comparison below.
    const int channels = channels_, rate = sampleRate_;
    std::string why;
    if (!Open(why)) {
        error_ = why;
        ended_ = true;
        return false;
    }
    if (channels_ != channels || sampleRate_ != rate) {
        // The file changed under us; refuse rather than mix garbage.
        error_ = "the MP3 stream changed its format when reopened";
        Close();
        ended_ = true;
        return false;
    }
    return true;
}

std::size_t Mp3Decoder::Read(std::span<float> out) {
    std::size_t written = 0;
    while (written < out.size() && !ended_ && handle_) {
        std::size_t done = 0;
        const std::size_t wantBytes = (out.size() - written) * sizeof(float);
        int rc = mpg123_read(H(handle_), reinterpret_cast<unsigned char*>(out.data() + written),
                             wantBytes, &done);
        // Counted before rc is looked at, since the call that reports the end or an error can
        // still have delivered samples.
        written += done / sizeof(float);
        if (rc == MPG123_OK || rc == MPG123_NEW_FORMAT) {
            if (done == 0 && rc == MPG123_OK) ended_ = true;  // no progress: treat as the end
            continue;
        }
        ended_ = true;
        if (rc != MPG123_DONE)
            error_ = std::string("MP3 decoding failed: ") + mpg123_strerror(H(handle_));
    }
    return written;
}

// The buffer is sized from the scanned length, so a single Read can take the whole stream. Damage
// on the way discards the samples already decoded and returns nullopt.
std::optional<DecodedAudio> DecodeMp3(std::vector<std::uint8_t> bytes, std::string* error) {
    auto decoder = Mp3Decoder::OpenBytes(std::move(bytes), error);
    if (!decoder) return std::nullopt;
    DecodedAudio audio;
    audio.channels = decoder->channels();
    audio.sampleRate = decoder->sampleRate();
    audio.samples.resize(static_cast<std::size_t>(decoder->lengthFrames() * decoder->channels()));
    std::size_t n = decoder->Read(audio.samples);
    if (!decoder->error().empty()) {
        if (error) *error = decoder->error();
        return std::nullopt;
    }
    // Drops the unfilled tail and any incomplete sample frame: 1999 stereo samples become 1998.
    // Open refuses a channel count of zero, so the remainder is defined.
    audio.samples.resize(n - n % static_cast<std::size_t>(audio.channels));
    return audio;
}

}  // namespace Engine
