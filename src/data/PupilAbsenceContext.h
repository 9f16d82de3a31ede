#pragma once

#include "core/LessonRecordContext.h"
#include "data/AbsenceQueries.h"

#include <memory>

// The context of the pupil absence editor: the lesson and the pupil with the pupil's absence.
class TTridniKnihaZakAbsenceActivityRec : public TTridniKnihaZaznamActivityRec {
public:
    TTridniKnihaZakAbsenceActivityRec();
    ~TTridniKnihaZakAbsenceActivityRec() override;

    // The lesson context's fields and the pupil.
    void Clear() override;
    // As the lesson context; when ARecA is a pupil absence context too, also its pupil, and
    // then the answer is whether the pupil could be copied.
    bool Assign(const TActivityRec *ARecA) override;

    TTridniKnihaZakAbsenceRec *RecZA() const { return FRecZA.get(); }

private:
    std::unique_ptr<TTridniKnihaZakAbsenceRec> FRecZA;
};
