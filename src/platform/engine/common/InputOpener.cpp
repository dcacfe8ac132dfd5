#include "common/InputOpener.h"

#include "MvItemPath.h"
#include "common/AvError.h"
#include "common/AvLog.h"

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

// Splits "<disc>/<last>" at its last slash.
bool splitDiscPath(const QString& rest, QString& disc, QString& last) {
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == rest.size() - 1)
        return false;
    disc = rest.left(slash);
    last = rest.mid(slash + 1);
    return true;
}

QString bdStreamFile(const QString& rest) {
    QString disc, name;
    if (!splitDiscPath(rest, disc, name))
        return {};
    const QDir streamDir(disc + QStringLiteral("/BDMV/STREAM"));
    for (const char* suffix : {".m2ts", ".M2TS", ".mts", ".MTS"}) {
        const QString candidate = streamDir.filePath(name + QLatin1String(suffix));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return streamDir.filePath(name + QStringLiteral(".m2ts"));
}

struct Target {
    QByteArray url;
    AvDictionaryPtr options;
    QString error;
};

Target locate(const QString& itemPath) {
    Target target;
    AVDictionary* opts = nullptr;
    if (itemPath.startsWith(kBdPlaylistPrefix)) {
        QString disc, playlist;
        bool numeric = false;
        if (splitDiscPath(itemPath.mid(kBdPlaylistPrefix.size()), disc, playlist))
            playlist.toInt(&numeric);
        if (!numeric) {
            target.error =
                QCoreApplication::translate("InputOpener", "Invalid Blu-ray playlist path.");
            return target;
        }
        target.url = QByteArrayLiteral("bluray:") + QFile::encodeName(disc);
        av_dict_set(&opts, "playlist", playlist.toUtf8().constData(), 0);
    } else if (itemPath.startsWith(kDvdPrefix) ||
               itemPath.startsWith(kApplePrefix, Qt::CaseInsensitive)) {
        target.error = QCoreApplication::translate("InputOpener", "This source is not a file.");
        return target;
    } else {
        const QString file = InputOpener::localFilePath(itemPath);
        if (file.isEmpty()) {
            target.error = QCoreApplication::translate("InputOpener", "Empty file path.");
            return target;
        }
        // "file:" keeps FFmpeg from reading a colon in the name as a protocol.
        target.url = QByteArrayLiteral("file:") + QFile::encodeName(file);
        if (!QFileInfo(file).isFile())
            target.error = QCoreApplication::translate("InputOpener", "File doesn't exist.");
    }
    target.options.reset(opts);
    return target;
}

} // namespace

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
        return fail(QCoreApplication::translate("InputOpener", "Insufficient memory."));
    ctx->interrupt_callback = interrupt.callback();
    ctx->probesize = limits.probeSizeBytes;
    ctx->max_analyze_duration = limits.analyzeDurationUs;
    // Only local files and the Blu-ray protocol; nothing in a file may send FFmpeg to the
    // network or to other protocols (playlists, reference files).
    AVDictionary* opts = target.options.release();
    av_dict_set(&opts, "protocol_whitelist", "file,bluray", 0);

    interrupt.restart();
    // avformat_open_input frees ctx on failure.
    int ret = avformat_open_input(&ctx, target.url.constData(), nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        if (interrupt.timedOut())
            return fail(
                QCoreApplication::translate("InputOpener", "Timed out while opening the file."));
        return fail(QCoreApplication::translate("InputOpener", "Cannot open the file: %1")
                        .arg(avErrorText(ret)));
    }
    AvInputFormatContextPtr holder(ctx);

    interrupt.restart();
    ret = avformat_find_stream_info(ctx, nullptr);
    if (ret < 0) {
        if (interrupt.timedOut())
            return fail(
                QCoreApplication::translate("InputOpener", "Timed out while reading the streams."));
        return fail(QCoreApplication::translate("InputOpener", "Cannot read the streams: %1")
                        .arg(avErrorText(ret)));
    }
    out = std::move(holder);
    return true;
}

} // namespace mvengine
