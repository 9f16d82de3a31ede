#pragma once

#include "data/GradeSheetContext.h"

#include <memory>

// The context of the grade editor: the column and the chosen pupil with the pupil's mark.
class TPrubeznaZnamkaActivityRec : public TPrubeznaActivityRec {
public:
    TPrubeznaZnamkaActivityRec();
    ~TPrubeznaZnamkaActivityRec() override;

    // As the grade sheet context, then the pupil's mark emptied (the pupil stays).
    void Clear() override;
    // As the grade sheet context; when ARecA is a grade editor context too, also its pupil,
    // and then the answer is whether the pupil could be copied.
    bool Assign(const TActivityRec *ARecA) override;

    TSeznamPrubeznaZakRec *RecSPZ() const { return FRecSPZ.get(); }

private:
    std::unique_ptr<TSeznamPrubeznaZakRec> FRecSPZ;
};
