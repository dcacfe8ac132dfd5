#include "MvLoadDVDThread.h"

#include "LxFileUtils.h"
#include "LxProductInfo.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "MvDVDChapterItem.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvDiscStreamLists.h"
#include "MvItemHandOver.h"
#include "MvItemPath.h"
#include "QFFDVDInfoWrapper.h"
#include "QFFPreviewWrapper.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

const QSize kThumbnailSize(160, 120);

// The cast drops the fraction before the change to milliseconds, so 3723.9 gives "01:02:03.000".
// QTime counts within one day, so 24 hours or more wrap round.
QString clockText(double seconds) {
    return QTime(0, 0).addMSecs(qint64(seconds) * 1000).toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

MvLoadDVDThread::MvLoadDVDThread(QObject* parent)
    : QThread(parent) {
    // The disc item crosses threads in a queued signal.
    qRegisterMetaType<MvDVDItem*>();
    m_logFolder = LxResourceMgr::instance()->testOutputDir();
    m_logging = !m_logFolder.isEmpty() && QDir(m_logFolder).exists();
}

MvLoadDVDThread::~MvLoadDVDThread() {
    // The reader may be gone by now (the model owns it): only the flag is set.
    m_cancelled.store(true);
    // run() uses the members, so it must end before they are destroyed. The wait also means that
    // the elapsed time is appended after writeLog() has rewritten the same file.
    wait();
    // The timer is valid only if run() began with logging on, so a worker that was never started
    // adds no line.
    if (m_logging && m_timer.isValid()) {
        QFile file(m_logFolder + QStringLiteral("/Log.txt"));
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&file);
            out << QStringLiteral("Time used: %1")
                       .arg(QTime(0, 0)
                                .addMSecs(m_timer.elapsed())
                                .toString(QStringLiteral("hh:mm:ss.zzz")))
                << '\n';
        }
    }
}

void MvLoadDVDThread::setLoadParams(const QString& discRoot, int parseMode,
                                    const QStringList& ifoPaths, QFFDVDInfoWrapper* reader,
                                    const MvProfileChoice& profile) {
    m_discRoot = discRoot;
    m_parseMode = parseMode;
    m_ifoPaths = ifoPaths;
    m_reader = reader;
    m_handOverThread = QThread::currentThread();
    m_profile = profile;
    m_succeeded = true;
    m_errorText.clear();
    LxSettings* settings = LxSettings::instance();
    m_useRegisterMode =
        settings->applicationParam(QStringLiteral("DVD/useRegisterLoadingMode"), 0).toInt() != 0;
    m_registerMode =
        settings->applicationParam(QStringLiteral("DVD/RegisterDVDLoadingMode"), 1).toInt();
    LxProductInfo* product = LxProductInfo::instance();
    m_titleThumbnails = product->extendParam(QStringLiteral("isShowTitleThumbnail")).toInt() == 1;
    m_chapterThumbnails =
        product->extendParam(QStringLiteral("isShowChapterThumbnail")).toInt() == 1;
    // The reader is called from the worker only while the load runs; its progress signal
    // comes from there too.
    if (m_reader)
        connect(m_reader, &QFFDVDInfoWrapper::displayDVDMenu, this, &MvLoadDVDThread::dvdParserMenu,
                Qt::DirectConnection);
}

QString MvLoadDVDThread::errorText() const {
    // A cancelled load also reads as succeeded, because run() leaves the flag true when it stops
    // on a cancel.
    if (m_succeeded)
        return tr("Succeed.");
    return m_errorText.isEmpty() ? tr("Fail to load DVD.") : m_errorText;
}

void MvLoadDVDThread::userCanceled() {
    m_cancelled.store(true);
    // run() looks at the flag only between its own steps, so a running load passes the request on
    // to the reader too.
    if (m_reader && isRunning())
        m_reader->setUserCanceled(true);
}

// The connection is direct, so this runs in the thread that emits displayDVDMenu. It only emits a
// signal and touches no shared state.
void MvLoadDVDThread::dvdParserMenu(int nCur, int nTotal) {
    emit dvdParserInfo(
        tr("Analyzing DVD ...\n\nAnalyzing DVD menu entry...   ( Current: %1 / Total: %2 )")
            .arg(nCur)
            .arg(nTotal));
}

void MvLoadDVDThread::run() {
    if (m_logging)
        m_timer.start();
    m_succeeded = true;
    m_errorText.clear();
    if (!m_reader) {
        m_succeeded = false;
        m_errorText = tr("Failed to load DVD.");
        return;
    }

    emit dvdParserInfo(tr("Authorizing DVD..."));
    m_reader->authorizeDVD(m_discRoot);
    if (m_cancelled.load())
        return;

    emit dvdParserInfo(tr("Loading DVD..."));
    // Before loading: the deep mode reads more of the disc.
    m_reader->set_parse_mode(m_useRegisterMode ? m_registerMode : m_parseMode);
    if (!m_reader->loadDVD(m_discRoot)) {
        if (!m_cancelled.load()) {
            m_succeeded = false;
            m_errorText = tr("Failed to load DVD.");
            const QString why = m_reader->lastError();
            if (!why.isEmpty())
                m_errorText += QLatin1Char('\n') + why;
        }
        return;
    }
    if (m_cancelled.load())
        return;

    QString disc = m_discRoot;
    while (disc.size() > 1 && disc.endsWith(QLatin1Char('/')))
        disc.chop(1);
    MvItemHandOver handOver;
    auto* discItem = new MvDVDItem(nullptr, handOver.holder());
    discItem->setDiscPath(QDir::toNativeSeparators(disc));
    QString discName = LxFileUtils::getCDVolumeName(m_discRoot);
    if (discName.isEmpty())
        discName = m_reader->volumeLabel();
    if (discName.isEmpty())
        discName = disc.section(QLatin1Char('/'), -1);
    discItem->setName(discName);

    int titlesCounted = 0;
    QList<QPair<double, QString>> logLines;
    static const QRegularExpression vtsName(QStringLiteral("^VTS_(\\d+)_0\\.IFO$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const int ifoCount = int(m_ifoPaths.size());
    for (int f = 0; f < ifoCount && !m_cancelled.load(); ++f) {
        const QString fileName = QString(m_ifoPaths[f])
                                     .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                     .section(QLatin1Char('/'), -1);
        const QRegularExpressionMatch match = vtsName.match(fileName);
        const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (number <= 0 || !m_reader->load_ifo(number))
            continue;
        const int titles = m_reader->get_title_num();
        for (int t = 0; t < titles && !m_cancelled.load(); ++t) {
            const int id = m_reader->get_title_id(t);
            emit dvdParserInfo(tr("Loading %1    ( Finished: %2 / Total: %3 )\n\nLoading title "
                                  "%4    ( Finished: %5 / Total: %6 )")
                                   .arg(fileName)
                                   .arg(f)
                                   .arg(ifoCount)
                                   .arg(id)
                                   .arg(t)
                                   .arg(titles));
            const double duration = m_reader->get_title_time(t);
            if (m_logging) {
                ++titlesCounted;
                logLines.append(
                    {duration, QStringLiteral("Title %1 , %2.").arg(id).arg(clockText(duration))});
            }
            if (duration < 1.0)
                continue;
            if (!m_encrypted && m_reader->isEncrypted(id))
                m_encrypted = true;

            const QString titlePath = MvItemPath::dvdTitle(disc, id);
            AVFileMediaInfo info;
            std::memset(&info, 0, sizeof(info));
            QImage thumbnail;
            bool gotThumbnail = false;
            const bool probed = m_titleThumbnails
                                    ? QFFPreviewWrapper::GetFileInfoAndThumbnail(
                                          titlePath, &info, kThumbnailSize, thumbnail, gotThumbnail)
                                    : QFFPreviewWrapper::GetFileInfo(titlePath, &info);
            if (!probed) {
                m_refusals.add(titlePath, tr("The media engine cannot read title %1.").arg(id));
                continue;
            }
            dvd_audio_info_s firstAudio;
            dvd_video_info_s video;
            const bool usable =
                (m_reader->get_audio_stream_info(t, 0, &firstAudio) && info.audioCount != 0) ||
                (m_reader->get_video_info(&video) && video.hasVideo);
            if (!usable)
                continue;
            info.duration = duration;
            if (m_cancelled.load())
                break;

            MvDiscStreamLists streams;
            for (int i = 0; i < m_reader->get_audio_stream_cnt(t); ++i) {
                dvd_audio_info_s a;
                if (m_reader->get_audio_stream_info(t, i, &a))
                    streams.audio.append({a.id, QString::fromLatin1(ffRecordText(a.formatName)),
                                          QString::fromLatin1(ffRecordText(a.language))});
            }
            for (int i = 0; i < m_reader->get_subp_stream_cnt(t); ++i) {
                dvd_subtitle_info_s s;
                if (m_reader->get_subp_stream_info(t, i, &s))
                    streams.subtitles.append({s.id, QString::fromLatin1(ffRecordText(s.language))});
            }
            streams.narrow(info);

            auto* title = new MvDVDTitleItem(nullptr, discItem);
            title->setParentItem(discItem);
            if (!title->initFromProbe(discName, titlePath, m_profile, &info, thumbnail,
                                      gotThumbnail)) {
                delete title;
                continue;
            }

            const int parts = m_reader->get_title_parts_num(t);
            int longParts = 0;
            for (int j = 0; j < parts; ++j) {
                if (m_reader->get_title_part_time(t, j) >= 1.0)
                    ++longParts;
            }
            if (longParts > 1) {
                for (int j = 0; j < parts && !m_cancelled.load(); ++j) {
                    const double partTime = m_reader->get_title_part_time(t, j);
                    if (partTime < 1.0)
                        continue;
                    const QString chapterPath = MvItemPath::dvdChapter(disc, id, j + 1);
                    AVFileMediaInfo chapterInfo = info;
                    QImage chapterThumb;
                    bool chapterGot = false;
                    if (m_chapterThumbnails) {
                        AVFileMediaInfo probedChapter;
                        if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(chapterPath, &probedChapter,
                                                                        kThumbnailSize,
                                                                        chapterThumb, chapterGot))
                            continue;
                        chapterInfo = probedChapter;
                        MvDiscStreamLists chapterStreams = streams;
                        chapterStreams.narrow(chapterInfo);
                    }
                    chapterInfo.duration = partTime;
                    auto* chapter = new MvDVDChapterItem(nullptr, discItem);
                    if (!chapter->initFromProbe(discName, chapterPath, m_profile, &chapterInfo,
                                                chapterThumb, chapterGot)) {
                        delete chapter;
                        continue;
                    }
                    QMap<int, CI_AudioInfo>* audioMap = nullptr;
                    QMap<int, CI_Subtitle>* subtitleMap = nullptr;
                    chapter->getAudioInputsEx(&audioMap);
                    chapter->getSubtitleEx(&subtitleMap);
                    streams.fillMaps(audioMap, subtitleMap);
                    title->chapters()->appendItem(chapter);
                    chapter->setParentItem(title->chapters());
                }
            }

            QMap<int, CI_AudioInfo>* audioMap = nullptr;
            QMap<int, CI_Subtitle>* subtitleMap = nullptr;
            title->getAudioInputsEx(&audioMap);
            title->getSubtitleEx(&subtitleMap);
            streams.fillMaps(audioMap, subtitleMap);
            discItem->appendItem(title);
        }
    }

    if (m_logging)
        writeLog(titlesCounted, logLines);
    if (!m_cancelled.load()) {
        for (const auto& [id, why] : m_reader->unreadableTitles())
            m_refusals.add(MvItemPath::dvdTitle(disc, id), why);
    }

    if (discItem->itemCount() > 0) {
        m_readerKept = true;
        discItem->setParent(handOver.holder());
        handOver.handOver(m_handOverThread);
        emit loadDVDItem(discItem, m_discRoot);
        return;
    }
    delete discItem;
    if (!m_cancelled.load()) {
        m_succeeded = false;
        m_errorText = tr("No valid title found.");
        // Say why when the titles were protected: this machine cannot decrypt them.
        if (m_encrypted)
            m_errorText += QLatin1Char('\n') + tr("The DVD is copy-protected (encrypted) and "
                                                  "cannot be read on this machine.");
    }
}

// Truncating leaves the log of one load only; the destructor appends its time line later.
void MvLoadDVDThread::writeLog(int titlesFound, QList<QPair<double, QString>> lines) {
    QFile file(m_logFolder + QStringLiteral("/Log.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    // Longest titles come first, and the stable sort keeps equal ones in the order they were read:
    // 120, 5400, 5400 puts both long titles ahead in disc order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QTextStream out(&file);
    out << QStringLiteral("Find %1 titles.").arg(titlesFound) << '\n';
    for (const auto& line : std::as_const(lines))
        out << line.second << '\n';
}
