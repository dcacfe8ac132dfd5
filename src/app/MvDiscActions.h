#pragma once

#include <QModelIndex>
#include <QObject>
#include <QStringList>

#include <functional>

class MvVideoModel;
class QAction;
class QMenu;
class QWidget;

// The window's disc commands: "Load DVD…" and "Load Blu-ray…" (a disc folder, a mounted
// disc or an image), and the switch between a loaded Blu-ray's playlists and its stream
// files, which shows the other presentation in the same row.
class MvDiscActions : public QObject {
    Q_OBJECT

public:
    using ProfileSource = std::function<QModelIndex()>;
    // Asks for a disc: bluRay tells which kind; empty = cancelled. A file dialog by default.
    using DiscChooser = std::function<QString(QWidget* parent, bool bluRay)>;

    MvDiscActions(QWidget* owner, MvVideoModel* model, ProfileSource profile);

    // Adds the commands to menu (after what it holds).
    void addTo(QMenu* menu) const;
    void setChooser(DiscChooser chooser) { m_chooser = std::move(chooser); }
    void setRequireAudio(bool requireAudio) { m_requireAudio = requireAudio; }

    QAction* loadDvdAction() const { return m_loadDvd; }
    QAction* loadBluRayAction() const { return m_loadBluRay; }
    QAction* switchAction() const { return m_switch; }

    // Takes the discs out of paths and loads them once the event loop runs (as the window's
    // commands do); the other paths come back.
    QStringList loadDiscsLater(const QStringList& paths);

    void update(bool converting);
    void retranslate();

public slots:
    void loadDvd();
    void loadBluRay();
    void switchPresentation();

private:
    bool showingPlaylists() const;
    void loadDisc(const QString& path);

    QWidget* m_owner = nullptr;
    MvVideoModel* m_model = nullptr;
    ProfileSource m_profile;
    DiscChooser m_chooser;
    bool m_requireAudio = false;
    QAction* m_loadDvd = nullptr;
    QAction* m_loadBluRay = nullptr;
    QAction* m_switch = nullptr;
};
