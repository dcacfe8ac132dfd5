#pragma once

#include "MvPlatformExport.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

// The product's identity and its switches ("extend parameters"). Read from the product file
// shipped in the resources (":/product/product.ini"), where every parameter the library reads
// has its default; a "product.ini" in the user's config location overrides single values.
// Safe to call from any thread.
class LX_FRAMEWORK_EXPORT LxProductInfo {
public:
    static LxProductInfo* instance();

    // The parameter's value as text ("0", "1", ...); empty for an unknown name.
    QString extendParam(const QString& name) const;
    // Overrides one parameter for the rest of the process (tests, the host); not persisted.
    void setExtendParam(const QString& name, const QString& value);
    QStringList extendParamNames() const;

    QString productName() const;
    QString productVersion() const;
    QString productUrl() const;
    QString supportUrl() const;

    // Reads both product files again and drops values set with setExtendParam().
    void reload();

    LxProductInfo(const LxProductInfo&) = delete;
    LxProductInfo& operator=(const LxProductInfo&) = delete;

private:
    LxProductInfo();
    void ensureLoadedLocked() const;
    void loadLocked() const;

    mutable QMutex m_mutex;
    mutable bool m_loaded = false;
    mutable QHash<QString, QString> m_product;
    mutable QHash<QString, QString> m_params;
    mutable QStringList m_paramOrder;
};
