#pragma once

#include "core/NavigationContext.h"
#include "data/GradingItems.h"

#include <memory>

// The context of a grade sheet: the grade column chosen on the column list travels with it.
class TPrubeznaActivityRec : public TActivityRec {
public:
    TPrubeznaActivityRec();
    ~TPrubeznaActivityRec() override;

    // The base fields and the column.
    void Clear() override;
    // The base fields; when ARecA is a grade sheet context too, also its column, and then the
    // answer is whether the column could be copied.
    bool Assign(const TActivityRec *ARecA) override;

    TSeznamSloupecRec *RecSS() const { return FRecSS.get(); }

private:
    std::unique_ptr<TSeznamSloupecRec> FRecSS;
};
