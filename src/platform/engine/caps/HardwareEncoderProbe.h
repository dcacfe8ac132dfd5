#pragma once

extern "C" {
#include <libavutil/hwcontext.h>
}

namespace mvengine {

// Tries a hardware H.264 encoder for real: opens it and encodes one small frame.
class HardwareEncoderProbe {
public:
    // An encoder that takes system-memory frames (h264_nvenc, h264_amf).
    static bool trySoftwareFed(const char* encoderName);
    // An encoder that takes frames of a hardware device (h264_vaapi with a VA-API device).
    static bool tryDeviceFed(const char* encoderName, AVHWDeviceType deviceType);
};

} // namespace mvengine
