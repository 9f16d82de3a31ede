/*
 * Opens the school's store at the first get and hands back that same connection on later calls
 * while its file still exists.
 */
#include "KeptStore.h"

#include <QFile>

KeptStore::KeptStore(QString path) : m_path(std::move(path)) {}

SchoolStore &KeptStore::get() {
    if (m_store && !QFile::exists(m_path))
        throw StoreMissing(QStringLiteral("The store '%1' does not exist").arg(m_path));
    if (!m_store)
        m_store = std::make_unique<SchoolStore>(m_path);
    return *m_store;
}
