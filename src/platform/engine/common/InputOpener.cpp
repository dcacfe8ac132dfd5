/*
 * Turns an item path into an opened FFmpeg input context whose streams have been analysed.
 * locate() chooses by prefix between a "file:" url and a ByteSource with a named demuxer; open()
 * puts such a source behind a custom AVIOContext, opens and probes it, then fills gaps from what
 * the disc's tables state. Ownership passes from the source to the AVIOContext, then to the holder
 * and at last to the caller, and each failure frees what is held at that step.
 */
#include "common/InputOpener.h"

#include "MvItemPath.h"
#include "bluray/BluRayFileSource.h"
#include "bluray/BluRayPlaylistSource.h"
#include "common/AvError.h"
#include "common/AvLog.h"
#include "dvd/DvdTitleFacts.h"
#include "dvd/DvdTitleSource.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mvengine {

namespace {

const QLatin1String kFilePrefix = MvItemPath::filePrefix();
const QLatin1String kBdFilePrefix = MvItemPath::bdStreamFilePrefix();
const QLatin1String kBdPlaylistPrefix = MvItemPath::bdPlaylistPrefix();
const QLatin1String kDvdPrefix = MvItemPath::dvdPrefix();
const QLatin1String kApplePrefix = MvItemPath::applePrefix();

QString tr(const char* text) {
    return QCoreApplication::translate("InputOpener", text);
}

// Splits "<disc>/<last>" at its last slash.
bool splitDiscPath(const QString& rest, QString& disc, QString& last) {
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    // Both halves must be non-empty: "/mnt/disc/800" gives "/mnt/disc" and "800", while "/800" and
    // "/mnt/disc/" are refused. Cutting at the last slash lets the disc path hold slashes of its
    // own.
    if (slash <= 0 || slash == rest.size() - 1)
        return false;
    disc = rest.left(slash);
    last = rest.mid(slash + 1);
    return true;
}

// Finds the stream file in a disc folder. An empty result means that there is no plain file to
// open, either because the path does not split or because the disc is an image; locate() relies on
// this to choose its source.
QString bdStreamFile(const QString& rest) {
    QString disc, name;
    if (!splitDiscPath(rest, disc, name))
        return {};
    disc = trimmedDiscPath(disc);
    if (QFileInfo(disc).isFile())
        return {}; // inside an image: read through libbluray
    const QDir streamDir(disc + QStringLiteral("/BDMV/STREAM"));
    // The name as written ("00001") or as the number it stands for ("1").
    for (const QString& base : bdStreamFileNames(name)) {
        // Both cases are tried because the file system may be case-sensitive.
        for (const char* suffix : {".m2ts", ".M2TS", ".mts", ".MTS"}) {
            const QString candidate = streamDir.filePath(base + QLatin1String(suffix));
            if (QFileInfo::exists(candidate))
                return candidate;
        }
    }
    // Nothing matched, so a path that does not exist is returned on purpose: locate() then reports
    // a missing file, where an empty result would send it to the image branch.
    return streamDir.filePath(name + QStringLiteral(".m2ts"));
}

// What open() needs to start: for a file only the url is used, for other sources also source and
// format. A non-empty error means that nothing may be opened.
struct Target {
    QByteArray url;
    AvDictionaryPtr options;
    QString error;
    // A source that is not a file (a DVD title, a Blu-ray playlist) and its demuxer.
    std::unique_ptr<ByteSource> source;
    const char* format = nullptr;
};

Target locate(const QString& itemPath) {
    Target target;
    if (itemPath.startsWith(kBdPlaylistPrefix)) {
        QString disc;
        int playlist = 0;
        if (!parseBluRayItemPath(itemPath, disc, playlist)) {
            target.error = tr("Invalid Blu-ray playlist path.");
            return target;
        }
        target.source = BluRayPlaylistSource::open(disc, playlist, &target.error);
        // Naming the demuxer spares FFmpeg from guessing it out of the first bytes. Since the data
        // comes from the source, the url set below serves only as a name.
        target.format = "mpegts";
        target.url = itemPath.toUtf8();
        return target;
    }
    if (itemPath.startsWith(kDvdPrefix)) {
        QString disc;
        int title = 0;
        int chapter = 0;
        if (!parseDvdItemPath(itemPath, disc, title, chapter)) {
            target.error = tr("Invalid DVD title path.");
            return target;
        }
        target.source = DvdTitleSource::open(disc, title, chapter, &target.error);
        target.format = "mpeg";
        target.url = itemPath.toUtf8();
        return target;
    }
    // An empty local path here means an image or a path that does not split; the split below
    // refuses the second. A disc folder goes on to the plain file branch further down.
    if (itemPath.startsWith(kBdFilePrefix, Qt::CaseInsensitive) &&
        InputOpener::localFilePath(itemPath).isEmpty()) {
        QString disc, name;
        if (!splitDiscPath(itemPath.mid(kBdFilePrefix.size()), disc, name)) {
            target.error = tr("Invalid Blu-ray stream file path.");
            return target;
        }
        target.source = BluRayFileSource::open(trimmedDiscPath(disc), name, &target.error);
        target.format = "mpegts";
        target.url = itemPath.toUtf8();
        return target;
    }
    if (itemPath.startsWith(kApplePrefix, Qt::CaseInsensitive)) {
        target.error = tr("This source is not a file.");
        return target;
    }
    const QString file = InputOpener::localFilePath(itemPath);
    if (file.isEmpty()) {
        target.error = tr("Empty file path.");
        return target;
    }
    // "file:" keeps FFmpeg from reading a colon in the name as a protocol.
    target.url = QByteArrayLiteral("file:") + QFile::encodeName(file);
    // A folder fails this test as well, not just a missing path.
    if (!QFileInfo(file).isFile())
        target.error = tr("File doesn't exist.");
    return target;
}

// Adds the streams a source's tables declare and the probe did not meet (they start past
// what it read), and the parameters of those it met without learning them. The demuxer
// hands later packets of such a stream to the stream with its id.
void addDeclaredStreams(AVFormatContext* ctx, const std::vector<DeclaredStream>& declared) {
    int width = 0;
    int height = 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVCodecParameters* par = ctx->streams[i]->codecpar;
        // The first video stream of known width gives the picture size for the subtitle streams
        // below; without one both stay 0.
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->width > 0) {
            width = par->width;
            height = par->height;
            break;
        }
    }
    for (const DeclaredStream& d : declared) {
        AVStream* st = nullptr;
        for (unsigned i = 0; i < ctx->nb_streams && !st; ++i) {
            // Matching by id keeps a stream from being added twice: a second declaration with the
            // same id finds the one added for the first.
            if (ctx->streams[i]->id == d.id)
                st = ctx->streams[i];
        }
        if (!st) {
            st = avformat_new_stream(ctx, nullptr);
            // Out of memory ends the additions but not the opening; the streams added so far stay.
            if (!st)
                return;
            st->id = d.id;
            // MPEG program streams count timestamps in 1/90000 s, so 180000 ticks are 2 seconds.
            st->time_base = AVRational{1, 90000};
            st->codecpar->codec_type = d.type;
            st->codecpar->codec_id = d.codec;
            engineLog(AV_LOG_VERBOSE, QStringLiteral("stream 0x%1 (%2) is declared by the "
                                                     "disc and starts past the probe")
                                          .arg(d.id, 0, 16)
                                          .arg(QString::fromUtf8(avcodec_get_name(d.codec))));
        }
        AVCodecParameters* par = st->codecpar;
        // When the probe found another type under this id, its finding stands and nothing is
        // filled in.
        if (par->codec_type != d.type)
            continue;
        if (d.type == AVMEDIA_TYPE_AUDIO) {
            // Only values the probe left unset are taken from the tables; a rate of 48000 that it
            // measured is kept whatever the tables say.
            if (par->sample_rate <= 0)
                par->sample_rate = d.sampleRate;
            if (par->ch_layout.nb_channels <= 0 && d.channels > 0)
                av_channel_layout_default(&par->ch_layout, d.channels);
        } else if (d.type == AVMEDIA_TYPE_SUBTITLE && par->width <= 0) {
            par->width = width;
            par->height = height;
        }
        // A language the demuxer has already set wins over the declared one.
        if (!d.language.isEmpty() && !av_dict_get(st->metadata, "language", nullptr, 0))
            av_dict_set(&st->metadata, "language", d.language.toLatin1().constData(), 0);
    }
}

} // namespace

// Gives the path of the plain file behind an item, or an empty string when the item is not one. A
// path without a known prefix is returned unchanged.
QString InputOpener::localFilePath(const QString& itemPath) {
    if (itemPath.startsWith(kFilePrefix))
        return itemPath.mid(kFilePrefix.size());
    if (itemPath.startsWith(kBdFilePrefix, Qt::CaseInsensitive))
        return bdStreamFile(itemPath.mid(kBdFilePrefix.size()));
    if (itemPath.startsWith(kBdPlaylistPrefix) || itemPath.startsWith(kDvdPrefix) ||
        itemPath.startsWith(kApplePrefix, Qt::CaseInsensitive))
        return {};
    return itemPath;
}

bool InputOpener::open(const QString& itemPath, AvInterrupt& interrupt,
                       AvInputFormatContextPtr& out, QString* error) {
    return open(itemPath, interrupt, Limits(), out, error);
}

bool InputOpener::open(const QString& itemPath, AvInterrupt& interrupt, const Limits& limits,
                       AvInputFormatContextPtr& out, QString* error) {
    installAvLogRouting();
    // Emptied before anything can fail, so after a false return the caller holds no context, not
    // even the one passed in.
    out.reset();
    Target target = locate(itemPath);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!target.error.isEmpty())
        return fail(target.error);

    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx)
        return fail(tr("Insufficient memory."));
    // Set before opening, because the open call itself can block.
    ctx->interrupt_callback = interrupt.callback();
    ctx->probesize = limits.probeSizeBytes;
    ctx->max_analyze_duration = limits.analyzeDurationUs;
    // Only local files; nothing in a file may send FFmpeg to the network or to other
    // protocols (playlists, reference files).
    AVDictionary* opts = target.options.release();
    av_dict_set(&opts, "protocol_whitelist", "file", 0);

    const AVInputFormat* format = nullptr;
    int64_t statedDuration = AV_NOPTS_VALUE;
    std::vector<DeclaredStream> declared;
    AVIOContext* customIo = nullptr;
    if (target.source) {
        // The duration and the streams must be asked for now: the source is moved into the
        // AVIOContext below and target.source is null afterwards.
        statedDuration = target.source->durationUs();
        declared = target.source->declaredStreams();
        target.source->setInterrupt(ctx->interrupt_callback);
        customIo = makeByteSourceIo(std::move(target.source));
        format = av_find_input_format(target.format);
        if (!customIo || !format) {
            // Either one may be null here. If the AVIOContext could not be made, the source is
            // already freed and this call does nothing.
            freeCustomIo(customIo);
            avformat_free_context(ctx);
            av_dict_free(&opts);
            return fail(tr("Insufficient memory."));
        }
        ctx->pb = customIo;
        // The flag also tells the input context deleter to free the AVIOContext and, with it, the
        // source.
        ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    }

    interrupt.restart();
    // avformat_open_input frees ctx on failure, but never a custom AVIOContext.
    int ret = avformat_open_input(&ctx, target.url.constData(), format, &opts);
    // avformat_open_input swaps the dictionary for one with the options it did not use, so it is
    // freed here on success and failure alike.
    av_dict_free(&opts);
    if (ret < 0) {
        freeCustomIo(customIo);
        // An interrupted open also arrives as a negative code, so the timeout is asked for first
        // to give the clearer message.
        if (interrupt.timedOut())
            return fail(tr("Timed out while opening the file."));
        return fail(tr("Cannot open the file: %1").arg(avErrorText(ret)));
    }
    // From here the holder owns ctx, and an early return closes it together with a custom
    // AVIOContext. The raw pointer stays valid for the calls below.
    AvInputFormatContextPtr holder(ctx);

    // Started again so that the time spent opening does not count against the analysis.
    interrupt.restart();
    ret = avformat_find_stream_info(ctx, nullptr);
    if (ret < 0) {
        if (interrupt.timedOut())
            return fail(tr("Timed out while reading the streams."));
        return fail(tr("Cannot read the streams: %1").arg(avErrorText(ret)));
    }
    // Must follow the analysis: before it, streams that the probe would still meet would look
    // missing and be added from the tables.
    addDeclaredStreams(ctx, declared);
    // A disc states its play length; the estimate from the stream's timestamps can be off.
    if (statedDuration != AV_NOPTS_VALUE && statedDuration > 0)
        ctx->duration = statedDuration;
    // Runs last, on a context that already has its declared streams and stated duration.
    if (itemPath.startsWith(kDvdPrefix))
        describeDvdTitle(itemPath, ctx);
    out = std::move(holder);
    return true;
}

} // namespace mvengine
