#pragma once

#include "protocol/DataSource.h"

// A data source that belongs to a named server method.
class DataAction : public DataSource {
public:
    explicit DataAction(const QString &name);

    const QString &name() const { return m_name; }

private:
    QString m_name;
};
