/*
 * Adds at most one encoder flag to an output's parameter text. Settings and product switches are
 * tested before the machine, and the codec last or nearly last.
 */
#include "MvHardwareEncodingSwitches.h"

#include "FfmpegWrapper.h"
#include "LxProductInfo.h"
#include "LxSettings.h"
#include "MvProfileItem.h"

namespace {

bool switchedOn(const char* settingKey, const char* productParam) {
    return LxProductInfo::instance()->extendParam(QString::fromLatin1(productParam)).toInt() == 1 &&
           LxSettings::instance()->applicationParam(QString::fromLatin1(settingKey), true).toBool();
}

QString appended(const QString& params, const char* flag, int maxBytes) {
    const QString result =
        params.isEmpty() ? QString::fromLatin1(flag) : params + QLatin1Char(' ') + flag;
    // The limit counts encoded bytes, not characters. A flag that does not fit is dropped whole,
    // since a cut one would reach the encoder as a different option.
    return result.toLocal8Bit().size() <= maxBytes ? result : params;
}

} // namespace

MvHardwareEncodingSwitches::Machine MvHardwareEncodingSwitches::thisMachine() {
    // Stores the functions, not their answers, so no machine test runs until apply() calls one.
    return Machine{&FfmpegWrapper::isCUDASystemSupported, &FfmpegWrapper::isATISystemSupported};
}

QString MvHardwareEncodingSwitches::apply(const QString& params, const QString& videoCodec,
                                          int frameRate, int sourceFrameRate, int maxBytes,
                                          const Machine& machine) {
    // The cheap switches are read first: the machine tests encode a frame the first time.
    if (switchedOn("Conversion/CUDAEnabled", "showCUDAControls") && machine.hasCUDA &&
        machine.hasCUDA()) {
        if (MvProfileItem::isCUDASupportVideoCodec(videoCodec))
            return appended(params, "-flags2 cudae", maxBytes);
        // Once CUDA is active it settles the choice: a codec it does not encode gets no flag, and
        // ATI is not tried.
        return params;
    }
    // Both tests mean the same limit, as the rates are integers: 23976 passes and 23975 fails.
    const bool fastEnough = frameRate == -1 ? sourceFrameRate >= 23976 : frameRate > 23975;
    if (switchedOn("Conversion/ATIEnabled", "showATIControls") && machine.hasATI &&
        machine.hasATI() && MvProfileItem::isATISupportVideoCodec(videoCodec) && fastEnough)
        return appended(params, "-flags2 +atie", maxBytes);
    return params;
}
