/*
 * Encodes RGBA frames and interleaved float sound into an MP4 file through FFmpeg. Open builds the
 * encoders and streams, then opens the file and writes its header. Pictures are flipped, scaled
 * and converted before Send; sound is split into planes and queued in a fifo until a full encoder
 * frame is there. Both paths end in Send, which moves finished packets into the muxer. Finish
 * drains both encoders and writes the trailer, so it comes after the last write.
 */
#include "engine/video/mp4_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

#include "engine/video/ffmpeg_support.h"

namespace Engine {

using FfmpegSupport::ErrorText;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// Each piece is stored in the object as soon as it exists, so an early return lets the destructor
// free what was built so far. Both streams must be set up before the header is written, since the
// header describes them.
std::unique_ptr<Mp4Encoder> Mp4Encoder::Open(const std::string& path,
                                             const Mp4EncoderSettings& settings,
                                             std::string* error) {
    FfmpegSupport::QuietLogs();
    std::unique_ptr<Mp4Encoder> e(new Mp4Encoder());
    e->settings_ = settings;
    e->path_ = path;
    int rc = avformat_alloc_output_context2(&e->format_, nullptr, "mp4", path.c_str());
    if (rc < 0 || !e->format_) {
        SetError(error, ErrorText("no MP4 muxer", rc));
        return nullptr;
    }
    if (!e->OpenVideo(settings, error)) return nullptr;
    if (settings.channels > 0 && !e->OpenAudio(settings, error)) return nullptr;
    e->packet_ = av_packet_alloc();
    rc = avio_open(&e->format_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        SetError(error, ErrorText(("cannot write " + path).c_str(), rc));
        return nullptr;
    }
    e->fileOpen_ = true;
    rc = avformat_write_header(e->format_, nullptr);
    if (rc < 0) {
        SetError(error, ErrorText("cannot start the MP4 file", rc));
        return nullptr;
    }
    // From here on the destructor owes the file a trailer unless Finish has taken that over.
    e->headerWritten_ = true;
    return e;
}

bool Mp4Encoder::OpenVideo(const Mp4EncoderSettings& s, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    // Without libx264, any MPEG-4 encoder FFmpeg offers will do; videoEncoderName_ records which
    // one was taken.
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        SetError(error, "this FFmpeg has neither an H.264 nor an MPEG-4 encoder");
        return false;
    }
    videoEncoderName_ = codec->name;
    video_ = avcodec_alloc_context3(codec);
    video_->width = s.width;
    video_->height = s.height;
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a frame's index serves directly as its time stamp.
    video_->time_base = AVRational{1, s.frameRate};
    video_->framerate = AVRational{s.frameRate, 1};
    video_->bit_rate = s.videoBitRate;
    // Keyframe distance in frames: 2 seconds at 30 frames a second gives 60. The floor of 1 covers
    // an interval of zero.
    video_->gop_size = std::max(1, s.keyframeIntervalSeconds * s.frameRate);
    video_->thread_count = std::max(1, s.encoderThreads);
    // MP4 keeps the codec's setup data in the file header, not in the packets. The flag only works
    // if set before the encoder is opened.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The preset is a private option of libx264, so the fallback encoder is not given it.
    if (videoEncoderName_ == "libx264") av_opt_set(video_->priv_data, "preset", "veryfast", 0);
    int rc = avcodec_open2(video_, codec, nullptr);
    if (rc < 0) {
        SetError(error, ErrorText(("cannot open the " + videoEncoderName_ + " encoder").c_str(), rc));
        return false;
    }
    videoStream_ = avformat_new_stream(format_, nullptr);
    videoStream_->time_base = video_->time_base;
    // Copied after opening, because the encoder produces its setup data only then.
    avcodec_parameters_from_context(videoStream_->codecpar, video_);

    videoFrame_ = av_frame_alloc();
    videoFrame_->format = video_->pix_fmt;
    videoFrame_->width = s.width;
    videoFrame_->height = s.height;
    rc = av_frame_get_buffer(videoFrame_, 0);
    if (rc < 0) {
        SetError(error, ErrorText("no memory for a video frame", rc));
        return false;
    }
    // Scaling and the change from RGBA to YUV happen in one pass, so the input size may differ
    // from the video's.
    scaler_ = sws_getContext(s.inputWidth, s.inputHeight, AV_PIX_FMT_RGBA, s.width, s.height,
                             AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        SetError(error, "cannot convert the frames to the encoder's format");
        return false;
    }
    return true;
}

bool Mp4Encoder::OpenAudio(const Mp4EncoderSettings& s, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) {
        SetError(error, "this FFmpeg has no AAC encoder");
        return false;
    }
    audio_ = avcodec_alloc_context3(codec);
    // FFmpeg's AAC encoder takes planar floats, one array per channel, whereas callers deliver
    // interleaved ones.
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->sample_rate = s.sampleRate;
    av_channel_layout_default(&audio_->ch_layout, s.channels);
    audio_->bit_rate = s.audioBitRate;
    audio_->time_base = AVRational{1, s.sampleRate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(audio_, codec, nullptr);
    if (rc < 0) {
        SetError(error, ErrorText("cannot open the AAC encoder", rc));
        return false;
    }
    audioStream_ = avformat_new_stream(format_, nullptr);
    audioStream_->time_base = audio_->time_base;
    avcodec_parameters_from_context(audioStream_->codecpar, audio_);

    // Layout and rate are the same on both sides, so this only separates the interleaved channels
    // and never changes the number of samples.
    rc = swr_alloc_set_opts2(&resampler_, &audio_->ch_layout, AV_SAMPLE_FMT_FLTP, s.sampleRate,
                             &audio_->ch_layout, AV_SAMPLE_FMT_FLT, s.sampleRate, 0, nullptr);
    if (rc < 0 || (rc = swr_init(resampler_)) < 0) {
        SetError(error, ErrorText("cannot convert the sound to the encoder's format", rc));
        return false;
    }
    // The encoder sets frame_size when it is opened, so the fifo and the frame are sized after
    // that. The fifo grows when more is written.
    fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, s.channels, audio_->frame_size);
    audioFrame_ = av_frame_alloc();
    audioFrame_->format = AV_SAMPLE_FMT_FLTP;
    audioFrame_->nb_samples = audio_->frame_size;
    av_channel_layout_copy(&audioFrame_->ch_layout, &audio_->ch_layout);
    audioFrame_->sample_rate = s.sampleRate;
    rc = av_frame_get_buffer(audioFrame_, 0);
    if (!fifo_ || rc < 0) {
        SetError(error, "no memory for the sound");
        return false;
    }
    return true;
}

// The trailer needs the open file, and the file's handle lives in the format context, hence this
// order. Without Finish, the encoders are not drained here, so pictures and sound they still hold
// are not written.
Mp4Encoder::~Mp4Encoder() {
    if (headerWritten_ && !finished_) av_write_trailer(format_);
    if (fileOpen_) avio_closep(&format_->pb);
    avformat_free_context(format_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&videoFrame_);
    av_frame_free(&audioFrame_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    if (fifo_) av_audio_fifo_free(fifo_);
}

// Gives the encoder one frame, then writes out every packet it has ready, which may be none or
// several. A null frame starts the drain, after which the encoder takes no more input.
bool Mp4Encoder::Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame,
                      std::string* error) {
    int rc = avcodec_send_frame(codec, frame);
    // End of file in answer to a null frame only means that the drain had already begun, so it is
    // not an error.
    if (rc < 0 && !(frame == nullptr && rc == AVERROR_EOF)) {
        SetError(error, ErrorText("the encoder refused a frame", rc));
        return false;
    }
    for (;;) {
        rc = avcodec_receive_packet(codec, packet_);
        // Either the encoder wants more input before it gives another packet, or it is fully
        // drained.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            SetError(error, ErrorText("the encoder failed", rc));
            return false;
        }
        // A frame lasts one slot; without a duration the last frame would
        // last nothing and fall out of the file's edit list.
        if (codec == video_ && packet_->duration <= 0) packet_->duration = 1;
        // The muxer may pick its own time base when the header is written, so stamps are converted
        // for each packet: 3 ticks of 1/30 become 1536 ticks of 1/15360.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Takes over the packet's data and leaves packet_ blank for the next round, so no unref is
        // needed. The muxer holds packets back as needed to interleave sound and picture in time
        // order.
        rc = av_interleaved_write_frame(format_, packet_);
        if (rc < 0) {
            SetError(error, ErrorText("cannot write to the MP4 file", rc));
            return false;
        }
    }
}

bool Mp4Encoder::WriteVideo(const std::uint8_t* rgbaBottomUp, std::int64_t frameIndex,
                            std::string* error) {
    // The encoder may still hold a reference to the previous picture; this gives the frame fresh
    // buffers in that case, so the old one is not overwritten.
    int rc = av_frame_make_writable(videoFrame_);
    if (rc < 0) {
        SetError(error, ErrorText("no memory for a video frame", rc));
        return false;
    }
    // Rows arrive bottom up; the encoder wants the top row first.
    const int stride = settings_.inputWidth * 4;
    // Starts at the last row in memory and steps backwards, which flips the picture without a
    // copy. For 4 x 3 pixels the stride is 16 bytes, and the rows are read at offsets 32, 16 and
    // 0.
    const std::uint8_t* top =
        rgbaBottomUp + static_cast<std::ptrdiff_t>(settings_.inputHeight - 1) * stride;
    const std::uint8_t* planes[1] = {top};
    const int strides[1] = {-stride};
    sws_scale(scaler_, planes, strides, 0, settings_.inputHeight, videoFrame_->data,
              videoFrame_->linesize);
    // A position in time, not a count of calls: index 45 at 30 frames a second is shown at 1.5
    // seconds.
    videoFrame_->pts = frameIndex;
    return Send(video_, videoStream_, videoFrame_, error);
}

// Works in pieces of at most 4096 frames to bound the buffer: 10000 frames go in as 4096, 4096 and
// 1808. Encoding after each piece keeps the fifo from filling up with a long gap.
bool Mp4Encoder::AppendSilence(std::int64_t frames, std::string* error) {
    const int channels = settings_.channels;
    std::vector<float> zeros(static_cast<std::size_t>(std::min<std::int64_t>(frames, 4096)), 0.0f);
    // All channels can share one block of zeros, since the fifo only reads from it.
    std::vector<void*> planes(static_cast<std::size_t>(channels), zeros.data());
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, 4096));
        if (av_audio_fifo_write(fifo_, planes.data(), n) < n) {
            SetError(error, "no memory for the sound");
            return false;
        }
        frames -= n;
        audioWritten_ += n;
        if (!EncodeAudioFrames(false, error)) return false;
    }
    return true;
}

// Splits the sound into one array per channel, queues it and encodes whatever full frames result.
// The two pointer lists name the same arrays, once in the type the converter wants and once in the
// fifo's.
bool Mp4Encoder::AppendAudio(const float* interleaved, std::int64_t frames, std::string* error) {
    const int channels = settings_.channels;
    std::vector<std::vector<float>> planes(static_cast<std::size_t>(channels),
                                           std::vector<float>(static_cast<std::size_t>(frames)));
    std::vector<std::uint8_t*> out(static_cast<std::size_t>(channels));
    std::vector<void*> fifoPlanes(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        out[static_cast<std::size_t>(c)] =
            reinterpret_cast<std::uint8_t*>(planes[static_cast<std::size_t>(c)].data());
        fifoPlanes[static_cast<std::size_t>(c)] = planes[static_cast<std::size_t>(c)].data();
    }
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(interleaved)};
    const int converted =
        swr_convert(resampler_, out.data(), static_cast<int>(frames), in, static_cast<int>(frames));
    if (converted < 0) {
        SetError(error, ErrorText("cannot convert the sound", converted));
        return false;
    }
    if (av_audio_fifo_write(fifo_, fifoPlanes.data(), converted) < converted) {
        SetError(error, "no memory for the sound");
        return false;
    }
    // Counts frames queued, not yet encoded; WriteAudio compares the next start against this.
    audioWritten_ += converted;
    return EncodeAudioFrames(false, error);
}

// Keeps the track continuous by placing sound at its start, counted in sample frames. A gap is
// filled with silence, and sound that overlaps what is already queued loses its beginning. With
// 1000 frames written, 500 frames starting at 800 lose their first 200, and the other 300 bring
// the total to 1300.
bool Mp4Encoder::WriteAudio(const float* interleaved, std::int64_t frames, std::int64_t start,
                            std::string* error) {
    // Without a sound track, sound is ignored and counts as success.
    if (!audio_ || frames <= 0) return true;
    if (start > audioWritten_ && !AppendSilence(start - audioWritten_, error)) return false;
    if (start < audioWritten_) {
        const std::int64_t overlap = audioWritten_ - start;
        if (overlap >= frames) return true;
        interleaved += overlap * settings_.channels;
        frames -= overlap;
    }
    return AppendAudio(interleaved, frames, error);
}

// Sends full encoder frames and leaves the rest queued, unless flushing. With 2500 samples a
// channel and a frame size of 1024, two frames go out and 452 samples wait; a flush sends those as
// a short last frame.
bool Mp4Encoder::EncodeAudioFrames(bool flush, std::string* error) {
    const int frameSize = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    for (;;) {
        const int available = av_audio_fifo_size(fifo_);
        if (available == 0 || (!flush && available < frameSize)) return true;
        const int n = std::min(available, frameSize);
        int rc = av_frame_make_writable(audioFrame_);
        if (rc < 0) {
            SetError(error, ErrorText("no memory for the sound", rc));
            return false;
        }
        audioFrame_->nb_samples = n;
        av_audio_fifo_read(fifo_, reinterpret_cast<void**>(audioFrame_->data), n);
        // The time base is one sample, so the running total of samples sent is the next frame's
        // time stamp.
        audioFrame_->pts = audioPts_;
        audioPts_ += n;
        if (!Send(audio_, audioStream_, audioFrame_, error)) return false;
    }
}

bool Mp4Encoder::Finish(std::string* error) {
    if (finished_) return true;
    // Set before the work, so that the destructor does not write a trailer after an attempt that
    // failed halfway.
    finished_ = true;
    if (audio_) {
        // The queued remainder must go in before the null frame, which closes the encoder to
        // further input.
        if (!EncodeAudioFrames(true, error)) return false;
        if (!Send(audio_, audioStream_, nullptr, error)) return false;
    }
    if (!Send(video_, videoStream_, nullptr, error)) return false;
    // Comes after both drains, because the trailer holds the index of all packets written.
    int rc = av_write_trailer(format_);
    if (rc < 0) {
        SetError(error, ErrorText("cannot finish the MP4 file", rc));
        return false;
    }
    // Cleared first, so the destructor does not close the file again even if closing reports an
    // error. Closing can fail because it flushes the last buffered bytes.
    fileOpen_ = false;
    rc = avio_closep(&format_->pb);
    if (rc < 0) {
        SetError(error, ErrorText("cannot close the MP4 file", rc));
        return false;
    }
    return true;
}

}  // namespace Engine
