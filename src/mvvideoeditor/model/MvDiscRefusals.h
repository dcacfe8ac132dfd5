#pragma once

#include <QStringList>

// The entries of a disc (titles, playlists, stream files) a load could not read, each with the
// reason, in the order met. A load lists them rather than leaving them out without a word.
class MvDiscRefusals {
public:
    void add(const QString& itemPath, const QString& reason) {
        m_paths.append(itemPath);
        m_reasons.append(reason);
    }
    bool isEmpty() const { return m_paths.isEmpty(); }
    // Parallel lists: each entry's item path and why it was refused.
    const QStringList& paths() const { return m_paths; }
    const QStringList& reasons() const { return m_reasons; }

private:
    QStringList m_paths;
    QStringList m_reasons;
};
