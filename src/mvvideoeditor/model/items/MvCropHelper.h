#pragma once

// Crop editor state kept beside an input record. It is never handed to the engine.
class MvCropHelper {
public:
    enum AspectMode { Aspect_Original = 0, Aspect_CropArea = 1, Aspect_16_9 = 2, Aspect_4_3 = 3 };

    bool keepAspectRatio = true; // the crop rectangle keeps the chosen aspect while dragged
    int aspectMode = Aspect_Original;
};
