/*
 * Demuxes the video track of a local file with libavformat, decodes it with libavcodec and scales
 * each picture to RGBA with libswscale. Open sets everything up step by step and gives up with a
 * message at the first step that fails. Next then pulls pictures out of the codec, feeding it
 * packets only when it asks for more, and Convert turns each picture into the caller's frame. One
 * frame_ and one packet_ are reused for the whole track. Once ended_ is set, Next keeps returning
 * false.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include "engine/video/ffmpeg_support.h"

namespace Engine {

using FfmpegSupport::ErrorText;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string* error,
                                                 int outWidth, int outHeight) {
    FfmpegSupport::QuietLogs();
    // Once d exists, returning through here also destroys it, and the destructor frees whatever
    // was opened so far.
    auto fail = [&](std::string text) -> std::unique_ptr<VideoDecoder> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (outWidth < 0 || outHeight < 0 || outWidth > kMaxDimension || outHeight > kMaxDimension)
        return fail("the requested frame size is out of range");
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    AVDictionary* options = nullptr;
    // The file itself and nothing it might point to.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&d->format_, path.c_str(), mp4, &options);
    // The call leaves unused options in the dictionary, so it is freed before rc is tested, on
    // success and failure alike.
    av_dict_free(&options);
    if (rc < 0) return fail(ErrorText(("cannot open " + path).c_str(), rc));
    rc = avformat_find_stream_info(d->format_, nullptr);
    if (rc < 0) return fail(ErrorText("cannot read the file's tracks", rc));
    const AVCodec* codec = nullptr;
    d->stream_ = av_find_best_stream(d->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream_ < 0 || !codec) return fail("the file has no video track that can be decoded");
    AVStream* stream = d->format_->streams[d->stream_];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxDimension ||
        par->height > kMaxDimension)
        return fail("the video's size " + std::to_string(par->width) + " x " +
                    std::to_string(par->height) + " is out of range");
    d->codec_ = avcodec_alloc_context3(codec);
    if (!d->codec_ || avcodec_parameters_to_context(d->codec_, par) < 0)
        return fail("cannot set up the video decoder");
    d->codec_->thread_count = 1;
    rc = avcodec_open2(d->codec_, codec, nullptr);
    if (rc < 0) return fail(ErrorText("cannot open the video decoder", rc));
    // Each side falls back on its own: 640 x 0 asked of a 1920 x 1080 track gives 640 x 1080.
    d->outWidth_ = outWidth > 0 ? outWidth : par->width;
    d->outHeight_ = outHeight > 0 ? outHeight : par->height;
    d->timeBase_ = av_q2d(stream->time_base);
    d->startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The track counts in its own time base (900000 units of 1/90000 s are 10 s), the container in
    // units of AV_TIME_BASE. With neither known, duration_ stays 0.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        d->duration_ = static_cast<double>(stream->duration) * d->timeBase_;
    else if (d->format_->duration > 0)
        d->duration_ = static_cast<double>(d->format_->duration) / AV_TIME_BASE;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        d->frameRate_ = av_q2d(stream->avg_frame_rate);
    d->frame_ = av_frame_alloc();
    d->packet_ = av_packet_alloc();
    if (!d->frame_ || !d->packet_) return fail("no memory for decoding");
    return d;
}

VideoDecoder::~VideoDecoder() {
    // These calls all accept null, so a decoder that Open left half built can be destroyed too.
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool VideoDecoder::Convert(DecodedFrame& out) {
    // Tested again for each picture, since a stream can change its size after the header was read.
    if (frame_->width <= 0 || frame_->height <= 0 || frame_->width > kMaxDimension ||
        frame_->height > kMaxDimension || frame_->format < 0)
        return false;
    // Keeps the scaler while size and format stay the same and replaces it when they change.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), outWidth_,
                                   outHeight_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    if (!scaler_) return false;
    out.width = outWidth_;
    out.height = outHeight_;
    const int stride = outWidth_ * 4;
    out.pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(outHeight_));
    // Written from the bottom row up, as textures keep their rows.
    std::uint8_t* planes[1] = {out.pixels.data() +
                               static_cast<std::ptrdiff_t>(outHeight_ - 1) * stride};
    // The negative stride steps back one row at a time: for 4 x 3 output the rows start at bytes
    // 32, 16 and 0.
    const int strides[1] = {-stride};
    if (sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides) <= 0)
        return false;
    std::int64_t pts = frame_->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame_->pts;
    // With a time base of 1/90000 and startPts_ 3000, pts 6000 gives 3000 / 90000, about 0.033 s.
    // A frame without a timestamp gets 0.
    out.time = pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts - startPts_) * timeBase_;
    if (out.time < 0) out.time = 0;
    return true;
}

bool VideoDecoder::Next(DecodedFrame& out) {
    if (ended_) return false;
    for (;;) {
        // Asked before any packet is read, because one packet may yield several pictures or none.
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            const bool converted = Convert(out);
            av_frame_unref(frame_);
            if (converted) return true;
            continue;  // a frame it cannot show; the next may do
        }
        if (rc == AVERROR_EOF) {
            ended_ = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) {
            error_ = ErrorText("the video cannot be decoded", rc);
            ended_ = true;
            return false;
        }
        // The codec wants input but none is left; without this test the loop would go on reading
        // past the end.
        if (draining_) {
            ended_ = true;
            return false;
        }
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // The error is only noted here: pictures still inside the codec are delivered before
            // Next returns false.
            if (rc != AVERROR_EOF) error_ = ErrorText("the file cannot be read", rc);
            draining_ = true;
            // A null packet starts draining: the codec hands out the pictures it held back, then
            // reports AVERROR_EOF.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // A damaged packet is refused and skipped; the decoder goes on with the next.
        if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
        // Packets of other tracks must be released as well, as av_read_frame hands over a
        // reference each time.
        av_packet_unref(packet_);
    }
}

}  // namespace Engine
