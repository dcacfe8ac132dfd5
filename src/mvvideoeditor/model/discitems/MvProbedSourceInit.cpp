/*
 * Fills a disc source in a fixed order: the input record first, then the first output, then the
 * input's 3D settings. The overload that takes a catalogue index only turns it into a profile
 * choice and hands over to the other one.
 */
#include "MvProbedSourceInit.h"

#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileChoice.h"
#include "MvVideoModel.h"

bool MvProbedSourceInit::initFromProbe(MvMediaItem* item, const QString& prefix,
                                       const QString& itemPath, const QModelIndex& profileIndex,
                                       const AVFileMediaInfo* info, const QImage& thumbnail,
                                       bool gotThumbnail) {
    const MvProfileChoice profile = MvProfileChoice::fromCatalogue(
        item->model() ? item->model()->profileModel() : nullptr, profileIndex);
    return initFromProbe(item, prefix, itemPath, profile, info, thumbnail, gotThumbnail);
}

bool MvProbedSourceInit::initFromProbe(MvMediaItem* item, const QString& prefix,
                                       const QString& itemPath, const MvProfileChoice& profile,
                                       const AVFileMediaInfo* info, const QImage& thumbnail,
                                       bool gotThumbnail) {
    MvMediaInputItem* input = item->inputItem();
    if (!input->setInputInfo(itemPath, info, thumbnail, gotThumbnail))
        return false;
    // Read after setInputInfo, because an input without a stored name derives it from the path
    // just set.
    const QString sourceName = input->name();
    const QString base = prefix.isEmpty() ? sourceName : prefix + QLatin1Char('_') + sourceName;
    if (MvMediaOutputItem* first = item->outputItem(0))
        first->setOutputNameAndProfile(profile, base);
    // Has to follow setInputInfo, whose reset clears the 3D settings again.
    input->applyProfile3DDefaults(profile.index(), profile.profile());
    return true;
}
