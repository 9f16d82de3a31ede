#pragma once

#include <QString>

// name with "&", "<", ">" and '"' written as entities, so that no name can change the
// structure of a document. Names made of letters, digits and underscores are unchanged.
QString xmlEscapedName(const QString &name);
