#include "protocol/DataAction.h"

// Stores the method name; everything else comes from DataSource.
DataAction::DataAction(const QString &name) : m_name(name) {}
