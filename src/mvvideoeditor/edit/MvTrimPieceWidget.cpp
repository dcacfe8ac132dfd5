/*
 * Shows and edits one segment as three linked times, of which only start and end are stored; the
 * duration is always worked out from them. An edit in a time field runs through its timeChanged
 * handler, which either writes an allowed value back into the field, and so calls itself again, or
 * stores the value, refreshes the display and emits a signal. A duration edit is turned into an
 * edit of the end field. While m_filling is set these handlers return at once, which separates
 * values written by the code from edits. Clicks, the Return key and the picture are handled in an
 * event filter on the child widgets.
 */
#include "MvTrimPieceWidget.h"

#include "MvMediaInputItem.h"
#include "ui_MvTrimPieceWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// QTime holds less than a day; longer sources are shown up to 23:59:59.
constexpr int kLastSecondOfDay = 24 * 3600 - 1;

QTime timeOf(int seconds) {
    // Without the upper bound addSecs would wrap past midnight: 90000 seconds would show as
    // 01:00:00 instead of 23:59:59.
    return QTime(0, 0).addSecs(qBound(0, seconds, kLastSecondOfDay));
}

int secondsOf(const QTime& time) {
    return time.isValid() ? QTime(0, 0).secsTo(time) : 0;
}

} // namespace

MvTrimPieceWidget::MvTrimPieceWidget(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::MvTrimPieceWidget>()) {
    ui->setupUi(this);
    for (QTimeEdit* edit : {ui->tmTrimStart, ui->tmTrimEnd, ui->tmTrimDuration}) {
        edit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        // The arrow keys and step buttons act on the current section, so they start out stepping
        // by seconds.
        edit->setCurrentSection(QDateTimeEdit::SecondSection);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->installEventFilter(this);
    }
    ui->sliderTrimRange->setTrimRangeShowOnly(true);
    ui->sliderTrimRange->installEventFilter(this);
    ui->labelThumbnail->installEventFilter(this);
    setEditable(false);

    // Connected after the form is built, so the form's initial times do not arrive as edits.
    connect(ui->tmTrimStart, &QTimeEdit::timeChanged, this,
            &MvTrimPieceWidget::onTimeTrimStartChanged);
    connect(ui->tmTrimEnd, &QTimeEdit::timeChanged, this, &MvTrimPieceWidget::onTimeTrimEndChanged);
    connect(ui->tmTrimDuration, &QTimeEdit::timeChanged, this,
            &MvTrimPieceWidget::onTimeTrimDurationChanged);
}

MvTrimPieceWidget::~MvTrimPieceWidget() = default;

void MvTrimPieceWidget::setupPiece(const QString& name, int maximum, int start, int end,
                                   int minimumLength, MvTrimMediaItem* segmentItem) {
    // Only the maximum is corrected here; start and end are stored as given, so the caller has to
    // pass values within it.
    m_maximum = qMax(0, maximum);
    m_start = start;
    m_end = end;
    m_minimumLength = minimumLength;
    m_segmentItem = segmentItem;
    setPieceName(name);

    // Narrowing the range can clip the time a field shows and emit timeChanged. Unmuted, the
    // handler would take that leftover time for an edit and overwrite the values just stored.
    m_filling = true;
    for (QTimeEdit* edit : {ui->tmTrimStart, ui->tmTrimEnd, ui->tmTrimDuration})
        edit->setTimeRange(QTime(0, 0), timeOf(m_maximum));
    m_filling = false;
    ui->sliderTrimRange->setRange(0, m_maximum);
    ui->sliderTrimRange->setUsableRange(m_start, m_end);
    // Both ends are already stored, so the duration computed inside is right from the first call.
    refreshStart();
    refreshEnd();
}

void MvTrimPieceWidget::setPieceName(const QString& text) {
    ui->labelName->setText(text);
}

QString MvTrimPieceWidget::pieceName() const {
    return ui->labelName->text();
}

void MvTrimPieceWidget::setThumbnail(const QImage& image, bool realFrame) {
    m_thumbnail = image;
    m_realFrame = realFrame;
    // The repaint reaches eventFilter as a paint event of the label, and the picture is drawn
    // there.
    ui->labelThumbnail->update();
}

// Labels and fields are both kept up to date by the refresh methods, so switching only changes
// visibility and loses no value.
void MvTrimPieceWidget::setEditable(bool editable) {
    m_editable = editable;
    ui->labelPieceTrimStart->setVisible(!editable);
    ui->labelPieceTrimEnd->setVisible(!editable);
    ui->labelPieceTrimDuration->setVisible(!editable);
    ui->tmTrimStart->setVisible(editable);
    ui->tmTrimEnd->setVisible(editable);
    ui->tmTrimDuration->setVisible(editable);
}

// Unlike a field edit this neither checks the limits nor emits, so the caller must pass an allowed
// value.
void MvTrimPieceWidget::onTrimStartChanged(int value) {
    if (value == m_start)
        return;
    m_start = value;
    refreshStart();
}

void MvTrimPieceWidget::onTrimEndChanged(int value) {
    if (value == m_end)
        return;
    m_end = value;
    refreshEnd();
}

void MvTrimPieceWidget::onTimeTrimStartChanged(const QTime& time) {
    if (m_filling)
        return;
    const int value = secondsOf(time);
    if (value == m_start)
        return;
    // With end 20 and minimum length 5 the latest start is 15. Typing 18 sets the field to 15, and
    // the nested call stores 15 and emits once. If the start was 15 already, the nested call stops
    // at the equality test and nothing is emitted.
    if (value > m_end - m_minimumLength) {
        // Comes back here with the allowed value.
        setFieldTime(ui->tmTrimStart, m_end - m_minimumLength);
        return;
    }
    m_start = value;
    refreshStart();
    emit trimStartChanged(value);
}

void MvTrimPieceWidget::onTimeTrimEndChanged(const QTime& time) {
    if (m_filling)
        return;
    const int value = secondsOf(time);
    if (value == m_end)
        return;
    // The mirror case: with start 10 and minimum length 5, an end of 12 becomes 15. The upper
    // limit is not tested here because the field's own range ends at the maximum.
    if (value - m_minimumLength < m_start) {
        setFieldTime(ui->tmTrimEnd, m_start + m_minimumLength);
        return;
    }
    m_end = value;
    refreshEnd();
    emit trimEndChanged(value);
}

// With start 10, end 40 and maximum 60, typing 55 would end at 65, so the field is set to 50. The
// nested call then finds 10 + 50 allowed and moves the end field to 60. A duration that already
// matches both ends stops at the equality test, which ends the chain.
void MvTrimPieceWidget::onTimeTrimDurationChanged(const QTime& time) {
    if (m_filling)
        return;
    const int duration = secondsOf(time);
    if (m_start + duration == m_end)
        return;
    if (duration < m_minimumLength)
        setFieldTime(ui->tmTrimDuration, m_minimumLength);
    else if (m_start + duration > m_maximum)
        setFieldTime(ui->tmTrimDuration, m_maximum - m_start);
    else
        setFieldTime(ui->tmTrimEnd, m_start + duration); // its handler stores and signals
}

void MvTrimPieceWidget::refreshStart() {
    ui->labelPieceTrimStart->setText(MvMediaInputItem::formatTime(m_start));
    showTime(ui->tmTrimStart, m_start);
    refreshDuration();
    ui->sliderTrimRange->setMinUsablePos(m_start);
}

void MvTrimPieceWidget::refreshEnd() {
    ui->labelPieceTrimEnd->setText(MvMediaInputItem::formatTime(m_end));
    showTime(ui->tmTrimEnd, m_end);
    refreshDuration();
    ui->sliderTrimRange->setMaxUsablePos(m_end);
}

void MvTrimPieceWidget::refreshDuration() {
    // The silent setters change one end at a time. Moving 10-20 to 30-40 start first passes
    // through 20 - 30 = -10, shown as 0 until the end follows.
    const int duration = qMax(0, m_end - m_start);
    ui->labelPieceTrimDuration->setText(MvMediaInputItem::formatTime(duration));
    showTime(ui->tmTrimDuration, duration);
}

void MvTrimPieceWidget::showTime(QTimeEdit* edit, int seconds) {
    // The former value is restored rather than false, so a call made while the handlers are muted
    // leaves them muted.
    const bool filling = m_filling;
    m_filling = true;
    edit->setTime(timeOf(seconds));
    m_filling = filling;
}

// The counterpart of showTime: m_filling is left alone, so the field's handler runs inside setTime
// and treats the value as an edit.
void MvTrimPieceWidget::setFieldTime(QTimeEdit* edit, int seconds) {
    edit->setTime(timeOf(seconds));
}

void MvTrimPieceWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit itemClicked(this);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

bool MvTrimPieceWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->labelThumbnail && event->type() == QEvent::Paint)
        return paintThumbnail();
    if (watched == ui->sliderTrimRange && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit itemClicked(this);
        // The press is only observed; the bar still receives it.
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        (watched == ui->tmTrimStart || watched == ui->tmTrimEnd || watched == ui->tmTrimDuration)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Takes the typed value, but never lets the key reach the dialog's default button.
            static_cast<QTimeEdit*>(watched)->interpretText();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool MvTrimPieceWidget::paintThumbnail() {
    if (m_thumbnail.isNull())
        return false; // the label paints its own text
    // Painting on another widget works here only because this runs inside that label's own paint
    // event. The image is stretched to the label's rectangle, so its proportions are not kept.
    QPainter painter(ui->labelThumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ui->labelThumbnail->rect(), m_thumbnail);
    return true;
}

void MvTrimPieceWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's own texts back into the labels. The name is saved across
        // it, and the times are written again from the stored values.
        const QString name = pieceName();
        ui->retranslateUi(this);
        setPieceName(name);
        refreshStart();
        refreshEnd();
    }
    QFrame::changeEvent(event);
}
