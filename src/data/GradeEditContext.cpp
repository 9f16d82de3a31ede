#include "data/GradeEditContext.h"

TPrubeznaZnamkaActivityRec::TPrubeznaZnamkaActivityRec()
    : FRecSPZ(std::make_unique<TSeznamPrubeznaZakRec>()) {}

TPrubeznaZnamkaActivityRec::~TPrubeznaZnamkaActivityRec() = default;

void TPrubeznaZnamkaActivityRec::Clear() {
    TPrubeznaActivityRec::Clear();
    if (FRecSPZ)
        FRecSPZ->Clear();
}

bool TPrubeznaZnamkaActivityRec::Assign(const TActivityRec *ARecA) {
    const bool result = TPrubeznaActivityRec::Assign(ARecA);
    if (!result)
        return result;
    if (const auto *source = dynamic_cast<const TPrubeznaZnamkaActivityRec *>(ARecA)) {
        if (!FRecSPZ)
            return false;
        return FRecSPZ->Assign(source->FRecSPZ.get());
    }
    return result;
}
