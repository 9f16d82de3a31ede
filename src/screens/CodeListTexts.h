#pragma once

#include "data/DataModule.h"

#include <QString>

// The code lists' texts as the class book screens show them: empty without the data module.

inline QString schoolSubjectAbbrevText(int subjectKey) {
    return g_dataModule != nullptr ? g_dataModule->schoolSubjectAbbrev(subjectKey) : QString();
}

inline QString schoolSubjectNameText(int subjectKey) {
    return g_dataModule != nullptr ? g_dataModule->schoolSubjectName(subjectKey) : QString();
}

inline QString classAbbrevText(int classKey) {
    return g_dataModule != nullptr ? g_dataModule->classAbbrev(classKey) : QString();
}

inline QString teacherFullNameText(int teacherKey) {
    return g_dataModule != nullptr ? g_dataModule->teacherFullName(teacherKey) : QString();
}
