/*
 * Writes video frames to a file through FFmpeg, with all library state held in Impl. open picks
 * the container from the file extension, then the encoder and pixel format, writes the header, and
 * allocates one frame and one packet that are reused for every image. write converts each RGB24
 * image into that frame with swscale, then either encodes it or, for uncompressed AVI, copies it
 * into a packet as bottom-up padded BGR rows. close flushes the encoder, writes the trailer and
 * closes the file. The film counts as open only once its header is written, and every failure
 * inside open releases all FFmpeg objects.
 */
#include "FilmWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns a negative FFmpeg return code into the message text that the reason strings carry.
std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// name is what avcodec_find_encoder_by_name looks up and what the settings store; label is only
// shown to the user.
struct KnownEncoder {
    const char* name;
    const char* label;
};
// Encoders worth offering for AVI films, in the order the choice lists them.
constexpr KnownEncoder kAviEncoders[] = {
    {"mjpeg", "Motion JPEG"},           {"ffv1", "FFV1（可逆圧縮）"},
    {"mpeg4", "MPEG-4 Part 2"},         {"libxvid", "Xvid MPEG-4"},
    {"libx264", "H.264 (x264)"},        {"libopenh264", "H.264 (OpenH264)"},
    {"huffyuv", "HuffYUV（可逆圧縮）"}, {"utvideo", "Ut Video（可逆圧縮）"},
    {"msmpeg4", "MS MPEG-4 v3"},
};

bool isH264(const AVCodec* c) {
    return c->id == AV_CODEC_ID_H264;
}
// The encoders treated as lossless, which applyQuality leaves without any quality option.
bool isLossless(const AVCodec* c) {
    return c->id == AV_CODEC_ID_FFV1 || c->id == AV_CODEC_ID_HUFFYUV || c->id == AV_CODEC_ID_UTVIDEO;
}

// The encoder's pixel format: what players take for H.264 and Motion JPEG, otherwise the
// format that loses least from RGB.
AVPixelFormat pixelFormatFor(const AVCodec* c) {
    if (isH264(c)) return AV_PIX_FMT_YUV420P;
    if (c->id == AV_CODEC_ID_MJPEG) return AV_PIX_FMT_YUVJ420P;
    // An encoder that lists no supported formats gets yuv420p.
    if (!c->pix_fmts) return AV_PIX_FMT_YUV420P;
    return avcodec_find_best_pix_fmt_of_list(c->pix_fmts, AV_PIX_FMT_RGB24, 0, nullptr);
}

// True for formats with subsampled chroma such as yuv420p (log2_chroma_w is 1), which need even
// sizes; BGR24 is not subsampled, so an uncompressed AVI keeps odd sizes.
bool needsEvenSize(AVPixelFormat f) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(f);
    return d && (d->log2_chroma_w > 0 || d->log2_chroma_h > 0);
}

// Quality 0 … 100 (−1 default) as the encoder's own scale.
void applyQuality(AVCodecContext* ctx, const AVCodec* c, int quality, AVDictionary** options) {
    if (isLossless(c)) return;
    if (isH264(c)) {
        // Maps quality inversely and linearly onto CRF 0…51, with 1 as the floor: quality 100
        // gives 1, quality 50 gives lround(25.5) = 26, quality 0 gives 51. With no quality given,
        // the CRF is 18.
        const int crf = quality < 0 ? 18 : std::max(1, int(std::lround(51.0 * (100 - quality) / 100)));
        av_dict_set(options, "crf", std::to_string(crf).c_str(), 0);
        // These are encoder private options, so they reach the encoder through the dictionary that
        // avcodec_open2 receives, not through context fields.
        av_dict_set(options, "preset", "veryfast", 0);
        return;
    }
    // Fixed quantiser: 1 best … 31 worst.
    const int q = quality < 0 ? (c->id == AV_CODEC_ID_MJPEG ? 2 : 3)
                              : 1 + (100 - std::clamp(quality, 0, 100)) * 30 / 100;
    // Quality 100 gives q = 1, quality 50 gives 1 + 50*30/100 = 16, quality 0 gives 31. The
    // encoder reads global_quality in lambda units, hence the factor FF_QP2LAMBDA.
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * q;
}

} // namespace

struct FilmWriter::Impl {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr; // none for uncompressed AVI
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Also 1/fps is the codec time base; packet timestamps count frames and are rescaled from it.
    AVRational frameRate{15, 1};
    int width = 0, height = 0;
    // The number of frames written so far, which is also the pts of the next frame.
    int frames = 0;
    std::string codecName = "rawvideo";
    bool fileOpen = false;
    bool headerWritten = false;
    std::filesystem::path path;

    ~Impl() { release(); }

    // Works from any partial state that open can leave: each pointer is freed and nulled, and the
    // output is closed only while fileOpen is set. It writes no trailer, so a complete file needs
    // close first.
    void release() {
        if (format && fileOpen) avio_closep(&format->pb);
        fileOpen = false;
        avformat_free_context(format);
        format = nullptr;
        stream = nullptr;
        avcodec_free_context(&codec);
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    // Sends the frame (nullptr: flush) and writes what the encoder returns.
    bool encode(AVFrame* f, std::string* reason) {
        // A null frame puts the encoder into draining mode; the loop then collects packets until
        // AVERROR_EOF.
        int ret = avcodec_send_frame(codec, f);
        if (ret < 0) {
            if (reason) *reason = avError(ret);
            return false;
        }
        // One frame can yield zero or several packets. EAGAIN (more input needed) and EOF (drain
        // finished) both count as success.
        for (;;) {
            ret = avcodec_receive_packet(codec, packet);
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return true;
            if (ret < 0) {
                if (reason) *reason = avError(ret);
                return false;
            }
            if (!writePacket(reason)) return false;
        }
    }

    bool writePacket(std::string* reason) {
        // The muxer may change the stream time base in avformat_write_header, so timestamps are
        // converted from frame units here.
        av_packet_rescale_ts(packet, av_inv_q(frameRate), stream->time_base);
        packet->stream_index = stream->index;
        const int ret = av_interleaved_write_frame(format, packet);
        // The single packet is reused for every frame, so it is emptied whether or not the write
        // succeeded.
        av_packet_unref(packet);
        if (ret < 0) {
            if (reason) *reason = avError(ret);
            return false;
        }
        return true;
    }

    // Uncompressed AVI: 24-bit BGR rows, bottom row first, each padded to 4 bytes.
    bool writeRaw(std::string* reason) {
        // Rounds the bytes of one row up to a multiple of 4: width 5 gives 15 bytes and a stride
        // of (120+31)/32*4 = 16.
        const int stride = (width * 24 + 31) / 32 * 4;
        int ret = av_new_packet(packet, stride * height);
        if (ret < 0) {
            if (reason) *reason = avError(ret);
            return false;
        }
        for (int y = 0; y < height; ++y) {
            // Source row y goes to packet row height−1−y, so the image's bottom row is stored
            // first.
            uint8_t* dst = packet->data + size_t(height - 1 - y) * size_t(stride);
            std::memcpy(dst, frame->data[0] + size_t(y) * size_t(frame->linesize[0]), size_t(width) * 3);
            std::memset(dst + width * 3, 0, size_t(stride - width * 3));
        }
        // Every raw frame is a key frame lasting one tick of 1/fps.
        packet->pts = packet->dts = frames;
        packet->duration = 1;
        packet->flags |= AV_PKT_FLAG_KEY;
        return writePacket(reason);
    }
};

FilmWriter::FilmWriter() : d(std::make_unique<Impl>()) {}

// Finishes an open film so the file gets its trailer; any close error is dropped.
FilmWriter::~FilmWriter() {
    if (isOpen()) close(nullptr);
}

// Keeps the kAviEncoders order but leaves out encoders that this FFmpeg build lacks or that the
// AVI muxer does not accept with normal compliance.
std::vector<FilmEncoder> FilmWriter::aviEncoders() {
    std::vector<FilmEncoder> out;
    const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
    for (const KnownEncoder& k : kAviEncoders) {
        const AVCodec* c = avcodec_find_encoder_by_name(k.name);
        if (!c || !avi || avformat_query_codec(avi, c->id, FF_COMPLIANCE_NORMAL) != 1) continue;
        out.push_back({k.name, k.label});
    }
    return out;
}

// The comparison ignores case, so ".MP4" maps to Mp4; a missing or unknown extension maps to Avi.
FilmContainer FilmWriter::containerFor(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".mp4" || ext == ".m4v") return FilmContainer::Mp4;
    if (ext == ".mkv") return FilmContainer::Mkv;
    return FilmContainer::Avi;
}

namespace {
// Returns null when the encoder is missing; for Avi an empty name means uncompressed, which open
// handles before reaching here.
const AVCodec* encoderFor(FilmContainer container, const std::string& aviEncoder) {
    switch (container) {
    case FilmContainer::Mp4: {
        const AVCodec* c = avcodec_find_encoder_by_name("libx264");
        return c ? c : avcodec_find_encoder_by_name("libopenh264");
    }
    case FilmContainer::Mkv:
        return avcodec_find_encoder(AV_CODEC_ID_FFV1);
    case FilmContainer::Avi:
        return aviEncoder.empty() ? nullptr : avcodec_find_encoder_by_name(aviEncoder.c_str());
    }
    return nullptr;
}
} // namespace

bool FilmWriter::open(const FilmSettings& s, FilmError* stage, std::string* reason) {
    // Encoder statistics are no news to the user; failures come back as reasons.
    av_log_set_level(AV_LOG_ERROR);
    // created is read before release clears fileOpen, so the file is removed only if avio_open
    // created it.
    auto fail = [&](FilmError e, const std::string& why) {
        const bool created = d->fileOpen;
        d->release();
        if (created) {
            std::error_code ec;
            std::filesystem::remove(s.path, ec);
        }
        if (stage) *stage = e;
        if (reason) *reason = why;
        return false;
    };
    // Opening again first finishes the previous film.
    if (isOpen()) close(nullptr);
    d->path = s.path;
    d->frames = 0;
    // An fps below 1 becomes 1, so the time base 1/fps stays valid.
    d->frameRate = AVRational{std::max(1, s.fps), 1};
    const FilmContainer container = containerFor(s.path);
    const char* formatName = container == FilmContainer::Mp4   ? "mp4"
                             : container == FilmContainer::Mkv ? "matroska"
                                                               : "avi";
    const std::string pathText = s.path.string();

    int ret = avformat_alloc_output_context2(&d->format, nullptr, formatName, pathText.c_str());
    if (ret < 0 || !d->format) return fail(FilmError::OpenFile, avError(ret));
    ret = avio_open(&d->format->pb, pathText.c_str(), AVIO_FLAG_WRITE);
    if (ret < 0) return fail(FilmError::OpenFile, avError(ret));
    d->fileOpen = true;

    d->stream = avformat_new_stream(d->format, nullptr);
    if (!d->stream) return fail(FilmError::CreateStream, "out of memory");
    d->stream->time_base = av_inv_q(d->frameRate);
    d->stream->avg_frame_rate = d->frameRate;
    d->stream->r_frame_rate = d->frameRate;

    const bool raw = container == FilmContainer::Avi && s.encoder.empty();
    const AVCodec* codec = raw ? nullptr : encoderFor(container, s.encoder);
    if (!raw && !codec)
        return fail(FilmError::CreateCompressedStream, "the encoder is not available on this system");
    d->codecName = raw ? "rawvideo" : codec->name;
    const AVPixelFormat pixFmt = raw ? AV_PIX_FMT_BGR24 : pixelFormatFor(codec);
    // Sizes are at least 2, and for subsampled formats odd sizes are rounded down: 641×481 becomes
    // 640×480.
    d->width = std::max(2, s.width);
    d->height = std::max(2, s.height);
    if (needsEvenSize(pixFmt)) {
        d->width &= ~1;
        d->height &= ~1;
    }

    if (raw) {
        AVCodecParameters* p = d->stream->codecpar;
        p->codec_type = AVMEDIA_TYPE_VIDEO;
        p->codec_id = AV_CODEC_ID_RAWVIDEO;
        p->format = AV_PIX_FMT_BGR24;
        p->width = d->width;
        p->height = d->height;
        p->bits_per_coded_sample = 24;
        p->codec_tag = 0;
        // Rows are stored bottom first, as a positive-height bitmap header says.
        static const char kBottomUp[] = "BottomUp";
        // The extradata buffer is zeroed and given FFmpeg's required padding past its length.
        p->extradata = static_cast<uint8_t*>(av_mallocz(sizeof kBottomUp + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!p->extradata) return fail(FilmError::CreateStream, "out of memory");
        std::memcpy(p->extradata, kBottomUp, sizeof kBottomUp);
        p->extradata_size = int(sizeof kBottomUp);
    } else {
        d->codec = avcodec_alloc_context3(codec);
        if (!d->codec) return fail(FilmError::CreateCompressedStream, "out of memory");
        AVCodecContext* c = d->codec;
        c->width = d->width;
        c->height = d->height;
        c->pix_fmt = pixFmt;
        c->time_base = av_inv_q(d->frameRate);
        c->framerate = d->frameRate;
        // Values of 0 leave the encoder's defaults in place.
        if (s.keyFrameInterval > 0) c->gop_size = s.keyFrameInterval;
        if (s.bitRate > 0) c->bit_rate = s.bitRate;
        // Containers that want codec headers stored globally (in extradata) rather than in-band
        // set this flag.
        if (d->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        // A bit rate takes precedence; quality applies only when no bit rate is set.
        if (s.bitRate <= 0) applyQuality(c, codec, s.quality, &options);
        ret = avcodec_open2(c, codec, &options);
        av_dict_free(&options);
        if (ret < 0) return fail(FilmError::CreateCompressedStream, avError(ret));
        // The stream must carry the codec parameters before the header is written.
        ret = avcodec_parameters_from_context(d->stream->codecpar, c);
        if (ret < 0) return fail(FilmError::CreateCompressedStream, avError(ret));
    }

    ret = avformat_write_header(d->format, nullptr);
    if (ret < 0) return fail(FilmError::SetFormat, avError(ret));
    // From here on isOpen is true, so any later failure in open goes through release without a
    // trailer.
    d->headerWritten = true;

    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->frame || !d->packet) return fail(FilmError::SetFormat, "out of memory");
    d->frame->format = pixFmt;
    d->frame->width = d->width;
    d->frame->height = d->height;
    ret = av_frame_get_buffer(d->frame, 0);
    if (ret < 0) return fail(FilmError::SetFormat, avError(ret));
    if (stage) *stage = FilmError::None;
    return true;
}

bool FilmWriter::write(const FrameImage& image, std::string* reason) {
    if (!isOpen()) {
        if (reason) *reason = "no film is open";
        return false;
    }
    if (image.empty()) {
        if (reason) *reason = "empty frame";
        return false;
    }
    // The encoder may still reference the previous frame's buffers; this gives the frame buffers
    // of its own before they are overwritten.
    int ret = av_frame_make_writable(d->frame);
    if (ret < 0) {
        if (reason) *reason = avError(ret);
        return false;
    }
    // The film keeps its size: a frame of another size is scaled, an odd edge dropped.
    const bool sameSize = image.width >= d->width && image.height >= d->height &&
                          image.width - d->width <= 1 && image.height - d->height <= 1;
    const int srcW = sameSize ? d->width : image.width, srcH = sameSize ? d->height : image.height;
    // The cached context is reused while the sizes and formats stay the same.
    d->scaler = sws_getCachedContext(d->scaler, srcW, srcH, AV_PIX_FMT_RGB24, d->width, d->height,
                                     AVPixelFormat(d->frame->format), sameSize ? SWS_POINT : SWS_BICUBIC,
                                     nullptr, nullptr, nullptr);
    if (!d->scaler) {
        if (reason) *reason = "no pixel conversion for this encoder";
        return false;
    }
    const uint8_t* srcPlanes[1] = {image.rgb.data()};
    // The image rows are packed at 3 bytes per pixel, so the stride follows the image's own width
    // even when the edge is cropped.
    const int srcStrides[1] = {image.width * 3};
    sws_scale(d->scaler, srcPlanes, srcStrides, 0, srcH, d->frame->data, d->frame->linesize);
    d->frame->pts = d->frames;
    const bool ok = d->codec ? d->encode(d->frame, reason) : d->writeRaw(reason);
    // Only frames that succeed advance the count, so pts values stay consecutive.
    if (ok) ++d->frames;
    return ok;
}

bool FilmWriter::close(std::string* reason) {
    // Closing a writer that holds no film succeeds.
    if (!isOpen()) return true;
    bool ok = true;
    std::string why;
    // Later steps still run after an error so the file gets closed; the first error is kept as the
    // reason.
    if (d->codec && !d->encode(nullptr, &why)) ok = false;
    if (d->headerWritten) {
        const int ret = av_write_trailer(d->format);
        if (ret < 0 && ok) {
            ok = false;
            why = avError(ret);
        }
    }
    if (d->fileOpen) {
        const int ret = avio_closep(&d->format->pb);
        d->fileOpen = false;
        if (ret < 0 && ok) {
            ok = false;
            why = avError(ret);
        }
    }
    d->headerWritten = false;
    d->release();
    if (!ok && reason) *reason = why;
    return ok;
}

// release does not clear the path, so it stays readable after close.
const std::filesystem::path& FilmWriter::path() const {
    return d->path;
}

// During open the format context exists before the header is written; a film counts as open only
// after both.
bool FilmWriter::isOpen() const {
    return d->format != nullptr && d->headerWritten;
}
int FilmWriter::framesWritten() const {
    return d->frames;
}
// width, height and codecName are not reset by release, so they still describe the last film after
// close.
int FilmWriter::width() const {
    return d->width;
}
int FilmWriter::height() const {
    return d->height;
}
std::string FilmWriter::codecName() const {
    return d->codecName;
}
