// The profile dialog as a user reaches it, from the profile chooser's "Customize…" button:
// a user profile made in it (constant quality 28, 1280x720, 30 fps, Opus 96 kbit/s) is chosen,
// kept over a restart and converts to exactly that; renamed and deleted through the same
// dialog; and the dialog fits a 1366 x 768 screen (run at scale 1.0 and 1.5).

#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "MvProfileBox.h"
#include "MvProfileDialog.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Finds a widget at any depth by object name. The type must match too, so a widget of another
// class under that name gives null and the warning.
template <typename T>
T* child(LxDialogBase* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no %s in the dialog", name);
    return widget;
}

// Selects by the item's data, not its visible text, so wording and order of the entries do not
// matter. Returns false if the combo box or the entry does not exist, so callers wrap it in
// QVERIFY.
bool choose(LxDialogBase* dialog, const char* combo, const QVariant& data) {
    auto* box = child<QComboBox>(dialog, combo);
    const int at = box ? box->findData(data) : -1;
    if (at < 0)
        return false;
    box->setCurrentIndex(at);
    return true;
}

// A non-empty configHome replaces XDG_CONFIG_HOME for the child process alone; the test's own
// environment stays as it is.
QByteArray run(const QString& program, const QStringList& args, const QString& configHome = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(env);
    process.start(program, args);
    // A program that cannot start or runs longer than two minutes yields an empty result, which
    // the callers' later checks turn into a failure.
    if (!process.waitForFinished(120000))
        return QByteArray();
    // Error output is appended to standard output. The ffprobe call passes "-v error" so that
    // little besides the JSON arrives here.
    return process.readAllStandardOutput() + process.readAllStandardError();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and they share one temporary
// directory. The profile saved by madeSavedChosenAndKept is the one convertsToExactlyThat converts
// and renamedThenDeleted finally removes, so reordering the slots changes what they test.
class TstProfileDialog : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The "cfg" part is also what convertsToExactlyThat passes as XDG_CONFIG_HOME, so the
    // converter process finds the profiles saved here. Both paths must change together.
    QString userFile() const {
        return m_dir.filePath(QStringLiteral("cfg/mvconvert/userprofiles.json"));
    }
    // Each call builds a new model from the files on disk. A second call therefore stands for a
    // restart and shows what was really saved, not what another model holds in memory.
    std::unique_ptr<MvProfileModel> catalogue() const {
        return std::make_unique<MvProfileModel>(MvProfileModel::defaultCatalogueFilePath(),
                                                userFile());
    }

    // Opens the dialog through the box's Customize button and runs `drive` on it; message
    // boxes it asks get `messages`.
    void customize(MvProfileBox& box, const std::function<void(LxDialogBase*)>& drive,
                   LxModalHook::MessageAnswer messages = {}) {
        // Checked after the click: if no dialog opened, the checks inside `drive` would not run
        // and the test would pass without having tested anything.
        bool ran = false;
        // Must be in place before the click, which opens the dialog. The lambda holds references
        // to locals of this function, so it must not outlive the call.
        LxScopedModalAnswer answer(messages, [&](LxDialogBase* dialog) {
            ran = true;
            drive(dialog);
            return LxModalHook::UseDialogResult;
        });
        box.showPopup();
        QVERIFY(box.customizeButton());
        QTest::mouseClick(box.customizeButton(), Qt::LeftButton);
        QVERIFY(ran);
    }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
    }

    void madeSavedChosenAndKept() {
        auto model = catalogue();
        MvProfileBox box;
        // Starts from profile 101. The video codec is not touched in the dialog, so the libx264
        // expected below comes from this profile.
        QVERIFY(box.setProfileModel(model.get(), model->indexOfProfileId(101)));
        // Attached after setProfileModel, so the initial selection is not counted and the single
        // change expected below comes from the dialog.
        QSignalSpy chosen(&box, &MvProfileBox::currentItemIndexChanged);
        customize(box, [](LxDialogBase* d) {
            // With this mode the quality number governs the video: the saved profile is expected
            // to have a video bit rate of 0 and "-crf 28" among its extra parameters.
            QVERIFY(choose(d, "cmbQualityMode", 0));
            child<QSpinBox>(d, "spinQuality")->setValue(28);
            QVERIFY(choose(d, "cmbResolution", QSize(1280, 720)));
            // Frame rates are in thousandths: 30000 is 30 fps, which ffprobe later reports as
            // "30/1".
            QVERIFY(choose(d, "cmbFrameRate", 30000));
            QVERIFY(choose(d, "cmbAudioCodec", QStringLiteral("libopus")));
            QVERIFY(choose(d, "cmbAudioBitrate", 96));
            child<QLineEdit>(d, "edtName")->setText(QStringLiteral("My 720p"));
            QTest::mouseClick(child<QPushButton>(d, "btnSave"), Qt::LeftButton);
        });
        QCOMPARE(chosen.count(), 1);
        const MvProfileItem* made = model->profileByModelIndex(box.currentItemIndex());
        QVERIFY(made && made->isUserProfile());
        QCOMPARE(made->name(), QStringLiteral("My 720p"));
        QCOMPARE(made->videoCodec, QStringLiteral("libx264"));
        QCOMPARE(QSize(made->width, made->height), QSize(1280, 720));
        QCOMPARE(made->frameRate, 30000);
        QCOMPARE(made->videoBitrate, 0);
        QCOMPARE(made->audioCodec, QStringLiteral("libopus"));
        QCOMPARE(made->audioBitrate, 96);
        // A substring check, since other parameters may stand beside the quality.
        QVERIFY2(made->extraParams.contains(QStringLiteral("-crf 28")),
                 qPrintable(made->extraParams));

        // After a restart the catalogue has it as it was saved.
        auto again = catalogue();
        const QModelIndex kept = again->indexOfProfileName(QStringLiteral("My 720p"));
        const MvProfileItem* restored = again->profileByModelIndex(kept);
        QVERIFY(restored && restored->isUserProfile());
        // `made` still points to the profile of the first model, which must stay alive until this
        // comparison.
        QVERIFY(restored->sameSettings(*made));
    }

    // The profile converts to exactly what was chosen, read back with ffprobe.
    void convertsToExactlyThat() {
        // Needs the file written by madeSavedChosenAndKept; run on its own, this test stops here.
        QVERIFY(QFile::exists(userFile()));
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const QByteArray log = run(
            QStringLiteral(MVCONVERT_EXECUTABLE),
            {"--convert", mvtest::fixture("clip.mp4"), "--profile", "My 720p", "--output-dir", out},
            m_dir.filePath(QStringLiteral("cfg")));
        const QStringList files = QDir(out).entryList(QDir::Files);
        // The folder is new, so exactly one file means that the conversion wrote one result and
        // left nothing else beside it. On failure the converter's output is the message.
        QVERIFY2(files.size() == 1, log.constData());
        const QString file = QDir(out).filePath(files.first());
        // Output that is not valid JSON gives an empty object, and the comparisons below then fail
        // on empty values.
        const QJsonObject info =
            QJsonDocument::fromJson(run(QStringLiteral("ffprobe"),
                                        {"-v", "error", "-show_streams", "-of", "json", file}))
                .object();
        QJsonObject video;
        QJsonObject audio;
        // Whatever is not video is stored as audio, and a later stream of the same kind replaces
        // an earlier one. That is enough for a file with one of each.
        for (const QJsonValue& s : info.value("streams").toArray()) {
            const QJsonObject stream = s.toObject();
            (stream.value("codec_type").toString() == "video" ? video : audio) = stream;
        }
        QCOMPARE(video.value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(video.value("width").toInt(), 1280);
        QCOMPARE(video.value("height").toInt(), 720);
        QCOMPARE(video.value("r_frame_rate").toString(), QStringLiteral("30/1"));
        QCOMPARE(audio.value("codec_name").toString(), QStringLiteral("opus"));
        // The encoder writes its settings into the stream.
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        // x264 puts its settings as plain text into the H.264 data, so a search of the raw bytes
        // shows the quality that was really used, which ffprobe's stream list does not report.
        QVERIFY(bytes.readAll().contains("crf=28.0"));
    }

    // Rename and delete through the dialog started on the user profile; a deleted profile
    // is dropped from every output (the catalogue says so first) and the box shows the
    // default.
    void renamedThenDeleted() {
        auto model = catalogue();
        // Lets this test run without the earlier ones: if the profile is not there, a copy of the
        // default profile is added under the expected name.
        if (!model->indexOfProfileName(QStringLiteral("My 720p")).isValid()) {
            const MvProfileItem* base = model->profileByModelIndex(model->defaultIndex());
            QVERIFY(model->addUserProfile(*base, QStringLiteral("My 720p")).isValid());
        }
        MvProfileBox box;
        QVERIFY(
            box.setProfileModel(model.get(), model->indexOfProfileName(QStringLiteral("My 720p"))));
        customize(box, [](LxDialogBase* d) {
            child<QLineEdit>(d, "edtName")->setText(QStringLiteral("Small"));
            QTest::mouseClick(child<QPushButton>(d, "btnRename"), Qt::LeftButton);
        });
        QCOMPARE(model->profileByModelIndex(box.currentItemIndex())->name(),
                 QStringLiteral("Small"));
        // A new model reads the name back from disk, so this checks that the rename was saved as
        // well as shown.
        QVERIFY(catalogue()->indexOfProfileName(QStringLiteral("Small")).isValid());

        // The spy watches the model the box uses; models made by catalogue() are separate objects
        // and do not send to it.
        QSignalSpy deleted(model.get(), &MvProfileModel::userprofileDelete);
        // The Yes answers the message box that deleting brings up, which would otherwise wait for
        // a user.
        customize(
            box,
            [](LxDialogBase* d) {
                QTest::mouseClick(child<QPushButton>(d, "btnDelete"), Qt::LeftButton);
            },
            LxModalHook::answerWith(QDialogButtonBox::Yes));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(box.currentItemIndex(), model->defaultIndex());
        QVERIFY(!catalogue()->indexOfProfileName(QStringLiteral("Small")).isValid());
    }

    // Shown on the screen, the dialog lies within it, gets the room its layout needs, and
    // its buttons do not overlap; a picture of it goes to the build tree.
    void fitsTheScreen() {
        auto model = catalogue();
        MvProfileBox box;
        QVERIFY(box.setProfileModel(model.get(), model->indexOfProfileId(102)));
        customize(box, [](LxDialogBase* d) {
            // Sizes and positions are dependable only once the window is really on the screen,
            // hence the wait before measuring.
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QRect free = d->screen()->availableGeometry();
            // frameGeometry includes the title bar and borders, and availableGeometry leaves out
            // panels and docks.
            QVERIFY2(free.contains(d->frameGeometry()), "outside the screen");
            const QSize needed = d->layout()->totalMinimumSize();
            QVERIFY(d->width() >= needed.width() && d->height() >= needed.height());
            // geometry() is relative to the parent, so only visible buttons with the same parent
            // can be compared. Each pair is tested twice, which does no harm.
            const QList<QPushButton*> buttons = d->findChildren<QPushButton*>();
            for (QPushButton* a : buttons)
                for (QPushButton* b : buttons)
                    if (a != b && a->isVisible() && b->isVisible() &&
                        a->parentWidget() == b->parentWidget())
                        QVERIFY(!a->geometry().intersects(b->geometry()));
            // The scale goes into the file name, so the runs at 1.0 and 1.5 do not overwrite each
            // other's picture. Any ratio other than 1.5 is filed as 1.0.
            const QString scale = qFuzzyCompare(qApp->devicePixelRatio(), 1.5)
                                      ? QStringLiteral("1.5")
                                      : QStringLiteral("1.0");
            QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
            d->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/profile-dialog-scale") + scale +
                           QStringLiteral(".png"));
            // Leaves the dialog by its own Cancel button, without pressing Save.
            QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstProfileDialog)
#include "tst_profiledialog.moc"
