#include "convert/ItemPath.h"

#include <QRegularExpression>

namespace mvengine {

QString localFileOfItemPath(const QByteArray& itemPath) {
    QString path = QString::fromUtf8(itemPath);
    if (path.startsWith(QLatin1String("ufile:")))
        return path.mid(6);
    // Other item kinds ("udvd:", "ubd:", "ubf:", "apple:") are scheme-like prefixes.
    static const QRegularExpression scheme(QStringLiteral("^[a-z]{2,8}:"));
    if (scheme.match(path).hasMatch())
        return QString();
    return path;
}

} // namespace mvengine
