#pragma once

#include "data/SchoolQueries.h"

#include <memory>

// The school the client talks to, with its current school year and half-year. It owns the two
// records that the data module loads before anyone logs in.
class SchoolOptions {
public:
    SchoolOptions();
    ~SchoolOptions();
    SchoolOptions(const SchoolOptions &) = delete;
    SchoolOptions &operator=(const SchoolOptions &) = delete;

    SchoolInfoQuery *schoolInfo() const { return m_schoolInfoRec.get(); }
    QString schoolName() const;
    QString schoolAddress() const;

    SchoolYearQuery *schoolYearQuery() const { return m_schoolYearRec.get(); }
    QString schoolYear() const;
    int halfYear() const;
    QString halfYearStr() const;

    // Takes over newly loaded records in place of the ones held.
    void setRecords(std::unique_ptr<SchoolInfoQuery> schoolInfo,
                    std::unique_ptr<SchoolYearQuery> schoolYear);

private:
    std::unique_ptr<SchoolInfoQuery> m_schoolInfoRec;
    std::unique_ptr<SchoolYearQuery> m_schoolYearRec;
};

// The one SchoolOptions; null before it is created and after it is destroyed.
extern SchoolOptions *g_schoolOptions;
