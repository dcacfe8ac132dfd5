// mvdiscreader: the disc reader helper. The program runs it as a child process to read a
// disc's tables and probe its titles, so that whatever the disc libraries do on a damaged or
// crafted disc happens here; it prints progress lines and one final line with a JSON record.
//   mvdiscreader dvd <disc> quick|deep
//   mvdiscreader bluray <disc>
//   mvdiscreader probe <item path> <thumbnail width> <thumbnail height>
//   mvdiscreader streams <item path>
#include "bluray/BluRaySummary.h"
#include "common/DiscChild.h"
#include "common/DiscItemChild.h"
#include "dvd/DvdDiscRecord.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdlib>

using namespace mvengine;

namespace {

QJsonObject failed(const QString& error) {
    return QJsonObject{{"ok", false}, {"error", error}};
}

// For tests: a child that dies or stops answering, as one would on a disc that still trips
// a library.
void testFault() {
    const QByteArray fault = qgetenv("MV_DISC_READER_TEST_FAULT");
    if (fault == "crash")
        std::abort();
    if (fault == "hang") {
        for (;;)
            QThread::sleep(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    DiscChild::setRunningAsHelper();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    testFault();
    QString error;
    if (mode == QLatin1String("dvd") && args.size() == 3) {
        const std::unique_ptr<DvdDiscRecord> record = DvdDiscRecord::readHere(
            args[1], args[2] == QLatin1String("deep"), nullptr, &DiscChild::printProgress, &error);
        DiscChild::printRecord(record ? record->toJson() : failed(error));
        return 0;
    }
    if (mode == QLatin1String("bluray") && args.size() == 2) {
        BluRaySummary summary;
        DiscChild::printRecord(BluRaySummary::readHere(args[1], summary, &error) ? summary.toJson()
                                                                                 : failed(error));
        return 0;
    }
    if (mode == QLatin1String("probe") && args.size() == 4) {
        DiscChild::printRecord(probeRecord(args[1], QSize(args[2].toInt(), args[3].toInt())));
        return 0;
    }
    if (mode == QLatin1String("streams") && args.size() == 2) {
        DiscChild::printRecord(streamsRecord(args[1]));
        return 0;
    }
    return 2;
}
