/*
 * Gives a text watermark a picture file of its own on disk, and copies or deletes that file. A
 * path once set is kept and reused, so later copies go to the same name.
 */
#include "MvWatermarkHelper.h"

#include "LxSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

MvWatermarkHelper::MvWatermarkHelper()
    : font(QStringLiteral("Arial"), 48, QFont::Bold)
    , color(255, 255, 255, 255) {}

bool MvWatermarkHelper::ensureTextImagePath() {
    if (!textImagePath.isEmpty())
        return true;
    QTemporaryFile file(LxSettings::instance()->outputTempDir() + QStringLiteral("/XXXXXX.png"));
    // Otherwise the file would vanish when `file` goes out of scope; from here on
    // removeTextImage() has to delete it.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    textImagePath = file.fileName();
    return true;
}

void MvWatermarkHelper::removeTextImage() {
    if (!textImagePath.isEmpty())
        QFile::remove(textImagePath);
}

bool MvWatermarkHelper::copyTextImageFrom(const MvWatermarkHelper& other) {
    if (other.textImagePath.isEmpty() || !QFileInfo::exists(other.textImagePath))
        return false;
    // A helper copied from this one names this very file: deleting it first would lose it.
    if (!textImagePath.isEmpty() && QFileInfo(textImagePath).canonicalFilePath() ==
                                        QFileInfo(other.textImagePath).canonicalFilePath())
        return true;
    if (!ensureTextImagePath())
        return false;
    // QFile::copy() does not overwrite, so even the empty file ensureTextImagePath() may just have
    // made has to go first.
    QFile::remove(textImagePath);
    return QFile::copy(other.textImagePath, textImagePath);
}
