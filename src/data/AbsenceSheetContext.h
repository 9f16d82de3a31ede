#pragma once

#include "core/LessonRecordContext.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"

#include <memory>

// The context of the absence sheet: the lesson, the day's class book that holds it, and the
// pupils of the lesson with their absences.
class TTridniKnihaAbsenceActivityRec : public TTridniKnihaZaznamActivityRec {
public:
    TTridniKnihaAbsenceActivityRec();
    ~TTridniKnihaAbsenceActivityRec() override;

    // The lesson context's fields and both records.
    void Clear() override;
    // As the lesson context; when ARecA is an absence sheet context too, also both records,
    // and then the answer is whether both could be copied.
    bool Assign(const TActivityRec *ARecA) override;

    TTridniKnihaPrehledDataRec *RecPD() const { return FRecPD.get(); }
    TTridniKnihaAbsenceZaciRec *RecAZ() const { return FRecAZ.get(); }

private:
    std::unique_ptr<TTridniKnihaPrehledDataRec> FRecPD;
    std::unique_ptr<TTridniKnihaAbsenceZaciRec> FRecAZ;
};
