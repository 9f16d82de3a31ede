/*
 * Holds the school's info and year records behind a single global, answering empty text or 0 when
 * a record is missing. The constructor creates empty records so the getters have something to read
 * before loading. setRecords destroys the records held, so pointers taken earlier from the
 * accessors must not be kept.
 */
#include "data/SchoolOptions.h"

#include "core/Exceptions.h"

SchoolOptions *g_schoolOptions = nullptr;

SchoolOptions::SchoolOptions()
    : m_schoolInfoRec(std::make_unique<SchoolInfoQuery>()),
      m_schoolYearRec(std::make_unique<SchoolYearQuery>()) {
    ensure(g_schoolOptions == nullptr, QStringLiteral("Only one SchoolOptions may exist."));
    g_schoolOptions = this;
}

SchoolOptions::~SchoolOptions() {
    // Cleared only when it names this object.
    if (g_schoolOptions == this)
        g_schoolOptions = nullptr;
    // Freed year first, then info, after the global no longer names this object.
    m_schoolYearRec.reset();
    m_schoolInfoRec.reset();
}

QString SchoolOptions::schoolName() const {
    return m_schoolInfoRec ? m_schoolInfoRec->name() : QString();
}

QString SchoolOptions::schoolAddress() const {
    return m_schoolInfoRec ? m_schoolInfoRec->address() : QString();
}

QString SchoolOptions::schoolYear() const {
    return m_schoolYearRec ? m_schoolYearRec->schoolYear() : QString();
}

int SchoolOptions::halfYear() const {
    return m_schoolYearRec ? m_schoolYearRec->halfYear() : 0;
}

QString SchoolOptions::halfYearStr() const {
    return m_schoolYearRec ? m_schoolYearRec->halfYearStr() : QString();
}

void SchoolOptions::setRecords(std::unique_ptr<SchoolInfoQuery> schoolInfo,
                               std::unique_ptr<SchoolYearQuery> schoolYear) {
    // Null arguments are taken as they are; the getters then give empty text or 0.
    m_schoolInfoRec = std::move(schoolInfo);
    m_schoolYearRec = std::move(schoolYear);
}
