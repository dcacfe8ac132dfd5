/*
 * Gives the editor tests a model filled with probed clips, a way to answer modal dialogs, and
 * snapshots of an item's record and editor state. The model is built from the catalogue, so the
 * catalogue has to outlive it. Snapshots are plain bytes or text, so two of them compare with a
 * simple equality check.
 */
#include "EditTestSupport.h"

#include "MvCropHelper.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"
#include "MvWatermarkHelper.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace edittest {

TaskList::TaskList()
    : model(mvtest::makeTaskModel(catalogue.model(), converttest::shownColumns()))
    , tester(mvtest::watchModel(model.get())) {}

TaskList::~TaskList() {
    // The tester watches the model, so it goes first.
    tester.reset();
    model.reset();
}

MvVideoModelItem* TaskList::add(const QString& fixture, int profileId) {
    MvVideoItem* item =
        converttest::probeVideo(model.get(), mvtest::fixture(fixture), profile(profileId));
    if (!item)
        return nullptr;
    converttest::append(model.get(), {item});
    return item;
}

QModelIndex TaskList::indexOf(MvVideoModelItem* item) const {
    return model->itemIndex(item, model->keyColumn(MvVideoModelItem::mvvideo_column_name));
}

void whenModal(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before act runs, because act may spin the event loop and a further tick would
        // call it again.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

QByteArray recordBytes(MvVideoModelItem* item) {
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(input), int(sizeof(CIInput)));
}

QString helperState(MvVideoModelItem* item) {
    const MvCropHelper* crop = item->mvCropHelper();
    const MvWatermarkHelper* mark = item->mvWatermarkHelper();
    if (!crop || !mark)
        return QString();
    QString picture;
    // The content counts as well as the path: the first 32 bytes as hex plus the size, so an image
    // redrawn under the same name can show up.
    if (!mark->textImagePath.isEmpty()) {
        QFile file(mark->textImagePath);
        if (file.open(QIODevice::ReadOnly))
            picture =
                QString::fromLatin1(file.readAll().toHex().left(64)) + QString::number(file.size());
    }
    // Each arg call fills the lowest markers left; the call with six strings takes %5 to %10.
    return QStringLiteral("%1 %2|%3 %4 %5 %6 %7 %8 %9 %10|%11 %12 %13 %14|%15")
        .arg(crop->keepAspectRatio)
        .arg(crop->aspectMode)
        .arg(mark->enabled)
        .arg(mark->textMode)
        .arg(mark->text, mark->font.toString(), mark->color.name(QColor::HexArgb),
             mark->textImagePath, mark->picturePath, QString::fromUtf8(mark->pathBytes))
        .arg(mark->xRatio)
        .arg(mark->yRatio)
        .arg(mark->widthRatio)
        .arg(mark->heightRatio)
        .arg(picture);
}

QString screenshotDir() {
    const QString dir = QStringLiteral(MV_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

} // namespace edittest
