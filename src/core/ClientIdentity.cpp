/*
 * Reads the identity resources built into the program. It writes a resource to an owner-only file,
 * or returns the trusted CA's PEM text. Both entry points register the resources first, exactly
 * once per process, through call_once.
 */
#include "core/ClientIdentity.h"

#include "core/Messages.h"

#include <QFile>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerIdentityResources() {
    // Q_INIT_RESOURCE has to be called for resources linked from a static library.
    Q_INIT_RESOURCE(vm_identity);
}

namespace {
QString resourcePath(const QString &resName) {
    return QStringLiteral(":/") + resName;
}
} // namespace

void initIdentityResources() {
    static std::once_flag once;
    // call_once makes concurrent first calls register only once.
    std::call_once(once, registerIdentityResources);
}

bool extractResourceToFile(const QString &resName, const QString &fileName) {
    if (resName.isEmpty() || fileName.isEmpty())
        return false;
    initIdentityResources();
    QFile resource(resourcePath(resName));
    // A missing resource is reported to the user by name.
    if (!resource.open(QIODevice::ReadOnly)) {
        showError(resStringFmt(&textResourceNotFound, {resName}));
        return false;
    }
    const QByteArray content = resource.readAll();
    QFile file(fileName);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Open's permissions take effect only when the file is created, so setPermissions also narrows
    // an existing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !file.setPermissions(ownerOnly) || file.write(content) != content.size() || !file.flush()) {
        showError(file.errorString());
        return false;
    }
    file.close();
    // After a successful write, the result depends only on whether the file now exists.
    return QFile::exists(fileName);
}

QByteArray trustedCaPem() {
    initIdentityResources();
    QFile resource(resourcePath(QString::fromLatin1(TrustCaResourceName)));
    // Unlike extractResourceToFile, a missing resource is not reported; the caller gets an empty
    // array.
    if (!resource.open(QIODevice::ReadOnly))
        return QByteArray();
    return resource.readAll();
}
