#pragma once

#include "FFRecords.h"

#include <QRect>
#include <QSize>

class LxVideoOperationViewer;
class QSpinBox;

// The crop rectangle as both editors edit it: four spin boxes and the focus rectangle of the
// original viewer mirror each other inside the source picture. What differs between the two
// editors comes in the configuration: the smallest rectangle, and how the editor keeps its
// own writes to the spin boxes from acting (the video editor's crop sync flag, off while it
// writes: the handlers still clamp but leave the viewer alone; the tabbed editor's page
// guard, on while it writes: the handlers return at once).
class MvCropPage {
public:
    enum class OwnWrites { SyncFlag, PageGuard };
    enum class Edge { Left, Top, Width, Height };

    struct Controls {
        QSpinBox* left = nullptr;
        QSpinBox* top = nullptr;
        QSpinBox* width = nullptr;
        QSpinBox* height = nullptr;
        LxVideoOperationViewer* viewer = nullptr;
    };

    // `flag` is the editor's own flag (its crop sync or its crop guard), read and written here.
    MvCropPage(const Controls& controls, QSize smallest, OwnWrites writes, bool& flag);

    // A spin box of `edge` shows `value`: the record follows what the viewer accepts (or the
    // spin box is put back). True when the record changed and is to be applied.
    bool edgeEdited(Edge edge, int value, CICrop& crop, const QSize& source);
    // The rectangle dragged on the viewer: the record takes it, held inside the picture, and
    // the spin boxes show it without acting. False while the editor writes itself.
    bool rectDragged(const QRect& rect, CICrop& crop, const QSize& source);
    // The viewer keeps the aspect ratio of `mode` (0 source, 1 crop, 2 16:9, 3 4:3). After a
    // user's change, a rectangle the viewer reshaped comes back through rectDragged; true then.
    bool keepAspectRatio(bool keep, int mode, CICrop& crop, const QSize& source, bool init);

    // Whether the handlers of the page stand still (the editor writes itself).
    bool isWriting() const;

private:
    QSpinBox* spin(Edge edge) const;
    void setWriting(bool writing);

    Controls m_controls;
    QSize m_smallest;
    OwnWrites m_writes;
    bool& m_flag;
};
