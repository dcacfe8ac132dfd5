#include "MvProbedSourceInit.h"

#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"

bool MvProbedSourceInit::initFromProbe(MvMediaItem* item, const QString& prefix,
                                       const QString& itemPath, const QModelIndex& profileIndex,
                                       const AVFileMediaInfo* info, const QImage& thumbnail,
                                       bool gotThumbnail) {
    MvMediaInputItem* input = item->inputItem();
    if (!input->setInputInfo(itemPath, info, thumbnail, gotThumbnail))
        return false;
    const QString sourceName = input->name();
    const QString base = prefix.isEmpty() ? sourceName : prefix + QLatin1Char('_') + sourceName;
    if (MvMediaOutputItem* first = item->outputItem(0))
        first->setOutputNameAndProfile(profileIndex, base);
    input->applyProfile3DDefaults(profileIndex, nullptr);
    return true;
}
