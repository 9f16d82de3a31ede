#pragma once

#include "data/GradingItems.h"
#include "data/NavigationContext.h"

#include <memory>

// The context of a grade sheet: the grade column chosen on the column list travels with it.
class GradeSheetContext : public NavigationContext {
public:
    GradeSheetContext();
    ~GradeSheetContext() override;

    // The base fields and the column.
    void clear() override;
    // The base fields; when navigationContext is a grade sheet context too, also its column, and
    // then the answer is whether the column could be copied.
    bool assign(const NavigationContext *navigationContext) override;

    GradeColumn *recSS() const { return m_gradeColumn.get(); }

private:
    std::unique_ptr<GradeColumn> m_gradeColumn;
};
