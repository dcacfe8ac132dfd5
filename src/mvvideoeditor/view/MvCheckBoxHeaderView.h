#pragma once

#include <QColor>
#include <QHeaderView>

class MvVideoView;

// The task list's horizontal header: a tri-state check box at the left of one section (the
// File Name column), followed by that column's name. A click on the box checks everything
// (unchecked or partially checked before) or unchecks everything (checked before); the view
// follows checkStateChanged and sets the state back from the model after every change.
class MvCheckBoxHeaderView : public QHeaderView {
    Q_OBJECT
    Q_PROPERTY(QColor sectionFontColor READ sectionFontColor WRITE setSectionFontColor
                   DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit MvCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~MvCheckBoxHeaderView() override;

    // 0 unchecked, 1 partially checked, 2 checked. Emits checkStateChanged only on a change.
    void setCheckState(int state);
    int checkState() const { return m_checkState; }
    // Logical section carrying the box; -1 for none.
    void setCheckSection(int section);
    int checkSection() const { return m_checkSection; }
    void setVideoView(MvVideoView* view) { m_view = view; }
    MvVideoView* videoView() const { return m_view; }

    QColor sectionFontColor() const { return m_sectionFontColor; }
    void setSectionFontColor(const QColor& color);

    // The check box inside the check section, in viewport coordinates; invalid when the
    // section has no visible position.
    QRect checkBoxRect() const;

signals:
    void checkStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // The box inside a section rectangle, and the width the box takes there.
    QRect checkRectInSection(const QRect& section, int* takenWidth = nullptr) const;
    bool isCheckSectionVisible() const;

    int m_checkState = 0;
    int m_checkSection = -1;
    bool m_pressedOnCheck = false;
    MvVideoView* m_view = nullptr;
    QColor m_sectionFontColor{0, 0, 0, 255};
};
