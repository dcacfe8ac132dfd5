/*
 * Supplies the default behaviour of a task-list row. Most virtual methods give a neutral answer
 * (no children, no input, no outputs, no objection), so a subclass overrides just what it
 * supports. Real state is limited to the name, check state, play state and pictures; the check and
 * play setters store first and then notify the model. The row helpers at the end work in pairs:
 * the begin call decides whether the model hears of a change, and the matching end call follows
 * that decision.
 */
#include "MvVideoModelItem.h"

#include "LxResourceMgr.h"
#include "MvQuestions.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <QtGlobal>

// Each text is both a lookup key and a translation source, so a changed text has to change here
// and in the two arrays below.
const char* const MvVideoModelItem::mvvideo_column_index = "Index";
const char* const MvVideoModelItem::mvvideo_column_name = "File Name";
const char* const MvVideoModelItem::mvvideo_column_resolution = "Resolution";
// The constant's name does not follow its text here: the duration key reads "Original Length",
// while "Duration" belongs to the trimmed length.
const char* const MvVideoModelItem::mvvideo_column_duration = "Original Length";
const char* const MvVideoModelItem::mvvideo_column_trimmed_length = "Duration";
const char* const MvVideoModelItem::mvvideo_column_profile = "Profile";
const char* const MvVideoModelItem::mvvideo_column_status = "Status";
const char* const MvVideoModelItem::mvvideo_column_output = "Output Name";
const char* const MvVideoModelItem::mvvideo_column_estimated_size = "Estimated Size";
const char* const MvVideoModelItem::mvvideo_column_filepath = "File Path";
const char* const MvVideoModelItem::mvvideo_column_operation = "Operation";
const char* const MvVideoModelItem::mvvideo_column_3dflags = "Type";

// These must equal the context literals in the arrays below. The translation tools read the
// literals, while a run-time lookup needs the same context passed in.
const char* const MvVideoModelItem::mvvideo_columnname_context = "MvVideo_ColumnName_String";
const char* const MvVideoModelItem::mvvideo_columntooltip_context = "MvVideo_ColumnToolTip_String";

// The same texts under both contexts, so that the translation tools collect each key twice.
const char* const MvVideoModelItem::mvvideo_columnname_translate[ColumnKeyCount + 1] = {
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Index"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "File Name"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Resolution"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Original Length"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Duration"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Profile"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Status"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Output Name"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "File Path"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Operation"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnName_String", "Type"),
    nullptr};

// QT_TRANSLATE_NOOP leaves only the plain text, so both arrays hold equal strings at run time. The
// null entry lets a loop stop without knowing the count. Twelve keys and the null fill the 13
// places; a further key needs ColumnKeyCount raised, or the array does not compile.
const char* const MvVideoModelItem::mvvideo_columntooltip_translate[ColumnKeyCount + 1] = {
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Index"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "File Name"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Resolution"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Original Length"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Duration"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Profile"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Status"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Output Name"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "File Path"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Operation"),
    QT_TRANSLATE_NOOP("MvVideo_ColumnToolTip_String", "Type"),
    nullptr};

// The row parent stays null until setParentItem is called, so index() here answers -1 for a new
// item even if it has a Qt parent.
MvVideoModelItem::MvVideoModelItem(MvVideoModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model) {}

MvVideoModelItem::~MvVideoModelItem() = default;

MvQuestions& MvVideoModelItem::questions() const {
    return m_model ? m_model->questions() : MvQuestions::dialogs();
}

bool MvVideoModelItem::isDisableAudioCanPerformed(const QModelIndex& profileIndex) {
    return m_model ? m_model->isDisableAudioCanPerformed(profileIndex) : false;
}

void MvVideoModelItem::setModelOfTree(MvVideoModel* model) {
    m_model = model;
    // findChildren searches recursively by default, so Qt descendants at every depth are reached
    // by this one call.
    const QList<MvVideoModelItem*> owned = findChildren<MvVideoModelItem*>();
    for (MvVideoModelItem* sub : owned)
        sub->m_model = model;
    // Rows are walked as well because a row need not be a Qt child of its parent row. An item
    // found both ways simply gets the same model twice.
    for (int row = 0; row < itemCount(); ++row) {
        if (MvVideoModelItem* child = item(row))
            child->setModelOfTree(model);
    }
}

// Looks at direct child rows only; an output container deeper down does not count.
bool MvVideoModelItem::hasOutputRows() const {
    for (int row = 0; row < itemCount(); ++row) {
        const MvVideoModelItem* child = item(row);
        if (child && child->itemType() == Type_MediaOutputItemContainer)
            return true;
    }
    return false;
}

// Climbs two levels for an output row: from the output to its container, then to the container's
// parent. The result is also null when the container itself has no parent item yet.
MvVideoModelItem* MvVideoModelItem::convertSourceItem() {
    if (itemType() != Type_MediaOutput)
        return this;
    MvVideoModelItem* container = m_parentItem;
    if (!container || container->itemType() != Type_MediaOutputItemContainer)
        return nullptr;
    return container->parentItem();
}

int MvVideoModelItem::itemCount() const {
    return 0;
}

MvVideoModelItem* MvVideoModelItem::item(int) const {
    return nullptr;
}

int MvVideoModelItem::itemIndex(const MvVideoModelItem*) const {
    return -1;
}

void MvVideoModelItem::setItemIndex(MvVideoModelItem*, int) {}

void MvVideoModelItem::onItemCheckStateChanged(MvVideoModelItem*, Qt::CheckState) {}

// The base neither stores nor deletes what it is given, so items passed to a childless row still
// belong to the caller.
void MvVideoModelItem::appendItem(const QList<MvVideoModelItem*>&) {}

void MvVideoModelItem::appendItem(MvVideoModelItem*) {}

void MvVideoModelItem::insertItem(int, const QList<MvVideoModelItem*>&) {}

void MvVideoModelItem::insertItem(int, MvVideoModelItem*) {}

void MvVideoModelItem::removeItem(MvVideoModelItem*) {}

void MvVideoModelItem::removeItem(int) {}

void MvVideoModelItem::removeAll(bool) {}

MvVideoModelItem::ItemType MvVideoModelItem::itemType() const {
    return Type_ModelItem;
}

// The row is not stored but asked from the parent each time, so it stays right after siblings are
// moved or removed.
int MvVideoModelItem::index() const {
    return m_parentItem ? m_parentItem->itemIndex(this) : -1;
}

void MvVideoModelItem::setIndex(int row) {
    if (m_parentItem)
        m_parentItem->setItemIndex(this, row);
}

Qt::CheckState MvVideoModelItem::checkState() const {
    return m_checkState;
}

void MvVideoModelItem::setCheckState(Qt::CheckState state) {
    // Parents and children pass check changes to each other; stopping at an equal state keeps that
    // exchange from going round without end.
    if (state == m_checkState)
        return;
    // Stored before anyone is told, so the model and the parent read the new state when they ask
    // for it.
    m_checkState = state;
    if (m_model)
        m_model->itemDataChanged(this, mvvideo_column_name);
    if (m_parentItem)
        m_parentItem->onItemCheckStateChanged(this, state);
}

QString MvVideoModelItem::name() const {
    return m_name;
}

// Unlike the check and play states, a new name is not reported to the model from here.
void MvVideoModelItem::setName(const QString& name) {
    if (name != m_name)
        m_name = name;
}

// The casts cut off fractions: at zoom 1.25 the size is 60 x 45, and at 1.3 it is 62 x 46 (from
// 62.4 and 46.8).
QSize MvVideoModelItem::decorationThumbnailSize() {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    return QSize(static_cast<int>(48 * zoom), static_cast<int>(36 * zoom));
}

// Decoration pictures ignore the aspect ratio: the name column has a fixed slot for them.
static QImage scaledDecoration(const QImage& image) {
    // Scaling a null image makes Qt print a warning, so it is caught first.
    if (image.isNull())
        return QImage();
    return image.scaled(MvVideoModelItem::decorationThumbnailSize(), Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

bool MvVideoModelItem::isDecorationThumbnailValid() const {
    return !m_decorationThumbnail.isNull();
}

// Without a stored decoration the picture is scaled anew on each call, from the virtual
// thumbnail(), so a subclass's own thumbnail is used too.
QImage MvVideoModelItem::decorationThumbnail() const {
    if (!m_decorationThumbnail.isNull())
        return m_decorationThumbnail.image();
    return scaledDecoration(thumbnail());
}

// Scaled once, with the zoom factor of this moment; decorationThumbnail() later returns the stored
// picture without rescaling it.
void MvVideoModelItem::setDecorationThumbnail(const QImage& image) {
    m_decorationThumbnail.set(scaledDecoration(image));
}

// A file that cannot be read gives a null QImage and no error, and that null image is then what
// gets stored.
void MvVideoModelItem::setDecorationThumbnailByFile(const QString& path) {
    setDecorationThumbnail(QImage(path));
}

QImage MvVideoModelItem::thumbnail() const {
    return m_thumbnail.image();
}

void MvVideoModelItem::setThumbnail(const QImage& image) {
    m_thumbnail.set(image);
}

void MvVideoModelItem::setThumbnailByFile(const QString& path) {
    setThumbnail(QImage(path));
}

QModelIndex MvVideoModelItem::profileIndex() const {
    return QModelIndex();
}

// A row that does not override this pair accepts any profile and keeps none, so applying a profile
// to the whole tree reports no failure for it.
bool MvVideoModelItem::checkProfileUsablity(MvProfileItem*, bool, bool, QString&) {
    return true;
}

bool MvVideoModelItem::setProfileIndex(const QModelIndex&, const MvProfileItem*, bool, bool,
                                       QString&) {
    return true;
}

// Callers have to test for null: rows without an input record of their own are normal in the tree.
CIInput* MvVideoModelItem::input() {
    return nullptr;
}

MvCropHelper* MvVideoModelItem::mvCropHelper() {
    return nullptr;
}

MvWatermarkHelper* MvVideoModelItem::mvWatermarkHelper() {
    return nullptr;
}

bool MvVideoModelItem::updateInputData(const CIInput*, const MvCropHelper*,
                                       const MvWatermarkHelper*) {
    return false;
}

void MvVideoModelItem::onApplyWatermark2All(const CIInput*, const MvWatermarkHelper*) {}

int MvVideoModelItem::inputList(CIInput*, int) {
    return 0;
}

int MvVideoModelItem::outputCount(bool) const {
    return 0;
}

COOutput* MvVideoModelItem::output(int, bool) {
    return nullptr;
}

bool MvVideoModelItem::onPrevOutputItemChanged(MvVideoModelItem*, const MvProfileItem*, bool, bool,
                                               QString&) {
    return true;
}

int MvVideoModelItem::getKeepOriginalFrameRateValue() {
    return 0;
}

void MvVideoModelItem::saveSnapshotPicture(QImage, bool) {}

MvVideoModelItem::ProcessState MvVideoModelItem::processState() const {
    return State_Undef;
}

void MvVideoModelItem::setProcessState(ProcessState) {}

int MvVideoModelItem::processPercentage() const {
    return -1;
}

void MvVideoModelItem::setProcessPercentage(int) {}

MvVideoModelItem::PlayState MvVideoModelItem::playState() const {
    return m_playState;
}

// Reports this row's cell only; the parent item is not told, unlike with a check state.
void MvVideoModelItem::setPlayState(PlayState state) {
    if (state == m_playState)
        return;
    m_playState = state;
    if (m_model)
        m_model->itemDataChanged(this, mvvideo_column_name);
}

bool MvVideoModelItem::setAudioTrack(int) {
    return true;
}

bool MvVideoModelItem::setSubtitleTrack(int) {
    return true;
}

// Clears the caller's pointer, so it never stays uninitialised when the row has no such map. A
// null address is accepted.
void MvVideoModelItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out) {
    if (out)
        *out = nullptr;
}

void MvVideoModelItem::getSubtitleEx(QMap<int, CI_Subtitle>** out) {
    if (out)
        *out = nullptr;
}

bool MvVideoModelItem::isContainDVDItem() {
    return false;
}

bool MvVideoModelItem::isContainBDItem() {
    return false;
}

// Having no output of its own, a plain row has no name that could clash.
bool MvVideoModelItem::checkOutputFileNameUsablity(MvVideoModelItem*, const QString&) const {
    return true;
}

bool MvVideoModelItem::isConvertExecutable(QString&) {
    return true;
}

bool MvVideoModelItem::prepareConvert(const QString&, QWidget*) {
    return true;
}

double MvVideoModelItem::calcConvertTime() {
    return 0.0;
}

// Call it before the child list changes, as Qt requires, with an inclusive range: three items
// going in at row 2 are first 2, last 4. An empty range such as first 2, last 1 is not announced,
// since Qt does not allow it.
void MvVideoModelItem::modelBeginInsertRows(MvVideoModelItem* parent, int first, int last) {
    QModelIndex parentIndex;
    // The outcome is kept for the end call, which must not test again: the tree may have changed
    // in between, and Qt needs begin and end to match.
    m_insertNotified = m_model && first >= 0 && first <= last &&
                       m_model->rowNotificationParent(parent, parentIndex);
    if (m_insertNotified)
        m_model->beginInsertRows(parentIndex, first, last);
}

void MvVideoModelItem::modelEndInsertRows() {
    if (!m_insertNotified)
        return;
    // Cleared before the model is told, because views react inside endInsertRows and may start
    // another change on this item.
    m_insertNotified = false;
    // No null test is needed as long as the item keeps its model between begin and end; do not
    // call setModel in that span.
    m_model->endInsertRows();
}

// Removal has its own flag, so it does not disturb a pending insert. Taking out a single row
// passes the same number as first and last.
void MvVideoModelItem::modelBeginRemoveRows(MvVideoModelItem* parent, int first, int last) {
    QModelIndex parentIndex;
    m_removeNotified = m_model && first >= 0 && first <= last &&
                       m_model->rowNotificationParent(parent, parentIndex);
    if (m_removeNotified)
        m_model->beginRemoveRows(parentIndex, first, last);
}

void MvVideoModelItem::modelEndRemoveRows() {
    if (!m_removeNotified)
        return;
    m_removeNotified = false;
    m_model->endRemoveRows();
}
