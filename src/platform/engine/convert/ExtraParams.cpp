/*
 * Turns a text of name and value pairs into engine settings and FFmpeg options. parse() takes out
 * the names the engine handles itself and keeps the rest in order; it logs nothing but collects
 * its complaints, which apply() reports before it sets the remaining options on the encoders or
 * the muxer. applyPreset() works separately, reading options for one encoder from a file. Unknown
 * or refused options are logged and skipped, so they never end the conversion here.
 */
#include "convert/ExtraParams.h"

#include "common/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace mvengine {

namespace {

// Tells a negative value from an option name. It accepts "-1", ".5" and "128k", but not "5." or
// "1e3".
bool isNumber(const QString& token) {
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]*\\.?[0-9]+[kKmMgG]?$"));
    return number.match(token).hasMatch();
}

// The child search also finds the private options of a codec or muxer through its context. A null
// object has no options, which lets callers pass a missing encoder.
bool hasOption(void* obj, const char* name) {
    return obj && av_opt_find(obj, name, nullptr, 0, AV_OPT_SEARCH_CHILDREN) != nullptr;
}

QString objectName(AVCodecContext* ctx) {
    return ctx && ctx->codec ? QString::fromUtf8(ctx->codec->name) : ExtraParams::tr("encoder");
}

void setOn(void* obj, const QString& what, const std::string& name, const std::string& value,
           const ExtraParams::Log& log) {
    const int ret = av_opt_set(obj, name.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN);
    if (ret < 0) {
        log(ExtraParams::tr("Ignoring the parameter -%1 %2: %3 refuses it (%4)")
                .arg(QString::fromStdString(name), QString::fromStdString(value), what,
                     avErrorText(ret)));
    }
}

} // namespace

ExtraParams ExtraParams::parse(const QByteArray& text) {
    ExtraParams result;
    // There is no quoting: a value containing a space becomes two tokens, and the second is
    // reported as stray.
    const QStringList tokens = QString::fromLocal8Bit(text).split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens.at(i);
        if (!token.startsWith(QLatin1Char('-')) || token.size() < 2 || isNumber(token)) {
            result.m_problems
                << ExtraParams::tr("Ignoring \"%1\": not a -name value pair").arg(token);
            continue;
        }
        // A token starting with a dash is a value only if it is a number. In "-qmin -1" the value
        // is -1; in "-an -b:v 2M" the first name has no value, and "-b:v" is then read as a name
        // of its own.
        const bool hasValue =
            i + 1 < tokens.size() &&
            (!tokens.at(i + 1).startsWith(QLatin1Char('-')) || isNumber(tokens.at(i + 1)));
        if (!hasValue) {
            result.m_problems << ExtraParams::tr("Ignoring \"%1\": it has no value").arg(token);
            continue;
        }
        QString name = token.mid(1);
        const QString value = tokens.at(++i);
        char stream = 0;
        // "b:v" becomes the name "b" for stream 'v'. Any other suffix stays part of the name, and
        // the stream stays 0.
        if (name.endsWith(QLatin1String(":v")) || name.endsWith(QLatin1String(":a"))) {
            stream = name.at(name.size() - 1).toLatin1();
            name.chop(2);
        }
        // Plus signs are ignored for the comparison only, so "+cudae" equals "cudae". Other values
        // fall through and reach the encoder unchanged.
        if (name == QLatin1String("flags2")) {
            QString flags = value;
            if (flags.remove(QLatin1Char('+')) == QLatin1String("cudae")) {
                result.m_cuda = true;
                continue;
            }
            if (flags == QLatin1String("atie")) {
                result.m_ati = true;
                continue;
            }
        }
        if ((name == QLatin1String("pix_fmt") || name == QLatin1String("pixel_format")) &&
            stream != 'a') {
            // The pipeline delivers its pictures in this format; the encoder is not asked.
            result.m_pixelFormat = av_get_pix_fmt(value.toLatin1().constData());
            if (result.m_pixelFormat == AV_PIX_FMT_NONE)
                result.m_problems
                    << ExtraParams::tr("Ignoring the unknown pixel format \"%1\"").arg(value);
            continue;
        }
        if (name == QLatin1String("keep_audio") &&
            (value == QLatin1String("all") || value == QLatin1String("chosen"))) {
            result.m_keepAllAudio = value == QLatin1String("all");
            continue;
        }
        if (name == QLatin1String("target_size")) {
            bool ok = false;
            // The C locale makes "1.5" read the same under every user locale. Zero, negative or
            // unreadable sizes fall through to the ordinary options.
            const double megabytes = QLocale::c().toDouble(value, &ok);
            if (ok && megabytes > 0.0) {
                result.m_targetSizeMb = megabytes;
                continue;
            }
        }
        if (name == QLatin1String("keep_subtitles")) {
            bool isId = false;
            const int id = value.toInt(&isId);
            // "2" keeps the subtitle with id 2, while "all" and "none" store the id -1. A negative
            // id or other text falls through to the ordinary options.
            if (value == QLatin1String("all") || value == QLatin1String("none") ||
                (isId && id >= 0)) {
                result.m_subtitleKeep = value == QLatin1String("all")    ? SubtitleKeep::All
                                        : value == QLatin1String("none") ? SubtitleKeep::None
                                                                         : SubtitleKeep::One;
                result.m_keptSubtitleId = isId ? id : -1;
                continue;
            }
        }
        if (name == QLatin1String("vpre") || name == QLatin1String("apre")) {
            (name.at(0) == QLatin1Char('v') ? result.m_videoPreset : result.m_audioPreset) =
                value.toStdString();
            continue;
        }
        // Repeated names are all kept and later set in the order given.
        result.m_options.push_back(Option{name.toStdString(), value.toStdString(), stream});
    }
    return result;
}

void ExtraParams::apply(AVCodecContext* video, AVCodecContext* audio, AVFormatContext* muxer,
                        const Log& log) const {
    for (const QString& problem : m_problems)
        log(problem);
    for (const Option& o : m_options) {
        const char* name = o.name.c_str();
        // A suffix binds the option to that encoder alone: if the encoder is absent or lacks the
        // option, neither the other encoder nor the muxer is tried.
        if (o.stream == 'v' || o.stream == 'a') {
            AVCodecContext* target = o.stream == 'v' ? video : audio;
            if (hasOption(target, name))
                setOn(target, objectName(target), o.name, o.value, log);
            else
                log(ExtraParams::tr("Ignoring the unknown parameter -%1:%2")
                        .arg(QString::fromStdString(o.name), QChar::fromLatin1(o.stream)));
            continue;
        }
        // Without a suffix the first object that has the option gets it, and the search ends even
        // if the value is refused. "-b 2M" therefore goes to the video encoder, or to the audio
        // encoder when there is no video.
        if (hasOption(video, name))
            setOn(video, objectName(video), o.name, o.value, log);
        else if (hasOption(audio, name))
            setOn(audio, objectName(audio), o.name, o.value, log);
        else if (hasOption(muxer, name))
            setOn(muxer, ExtraParams::tr("the muxer"), o.name, o.value, log);
        else
            log(ExtraParams::tr("Ignoring the unknown parameter -%1")
                    .arg(QString::fromStdString(o.name)));
    }
}

void ExtraParams::applyPreset(const QString& presetDir, const std::string& name,
                              AVCodecContext* encoder, const Log& log) {
    if (name.empty() || !encoder || !encoder->codec)
        return;
    // The name becomes part of a file name, so path separators and ".." are refused, which keeps
    // the file directly in the preset directory.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
    const QString preset = QString::fromStdString(name);
    if (!safeName.match(preset).hasMatch() || preset.contains(QLatin1String(".."))) {
        log(ExtraParams::tr("Ignoring the preset name \"%1\"").arg(preset));
        return;
    }
    // For libx264 and the preset "fast" this gives "libx264-fast.ffpreset".
    const QString path =
        QDir(presetDir).filePath(QString::fromUtf8(encoder->codec->name) + QLatin1Char('-') +
                                 preset + QStringLiteral(".ffpreset"));
    QFile file(path);
    // An empty directory is refused before opening, because QDir would take it as the current
    // directory.
    if (presetDir.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        log(ExtraParams::tr("The preset file \"%1\" cannot be read; the preset is ignored")
                .arg(path));
        return;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first equals sign separates, so "x264-params=ref=4" gives the value "ref=4". A
        // line that starts with the sign has no key and is skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            log(ExtraParams::tr("Ignoring the preset line \"%1\" in \"%2\"").arg(line, path));
            continue;
        }
        const std::string key = line.left(eq).trimmed().toStdString();
        const std::string value = line.mid(eq + 1).trimmed().toStdString();
        if (hasOption(encoder, key.c_str()))
            setOn(encoder, objectName(encoder), key, value, log);
        else
            log(ExtraParams::tr("Ignoring the unknown preset option %1 in \"%2\"")
                    .arg(QString::fromStdString(key), path));
    }
}

} // namespace mvengine
