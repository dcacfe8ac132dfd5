#pragma once

#include <QLabel>

// A one-line label that never widens its window: a text longer than the room it is given is
// cut with "..." in the middle (file names keep their ends), and the whole text is its tool
// tip. Its size hint asks only for a few characters.
class MvElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit MvElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateElided();

    QString m_fullText;
};
