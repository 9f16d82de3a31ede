#include "protocol/MDataAction.h"

// Stores the method name given at construction in FName.
TDataAction::TDataAction(const QString &AName) : FName(AName) {}
