#pragma once

#include <QString>

// AName with "&", "<", ">" and '"' written as entities, so that no name can change the
// structure of a document. Names made of letters, digits and underscores are unchanged.
QString XmlEscapedName(const QString &AName);
