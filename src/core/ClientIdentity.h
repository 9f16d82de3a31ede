#pragma once

#include <QByteArray>
#include <QString>

// The identity material built into the program: the client certificate ("VM_ID_CC"), its
// pass-phrase protected key ("VM_ID_CK") and the CA that signs the server ("VM_ID_CA").
inline constexpr char ClientCertResourceName[] = "VM_ID_CC";
inline constexpr char ClientKeyResourceName[] = "VM_ID_CK";
inline constexpr char TrustCaResourceName[] = "VM_ID_CA";

// Registers the embedded identity resources (they live in a static library); safe to call
// more than once.
void initIdentityResources();

// Writes the embedded resource resName to fileName, replacing its content, readable by the
// owner only. False at once for an empty name or file name; an error is shown to the user
// (showError) and gives false. Otherwise whether the file exists afterwards.
bool extractResourceToFile(const QString &resName, const QString &fileName);

// The PEM text of the CA the client trusts for the server's certificate.
QByteArray trustedCaPem();
