/*
 * Turns queued pairs of row and time into small pictures by seeking in a preview session of its
 * own. request() queues a pair and, when idle, calls next(), which opens the session on first
 * need, starts a seek and arms the timeout. An answer, a timeout or a seek that returns 0 leads
 * back to next() until the queue is empty. m_busy, m_current and m_seek together describe the
 * running request.
 */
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
    // Each answer carries its picture: no guessing which frame belongs to which seek.
    connect(m_preview, &MvPreviewController::seekPictureReady, this,
            &MvTrimPictureFetcher::onSeekPicture);
}

MvTrimPictureFetcher::~MvTrimPictureFetcher() {
    // Closed here because the controller, a child object, is deleted only after m_input is gone.
    m_preview->close();
}

void MvTrimPictureFetcher::request(QObject* row, double seconds) {
    // Drops queued entries only; a request already running still answers, with its own seconds.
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
    // One attempt per fetcher: a failed open is remembered and not repeated.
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
    m_timeout.start();
    m_seek = m_preview->seekForPicture(m_current.seconds);
    if (!m_seek)
        next();
}

void MvTrimPictureFetcher::onSeekPicture(quint64 serial, double seconds, const QImage& frame) {
    // A late answer to a timed-out seek has an old serial and is dropped; a null frame leaves the
    // request to the timeout.
    if (!m_busy || serial != m_seek || frame.isNull())
        return;
    MvTrimFrameCache picture;
    picture.store(frame, seconds);
    // Copied first, since next() overwrites m_current.
    const Request done = m_current;
    next();
    // For a start of 12 s, frames from 11.8 s to just under 13 s pass.
    if (done.row && picture.isUsable(done.seconds))
        emit pictureReady(done.row, done.seconds, picture.image());
}

void MvTrimPictureFetcher::onTimeout() {
    if (m_busy)
        next();
}
