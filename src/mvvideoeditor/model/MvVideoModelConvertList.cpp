#include "MvVideoModel.h"

#include "FFRecords.h"
#include "FfmpegWrapper.h"
#include "LxProductInfo.h"
#include "MvQuestions.h"
#include "MvThreadCheck.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

// Conversion readiness and the convert list. Every walk visits the rows in order, depth
// first. A DVD title that is checked as a whole is converted as a whole; a partially checked
// title is converted chapter by chapter.

namespace {

// Output video codecs that need a system codec the engine tests for.
const char* const kSystemCodecPrefixes[] = {
    "qtv_aic",       "qtv_dv",        "qtv_prores_",      "qtv_hdv_",
    "qtv_xdcam_ex_", "qtv_xdcam_hd_", "qtv_xdcam_hd422_", "qtv_imx_",
};

bool needsSystemCodec(const QString& codec) {
    for (const char* prefix : kSystemCodecPrefixes) {
        if (codec.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// At least one checked output, and not unchecked itself.
bool takesPart(MvVideoModelItem* item) {
    return item->outputCount(true) > 0 && item->checkState() != Qt::Unchecked;
}

// The walks look into a DVD title only while it is partially checked (chapter by chapter).
bool descendsInto(MvVideoModelItem* item) {
    return item->itemType() != MvVideoModelItem::Type_DVDTitle ||
           item->checkState() == Qt::PartiallyChecked;
}

QString displayName(MvVideoModelItem* item) {
    return item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::DisplayRole)
        .toString();
}

} // namespace

bool MvVideoModel::canPerformConvert() {
    return isSubItemsNeedConvert(QModelIndex());
}

bool MvVideoModel::isSubItemsNeedConvert(const QModelIndex& parent) {
    const int rows = rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = index(row, 0, parent);
        MvVideoModelItem* item = itemByModelIndex(child);
        if (!item)
            continue;
        if (takesPart(item) || isSubItemsNeedConvert(child))
            return true;
    }
    return false;
}

bool MvVideoModel::isAllItemsConvertable(QWidget* parent) {
    MV_ASSERT_OWN_THREAD(this);
    QStringList names;
    QStringList reasons;
    checkSubItemConvertable(QModelIndex(), names, reasons);
    if (names.isEmpty())
        return true;
    emit convertRefused(names, reasons);
    questions().showRefusedRows(parent, QString(), QString(), names, reasons);
    return false;
}

bool MvVideoModel::checkSubItemConvertable(const QModelIndex& parent, QStringList& names,
                                           QStringList& reasons) {
    bool convertible = false;
    const int rows = rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = index(row, 0, parent);
        MvVideoModelItem* item = itemByModelIndex(child);
        if (!item)
            continue;
        if (item->outputCount(true) > 0 && item->checkState() == Qt::Checked) {
            QString reason;
            if (item->isConvertExecutable(reason)) {
                convertible = true;
            } else {
                names.append(displayName(item));
                reasons.append(reason);
            }
        }
        if (descendsInto(item) && checkSubItemConvertable(child, names, reasons))
            convertible = true;
    }
    return convertible;
}

bool MvVideoModel::isAllPlugInsCheckOK(QWidget* parent) {
    if (checkSubItemPlugIns(QModelIndex()))
        return true;
    const QString url = LxProductInfo::instance()->supportUrl();
    const QString text =
        tr("The selected profile in the group of Final Cut Pro requires FCP 6(or above version) "
           "installed, otherwise the converted files will have audio only without image. If you "
           "have installed FCP X and still appear this message, you need to install the "
           "ProAppsQTCodecs.dmg. Please download from:<a href=\"%1\">%1</a><br />Are you sure "
           "to continue converting?")
            .arg(url);
    return questions().askYesNo(parent, tr("Conversion"), text, false);
}

bool MvVideoModel::checkSubItemPlugIns(const QModelIndex& parent) {
    const int rows = rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = index(row, 0, parent);
        MvVideoModelItem* item = itemByModelIndex(child);
        if (!item)
            continue;
        if (item->outputCount(true) > 0 && item->checkState() == Qt::Checked) {
            if (const COOutput* output = item->output(0, true)) {
                const QString codec = QString::fromLocal8Bit(ffRecordText(output->videoCodec));
                if (needsSystemCodec(codec) && !FfmpegWrapper::isCPVideoCodecExist(codec))
                    return false;
            }
        }
        if (descendsInto(item) && !checkSubItemPlugIns(child))
            return false;
    }
    return true;
}

bool MvVideoModel::createConvertItemList(QList<QModelIndex>& list, double& totalTime,
                                         QWidget* parent, const QString& outputFolder) {
    MV_ASSERT_OWN_THREAD(this);
    // Every run asks the overwrite question afresh.
    setGlobalOutputConflictMethod(false, false);
    m_replaceableOutputs.clear();
    return createConvertSubItemList(QModelIndex(), list, totalTime, parent, outputFolder);
}

bool MvVideoModel::createConvertSubItemList(const QModelIndex& parentIndex,
                                            QList<QModelIndex>& list, double& totalTime,
                                            QWidget* parent, const QString& outputFolder) {
    const int rows = rowCount(parentIndex);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = index(row, 0, parentIndex);
        MvVideoModelItem* item = itemByModelIndex(child);
        if (!item)
            continue;
        const int type = item->itemType();
        const Qt::CheckState state = item->checkState();
        bool converted = false;
        if (takesPart(item) &&
            !(type == MvVideoModelItem::Type_DVDTitle && state == Qt::PartiallyChecked)) {
            if (!item->prepareConvert(outputFolder, parent))
                return false;
            list.append(child);
            totalTime += item->outputCount(true) * item->calcConvertTime();
            converted = true;
        }
        const bool skip = (converted && type == MvVideoModelItem::Type_DVDTitle) ||
                          type == MvVideoModelItem::Type_DVDChapter ||
                          (type == MvVideoModelItem::Type_DVDTitle && state == Qt::Unchecked);
        if (!skip && !createConvertSubItemList(child, list, totalTime, parent, outputFolder))
            return false;
    }
    return true;
}
