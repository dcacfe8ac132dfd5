#include "MvTrimPictureFetcher.h"

#include "MvPreviewController.h"
#include "MvTrimFrameCache.h"

#include <cstring>

namespace {

// A picture seek that yields no frame (past the last frame, a read error) gives up after this.
constexpr int kRequestTimeoutMs = 5000;

} // namespace

MvTrimPictureFetcher::MvTrimPictureFetcher(const CIInput& record, QObject* parent)
    : QObject(parent)
    , m_input(std::make_unique<CIInput>())
    , m_preview(new MvPreviewController(this)) {
    std::memcpy(m_input.get(), &record, sizeof(CIInput));
    m_input->trimStart = 0;
    m_input->trimLength = 0;
    m_input->effect.volume = 0;
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kRequestTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &MvTrimPictureFetcher::onTimeout);
    connect(m_preview, &MvPreviewController::seekAnswered, this, &MvTrimPictureFetcher::onSeekDone);
    connect(m_preview, &MvPreviewController::renderReady, this, &MvTrimPictureFetcher::onFrame);
}

MvTrimPictureFetcher::~MvTrimPictureFetcher() {
    m_preview->close();
}

void MvTrimPictureFetcher::request(QObject* row, double seconds) {
    cancel(row);
    m_queue.append(Request{row, seconds});
    if (!m_busy)
        next();
}

void MvTrimPictureFetcher::cancel(QObject* row) {
    for (int i = int(m_queue.size()) - 1; i >= 0; --i)
        if (m_queue.at(i).row == row)
            m_queue.removeAt(i);
}

bool MvTrimPictureFetcher::isPending(QObject* row) const {
    if (m_busy && m_current.row == row)
        return true;
    for (const Request& r : m_queue)
        if (r.row == row)
            return true;
    return false;
}

bool MvTrimPictureFetcher::ensureSession() {
    if (m_initTried)
        return m_opened;
    m_initTried = true;
    MvPreviewController::Setup setup;
    setup.hasVideo = true;
    setup.originalView = setup.renderView = setup.outputFrame =
        QSize(MvTrimFrameCache::kWidth, MvTrimFrameCache::kHeight);
    setup.keepTrim = false;
    setup.silent = true;
    m_opened = m_preview->open(*m_input, setup);
    if (!m_opened)
        m_preview->close();
    return m_opened;
}

void MvTrimPictureFetcher::next() {
    m_busy = false;
    m_timeout.stop();
    while (!m_queue.isEmpty() && !m_queue.first().row)
        m_queue.removeFirst();
    if (m_queue.isEmpty())
        return;
    if (!ensureSession()) {
        m_queue.clear(); // the source cannot be read: the rows keep their placeholders
        return;
    }
    m_current = m_queue.takeFirst();
    m_busy = true;
    m_answered = false;
    m_timeout.start();
    m_seek = m_preview->seekForPicture(m_current.seconds);
    if (!m_seek)
        next();
}

void MvTrimPictureFetcher::onSeekDone(quint64 serial) {
    if (m_busy && serial == m_seek)
        m_answered = true;
}

void MvTrimPictureFetcher::onFrame(double timestamp) {
    if (!m_busy || !m_answered)
        return;
    QImage frame;
    if (!m_preview->picture(MvPreviewController::Picture::Render, frame) || frame.isNull())
        return;
    MvTrimFrameCache picture;
    picture.store(frame, timestamp);
    if (!picture.isUsable(m_current.seconds))
        return;
    const Request done = m_current;
    next();
    if (done.row)
        emit pictureReady(done.row, done.seconds, picture.image());
}

void MvTrimPictureFetcher::onTimeout() {
    if (m_busy)
        next();
}
