#include "core/ClientIdentity.h"

#include "core/Messages.h"

#include <QFile>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterIdentityResources() {
    Q_INIT_RESOURCE(vm_identity);
}

namespace {
QString ResourcePath(const QString &AResName) {
    return QStringLiteral(":/") + AResName;
}
} // namespace

void InitIdentityResources() {
    static std::once_flag once;
    std::call_once(once, RegisterIdentityResources);
}

bool ExtractResourceToFile(const QString &AResName, const QString &AFileName) {
    if (AResName.isEmpty() || AFileName.isEmpty())
        return false;
    InitIdentityResources();
    QFile resource(ResourcePath(AResName));
    if (!resource.open(QIODevice::ReadOnly)) {
        ShowError(GetResStringFmt(&rsResourceNotFound, {AResName}));
        return false;
    }
    const QByteArray content = resource.readAll();
    QFile file(AFileName);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !file.setPermissions(ownerOnly) || file.write(content) != content.size() || !file.flush()) {
        ShowError(file.errorString());
        return false;
    }
    file.close();
    return QFile::exists(AFileName);
}

QByteArray TrustedCaPem() {
    InitIdentityResources();
    QFile resource(ResourcePath(QString::fromLatin1(TrustCaResourceName)));
    if (!resource.open(QIODevice::ReadOnly))
        return QByteArray();
    return resource.readAll();
}
