/*
 * Decides by suffix alone whether a file can be taken as input, and builds the matching filter
 * text for a file dialog. Both rest on the two static extension lists plus the cue suffix, so a
 * new format is added to one of the lists and appears everywhere. Entries must be lower case and
 * without a dot, because a suffix is normalised to that form before it is looked up.
 */
#include "MvFileInputFilter.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// Turns " .MP4 " into "mp4" and "..mkv" into "mkv"; a suffix of dots alone becomes empty. Dots
// further inside stay.
QString normalised(const QString& suffix) {
    QString s = suffix.trimmed().toLower();
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

// Builds the pattern list of one filter entry: avi and mp4 give "*.avi *.mp4".
QString patterns(const QStringList& extensions) {
    QStringList globs;
    globs.reserve(extensions.size());
    for (const QString& ext : extensions)
        globs.append(QStringLiteral("*.") + ext);
    return globs.join(QLatin1Char(' '));
}

// Belongs to neither list, so each place that covers all inputs adds it separately.
const QString kCue = QStringLiteral("cue");

} // namespace

MvFileInputFilter::MvFileInputFilter() = default;
MvFileInputFilter::~MvFileInputFilter() = default;

// Containers the media engine's demuxers open.
QStringList MvFileInputFilter::videoExtensions() {
    return {QStringLiteral("3g2"),    QStringLiteral("3gp"),  QStringLiteral("asf"),
            QStringLiteral("avi"),    QStringLiteral("divx"), QStringLiteral("dv"),
            QStringLiteral("dvr-ms"), QStringLiteral("f4v"),  QStringLiteral("flv"),
            QStringLiteral("h264"),   QStringLiteral("h265"), QStringLiteral("hevc"),
            QStringLiteral("m1v"),    QStringLiteral("m2p"),  QStringLiteral("m2t"),
            QStringLiteral("m2ts"),   QStringLiteral("m2v"),  QStringLiteral("m4v"),
            QStringLiteral("mkv"),    QStringLiteral("mod"),  QStringLiteral("mov"),
            QStringLiteral("mp4"),    QStringLiteral("mpe"),  QStringLiteral("mpeg"),
            QStringLiteral("mpg"),    QStringLiteral("mts"),  QStringLiteral("mxf"),
            QStringLiteral("nsv"),    QStringLiteral("ogm"),  QStringLiteral("ogv"),
            QStringLiteral("qt"),     QStringLiteral("rm"),   QStringLiteral("rmvb"),
            QStringLiteral("tod"),    QStringLiteral("tp"),   QStringLiteral("trp"),
            QStringLiteral("ts"),     QStringLiteral("vob"),  QStringLiteral("webm"),
            QStringLiteral("wmv"),    QStringLiteral("wtv"),  QStringLiteral("y4m")};
}

// Formats that share a container with video are listed here under their audio suffix, such as m4a
// beside mp4 and mka beside mkv.
QStringList MvFileInputFilter::audioExtensions() {
    return {QStringLiteral("aac"),  QStringLiteral("ac3"), QStringLiteral("aif"),
            QStringLiteral("aiff"), QStringLiteral("amr"), QStringLiteral("ape"),
            QStringLiteral("au"),   QStringLiteral("caf"), QStringLiteral("dts"),
            QStringLiteral("flac"), QStringLiteral("m4a"), QStringLiteral("m4b"),
            QStringLiteral("mka"),  QStringLiteral("mp2"), QStringLiteral("mp3"),
            QStringLiteral("mpa"),  QStringLiteral("oga"), QStringLiteral("ogg"),
            QStringLiteral("opus"), QStringLiteral("ra"),  QStringLiteral("spx"),
            QStringLiteral("tta"),  QStringLiteral("voc"), QStringLiteral("wav"),
            QStringLiteral("wma"),  QStringLiteral("wv")};
}

bool MvFileInputFilter::isInputFileExtSupported(const QString& suffix) const {
    // Built on the first call and only read afterwards; the language makes this initialisation
    // happen once even with several threads.
    static const QSet<QString> supported = [] {
        QSet<QString> all;
        for (const QString& ext : videoExtensions())
            all.insert(ext);
        for (const QString& ext : audioExtensions())
            all.insert(ext);
        all.insert(kCue);
        return all;
    }();
    const QString wanted = normalised(suffix);
    // A file without a suffix is refused here.
    return !wanted.isEmpty() && supported.contains(wanted);
}

// Sorted, so video and audio suffixes are mixed. Duplicates are not removed: a suffix put into
// both lists would appear twice here, though the set above would hold it once.
QStringList MvFileInputFilter::supportedExtensions() const {
    QStringList all = videoExtensions() + audioExtensions();
    all.append(kCue);
    all.sort();
    return all;
}

// Qt expects entries separated by ";;", each with its patterns in parentheses. Translations must
// keep the %1, which receives the patterns.
QString MvFileInputFilter::fileDialogFilter() const {
    QStringList filters;
    filters.append(QCoreApplication::translate("MvFileInputFilter", "All Supported Files (%1)")
                       .arg(patterns(supportedExtensions())));
    filters.append(QCoreApplication::translate("MvFileInputFilter", "Video Files (%1)")
                       .arg(patterns(videoExtensions())));
    filters.append(QCoreApplication::translate("MvFileInputFilter", "Audio Files (%1)")
                       .arg(patterns(audioExtensions())));
    filters.append(
        QCoreApplication::translate("MvFileInputFilter", "CUE Sheets (%1)").arg(patterns({kCue})));
    filters.append(QCoreApplication::translate("MvFileInputFilter", "All Files (*)"));
    return filters.join(QStringLiteral(";;"));
}
