// Coverage-guided fuzzing of the task-list codec: any bytes given as a saved list must be
// read as a document or refused with a reason, and the records of a document read without
// a fault.
#include "MvTaskListCodec.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonObject document;
    QString error;
    if (!MvTaskListCodec::parse(bytes, document, error))
        return 0;
    auto readSource = [](const QJsonValue& source) {
        QString reason;
        MvTaskListCodec::sourcePath(source.toObject());
        MvTaskListCodec::isSourceUnchanged(source.toObject(), reason);
    };
    for (const QJsonValue& row : document.value(QLatin1String("rows")).toArray()) {
        const QJsonObject record = row.toObject();
        readSource(record.value(QLatin1String("source")));
        for (const QJsonValue& source : record.value(QLatin1String("sources")).toArray())
            readSource(source);
    }
    MvTaskListCodec::toBytes(document);
    return 0;
}
