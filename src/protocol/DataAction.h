#pragma once

#include "protocol/DataSource.h"

// A data source that belongs to a named server method.
class TDataAction : public TDataSource {
public:
    explicit TDataAction(const QString &AName);

    const QString &GetName() const { return FName; }

private:
    QString FName;
};
