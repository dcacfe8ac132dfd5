// Adds items that all want the output name "clip.mp4" and reports the time per added item
// for every thousand items, so one sees whether the cost grows with the list. For comparison
// it also times the walk over the whole tree that tries every candidate (the plain way of
// answering the same question) on a smaller list.
//
//   QT_QPA_PLATFORM=offscreen bin/bench_names [items] [walked items]

#include "FFRecords.h"
#include "MvMediaOutputItem.h"
#include "MvProfileModel.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTextStream>

#include <cstring>

namespace {

AVFileMediaInfo clipInfo() {
    AVFileMediaInfo info;
    std::memset(&info, 0, sizeof(info));
    info.duration = 2.0;
    info.hasVideo = 1;
    info.width = 320;
    info.height = 240;
    info.frameRateNum = 25;
    info.frameRateDen = 1;
    info.audioCount = 1;
    info.audio[0].id = 1;
    info.audio[0].channels = 2;
    info.audio[0].sampleRate = 48000;
    return info;
}

// The answer of a walk over the whole tree per candidate.
QString walkedBaseName(MvVideoModel& model, MvVideoModelItem* item, const QString& base,
                       const QString& suffix) {
    QString candidate = base;
    for (int number = 1; !model.rootItem()->checkOutputFileNameUsablity(item, candidate + suffix);
         ++number)
        candidate = base + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
    return candidate;
}

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int walked = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;
    const int batch = 1000;
    QTextStream out(stdout);

    MvProfileModel catalogue;
    const QModelIndex profile = catalogue.defaultIndex();
    const AVFileMediaInfo info = clipInfo();
    const QString path = QStringLiteral("/media/clip.mp4");

    MvVideoModel model;
    model.setProfileModel(&catalogue);
    out << "Adding items whose output wants the name clip.mp4\n";
    out << "items in list   us per item: new item with its unique name   insert into the list\n";
    QElapsedTimer timer;
    MvVideoItem* last = nullptr;
    for (int done = 0; done < items;) {
        qint64 naming = 0;
        qint64 inserting = 0;
        const int end = qMin(items, done + batch);
        for (; done < end; ++done) {
            timer.start();
            last = new MvVideoItem(&model);
            last->setInputInfo(path, profile, &info, QImage(), false);
            naming += timer.nsecsElapsed();
            timer.start();
            model.rootItem()->insertChild(last, -1);
            inserting += timer.nsecsElapsed();
        }
        out << QString::asprintf("%13d   %38.2f   %20.2f\n", done, double(naming) / 1000.0 / batch,
                                 double(inserting) / 1000.0 / batch);
        out.flush();
    }
    if (last) {
        const QString name = last->outputItem(0)->baseName();
        out << "last output name: " << name << last->outputItem(0)->extension() << "\n";
    }

    // The plain walk on the same kind of list, for comparison.
    MvVideoModel walkModel;
    walkModel.setProfileModel(&catalogue);
    const int walkBatch = qMax(1, walked / 4);
    out << "\nThe walk over the whole tree per candidate\n";
    out << "items in list   us per answer\n";
    for (int done = 0; done < walked;) {
        const int end = qMin(walked, done + walkBatch);
        qint64 spent = 0;
        for (; done < end; ++done) {
            auto* item = new MvVideoItem(&walkModel);
            item->setInputInfo(path, profile, &info, QImage(), false);
            walkModel.rootItem()->insertChild(item, -1);
            timer.start();
            walkedBaseName(walkModel, nullptr, QStringLiteral("clip"), QStringLiteral(".mp4"));
            spent += timer.nsecsElapsed();
        }
        out << QString::asprintf("%13d   %10.2f\n", done, double(spent) / 1000.0 / walkBatch);
        out.flush();
    }
    return 0;
}
