#include "protocol/DataAction.h"

TDataAction::TDataAction(const QString &AName) : FName(AName) {}
