#pragma once

#include "SchoolStore.h"

#include <QString>

#include <memory>

// A worker's connection to the school's store, opened at its first use and kept for the
// worker's next clients, on the thread that opened it.
class KeptStore {
public:
    explicit KeptStore(QString path);

    // The store; StoreMissing once its file has gone, even while the connection to it is
    // still open: a store that has gone must not be served from a file nobody can see.
    SchoolStore &get();

private:
    QString m_path;
    std::unique_ptr<SchoolStore> m_store;
};
