#pragma once

#include "data/NavigationContext.h"

// The context of one lesson of the class book: the lesson slot and the class-book record.
class LessonRecordContext : public NavigationContext {
public:
    LessonRecordContext() = default;

    void clear() override;
    // The base fields; the two keys as well when navigationContext is a lesson context too.
    bool assign(const NavigationContext *navigationContext) override;

    int lessonKey() const { return m_lessonKey; }
    void setLessonKey(int value) { m_lessonKey = value; }
    int classBookKey() const { return m_classBookKey; }
    void setClassBookKey(int value) { m_classBookKey = value; }

private:
    int m_lessonKey = 0;
    int m_classBookKey = 0;
};
