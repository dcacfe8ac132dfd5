#pragma once

#include <QString>

#include <functional>

// Chooses the hardware-encoding switch that an output's extra encoder parameters get just
// before conversion: NVIDIA first, AMD only when NVIDIA does not apply. Each kind needs the
// machine to have the encoder, the user setting ("Conversion/CUDAEnabled",
// "Conversion/ATIEnabled", default on) and the product switch ("showCUDAControls",
// "showATIControls" = 1); the video codec must be one the hardware encodes, and AMD also needs
// at least 23.976 frames per second.
class MvHardwareEncodingSwitches {
public:
    // Whether the machine has a usable hardware encoder of each kind.
    struct Machine {
        std::function<bool()> hasCUDA;
        std::function<bool()> hasATI;
    };

    // The engine's answers for this machine.
    static Machine thisMachine();

    // `params` with the switch appended (separated by a blank when `params` is not empty), or
    // `params` unchanged when no switch applies or the result would not fit in `maxBytes`
    // bytes of local 8-bit text. `frameRate` is the output's rate x 1000 (-1 = as the source,
    // then `sourceFrameRate` counts, also x 1000).
    static QString apply(const QString& params, const QString& videoCodec, int frameRate,
                         int sourceFrameRate, int maxBytes, const Machine& machine);
};
