#include "data/GradeSheetContext.h"

TPrubeznaActivityRec::TPrubeznaActivityRec() : FRecSS(std::make_unique<TSeznamSloupecRec>()) {}

TPrubeznaActivityRec::~TPrubeznaActivityRec() = default;

void TPrubeznaActivityRec::Clear() {
    TActivityRec::Clear();
    if (FRecSS)
        FRecSS->Clear();
}

bool TPrubeznaActivityRec::Assign(const TActivityRec *ARecA) {
    const bool result = TActivityRec::Assign(ARecA);
    if (!result)
        return result;
    if (const auto *source = dynamic_cast<const TPrubeznaActivityRec *>(ARecA)) {
        if (!FRecSS || !source->FRecSS)
            return false;
        return FRecSS->Assign(source->FRecSS.get());
    }
    return result;
}
