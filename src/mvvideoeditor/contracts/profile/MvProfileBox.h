#pragma once

#include "MvPlatformExport.h"

#include <QComboBox>
#include <QPersistentModelIndex>
#include <QPointer>

class MvProfileModel;
class QFrame;
class QPushButton;
class QTreeView;

// A profile picker over the catalogue. The box shows the current profile; its popup is a tree
// of the groups and their profiles. Show mode 1 (report) is a compact text box, show mode 2
// (list) shows a larger icon with the name.
class MV_PROFILE_EXPORT MvProfileBox : public QComboBox {
    Q_OBJECT
public:
    enum ShowMode { ReportMode = 1, ListMode = 2 };

    explicit MvProfileBox(QWidget* parent = nullptr);
    ~MvProfileBox() override;

    // Shows the catalogue with `current` chosen (the default profile when `current` is not a
    // profile of `model`). False for a null model. Does not emit currentItemIndexChanged.
    bool setProfileModel(MvProfileModel* model, const QModelIndex& current);
    MvProfileModel* profileModel() const;

    void setShowMode(int mode);
    int showMode() const;

    // The catalogue index of the chosen profile (invalid without a model).
    QModelIndex currentItemIndex() const;
    // Chooses a profile; emits currentItemIndexChanged when the choice changed. False when
    // `index` is not a profile of the catalogue.
    bool setCurrentItemIndex(const QModelIndex& index);

    void showPopup() override;
    void hidePopup() override;
    // The popup's tree (created on first showPopup()); for styling and tests.
    QTreeView* popupView() const;
    // The popup's "Customize…" button (created with the popup).
    QPushButton* customizeButton() const { return m_customize; }
    bool isPopupVisible() const;

signals:
    // The chosen profile changed (by the user, or through setCurrentItemIndex).
    void currentItemIndexChanged(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Opens the profile dialog on the chosen profile; a user profile saved there becomes the
    // choice.
    void customize();

private slots:
    void onPopupActivated(const QModelIndex& index);
    void onComboActivated(int row);
    void onModelReset();

private:
    void showIndex(const QModelIndex& index);
    void applyShowMode();
    void ensurePopup();

    QPointer<MvProfileModel> m_model;
    QPersistentModelIndex m_current;
    int m_showMode = ReportMode;
    QFrame* m_popup = nullptr;
    QTreeView* m_tree = nullptr;
    QPushButton* m_customize = nullptr;
};
