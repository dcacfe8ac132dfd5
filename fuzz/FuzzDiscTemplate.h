#pragma once

#include <QByteArray>
#include <QString>

// A copy of a disc fixture in a temporary folder that a fuzz target writes one table file
// into before reading the disc through the product's own code: what our checks let through
// must then also be safe for the library behind them. The template is the folder named by
// the MV_FUZZ_DISC_TEMPLATE_<KIND> environment variable (scripts/fuzz sets them to the test
// fixtures); without it only the checks run.
class FuzzDiscTemplate {
public:
    explicit FuzzDiscTemplate(const char* kind);
    bool isValid() const { return !m_root.isEmpty(); }
    QString root() const { return m_root; }
    // Writes bytes as the file at relative path (e.g. "VIDEO_TS/VIDEO_TS.IFO").
    void write(const QString& relativePath, const QByteArray& bytes) const;
    // Puts the template's own copy back.
    void restore(const QString& relativePath) const;

private:
    QString m_template;
    QString m_root;
};
