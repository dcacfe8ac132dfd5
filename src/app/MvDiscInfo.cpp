/*
 * Tells whether a path is a disc and describes a disc's titles as JSON, without any window.
 * describe loads the disc into a temporary model of its own, then walks the disc rows and their
 * child rows to collect the titles. Both functions keep standard output redirected until they
 * return, so the caller can print the result afterwards.
 */
#include "MvDiscInfo.h"

#include "FFRecords.h"
#include "MvDiscSource.h"
#include "MvFileInputFilter.h"
#include "MvHeadlessAnswers.h"
#include "MvMediaInfoJson.h"
#include "MvProfileModel.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

namespace {

// While it lives, what is written to the standard output goes to the standard error: the disc
// libraries print notes there (libdvdread's about decryption), and --info's output is JSON
// only. Reader processes started meanwhile inherit the same.
class StdoutToStderr {
public:
    StdoutToStderr() {
        // Text already buffered belongs to the real standard output, so it has to leave before the
        // descriptor changes.
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        if (m_saved >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StdoutToStderr() {
        // Flushed while still redirected; otherwise text the libraries left in the buffer would
        // come out on the restored standard output.
        std::fflush(stdout);
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StdoutToStderr(const StdoutToStderr&) = delete;
    StdoutToStderr& operator=(const StdoutToStderr&) = delete;

private:
    // Stays -1 when dup fails; then nothing is redirected and nothing restored.
    int m_saved = -1;
};

} // namespace

bool MvDiscInfo::isDisc(const QString& path) {
    const StdoutToStderr quiet;
    return MvDiscSource::kindOf(path) != MvDiscSource::None;
}

bool MvDiscInfo::describe(const QString& path, QByteArray& json, QString& error) {
    // Declared first and so destroyed last: output written while the model is torn down is still
    // redirected. Likewise the profiles and the filter outlive the model that is given their
    // addresses.
    const StdoutToStderr quiet;
    const MvDiscSource::Kind kind = MvDiscSource::kindOf(path);
    MvProfileModel profiles;
    MvFileInputFilter filter;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    model.setFileInputFilter(&filter);
    model.setMakeThumbnails(false);
    static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name, nullptr};
    model.setShownColumns(columns);
    // Whatever the load would ask is answered as a conversion answers it, nothing is shown.
    MvHeadlessAnswers answers(MvOnConflict::Rename, &model);
    if (!MvDiscSource::load(&model, path, false, profiles.defaultIndex(), nullptr, false, 1)) {
        QStringList reasons;
        for (const MvHeadlessAnswers::Refusal& refusal : answers.refusals())
            reasons.append(refusal.reason);
        // Several refusals are joined, as in "A; B". Passing both texts to one arg call keeps a
        // "%2" inside the path from being replaced. On failure json is left untouched.
        error = reasons.isEmpty()
                    ? tr("The disc \"%1\" could not be loaded.").arg(QDir::toNativeSeparators(path))
                    : tr("The disc \"%1\" could not be loaded: %2")
                          .arg(QDir::toNativeSeparators(path), reasons.join(QLatin1String("; ")));
        return false;
    }
    QJsonArray titles;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex disc = model.index(row, 0);
        for (int k = 0; k < model.rowCount(disc); ++k) {
            MvVideoModelItem* entry = model.itemByModelIndex(model.index(k, 0, disc));
            const CIInput* input = entry ? entry->input() : nullptr;
            // Entries without an input are left out, so the titles array can be empty although the
            // call succeeds.
            if (!input)
                continue;
            QJsonObject title = MvMediaInfoJson::toJson(
                QString::fromUtf8(ffRecordText(input->path)), input->mediaInfo);
            title.insert(QStringLiteral("name"), entry->name());
            titles.append(title);
        }
    }
    QJsonObject object;
    object.insert(QStringLiteral("path"), MvDiscSource::discRoot(path));
    object.insert(QStringLiteral("disc"),
                  kind == MvDiscSource::BluRay ? QStringLiteral("bluray") : QStringLiteral("dvd"));
    object.insert(QStringLiteral("titles"), titles);
    json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return true;
}
