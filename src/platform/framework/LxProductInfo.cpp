/*
 * Serves product details and extra parameters from INI files, read on first access and kept in
 * memory. The shipped resource file is read first and a file in the user's configuration folder
 * second, so the latter can replace single values. Each public accessor takes the mutex and then
 * makes sure the tables are loaded; the functions ending in Locked expect the mutex to be held
 * already.
 */
#include "LxProductInfo.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kShippedFile = QStringLiteral(":/product/product.ini");
const QString kProductGroup = QStringLiteral("Product");
const QString kParamGroup = QStringLiteral("ExtendParams");

QString overrideFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/product.ini");
}

// Reads one INI file into the two tables; later files overwrite earlier values.
void readProductFile(const QString& path, QHash<QString, QString>& product,
                     QHash<QString, QString>& params, QStringList& order) {
    // A missing file is skipped and leaves the tables as they are; the override is optional.
    if (!QFileInfo::exists(path))
        return;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kProductGroup);
    for (const QString& key : file.childKeys())
        product.insert(key, file.value(key).toString().trimmed());
    file.endGroup();
    file.beginGroup(kParamGroup);
    for (const QString& key : file.childKeys()) {
        // A name already known keeps its place in the order and only its value changes, so the
        // list has no duplicates.
        if (!params.contains(key))
            order.append(key);
        params.insert(key, file.value(key).toString().trimmed());
    }
    file.endGroup();
}

} // namespace

LxProductInfo* LxProductInfo::instance() {
    static LxProductInfo info;
    return &info;
}

LxProductInfo::LxProductInfo() = default;

// Starts from empty tables, so values set by setExtendParam() are dropped as well. If the shipped
// file has Name and Url and the override only Url, Name stays as shipped.
void LxProductInfo::loadLocked() const {
    m_product.clear();
    m_params.clear();
    m_paramOrder.clear();
    readProductFile(kShippedFile, m_product, m_params, m_paramOrder);
    readProductFile(overrideFilePath(), m_product, m_params, m_paramOrder);
    m_loaded = true;
}

void LxProductInfo::ensureLoadedLocked() const {
    if (!m_loaded)
        loadLocked();
}

QString LxProductInfo::extendParam(const QString& name) const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_params.value(name);
}

void LxProductInfo::setExtendParam(const QString& name, const QString& value) {
    QMutexLocker lock(&m_mutex);
    // Needed before writing too: otherwise the first later read would load the files and clear the
    // new value. The value lives in memory only and is not written to a file.
    ensureLoadedLocked();
    if (!m_params.contains(name))
        m_paramOrder.append(name);
    m_params.insert(name, value);
}

// Names come in the order they were first seen: shipped file, override, then those added at run
// time.
QStringList LxProductInfo::extendParamNames() const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_paramOrder;
}

QString LxProductInfo::productName() const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_product.value(QStringLiteral("Name"));
}

QString LxProductInfo::productVersion() const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_product.value(QStringLiteral("Version"));
}

QString LxProductInfo::productUrl() const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_product.value(QStringLiteral("Url"));
}

QString LxProductInfo::supportUrl() const {
    QMutexLocker lock(&m_mutex);
    ensureLoadedLocked();
    return m_product.value(QStringLiteral("SupportUrl"));
}

// Reads both files again at once, even if they were loaded before.
void LxProductInfo::reload() {
    QMutexLocker lock(&m_mutex);
    loadLocked();
}
