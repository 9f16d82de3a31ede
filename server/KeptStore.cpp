#include "KeptStore.h"

#include <QFile>

KeptStore::KeptStore(QString APath) : FPath(std::move(APath)) {}

SchoolStore &KeptStore::Get() {
    if (FStore && !QFile::exists(FPath))
        throw EStoreMissing(QStringLiteral("The store '%1' does not exist").arg(FPath));
    if (!FStore)
        FStore = std::make_unique<SchoolStore>(FPath);
    return *FStore;
}
