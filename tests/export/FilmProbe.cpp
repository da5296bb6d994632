/*
 * Opens a film, refuses any file without exactly one stream, and records that stream's size, frame
 * rate and codec name. It then decodes every packet and flushes the decoder, counting each frame
 * that comes out. keepFirst converts the first decoded frame to packed RGB and stores it in the
 * result. opened stays false when the file cannot be opened or its stream count is wrong.
 */
#include "FilmProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {
void keepFirst(const AVFrame* f, FilmInfo& info) {
    info.first.width = f->width;
    info.first.height = f->height;
    // Three bytes per pixel with no row padding, matching the stride given to sws_scale; the
    // size_t product avoids int overflow on large frames.
    info.first.rgb.resize(size_t(f->width) * size_t(f->height) * 3);
    // The input and output sizes are equal, so the scaler only changes the pixel format, and point
    // sampling is enough.
    SwsContext* sws = sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                     AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    uint8_t* dst[1] = {info.first.rgb.data()};
    const int stride[1] = {f->width * 3};
    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
    sws_freeContext(sws);
}
} // namespace

FilmInfo probeFilm(const std::filesystem::path& path) {
    FilmInfo info;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return info;
    if (avformat_find_stream_info(fmt, nullptr) < 0 || fmt->nb_streams != 1) {
        avformat_close_input(&fmt);
        return info;
    }
    const AVStream* st = fmt->streams[0];
    info.opened = true;
    info.width = st->codecpar->width;
    info.height = st->codecpar->height;
    info.rateNum = st->r_frame_rate.num;
    info.rateDen = st->r_frame_rate.den;
    info.codec = avcodec_get_name(st->codecpar->codec_id);
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, st->codecpar);
    avcodec_open2(ctx, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(ctx, frame) == 0) {
            // Post-increment: every frame is counted, but only the one seen while the count is
            // still 0 is kept.
            if (info.decodedFrames++ == 0) keepFirst(frame, info);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        avcodec_send_packet(ctx, pkt);
        av_packet_unref(pkt);
        drain();
    }
    // A null packet switches the decoder to draining, so this last drain collects frames it still
    // held back.
    avcodec_send_packet(ctx, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return info;
}
