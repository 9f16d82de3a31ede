#pragma once

#include "data/SchoolQueries.h"

#include <memory>

// The school the client talks to, with its current school year and half-year. It owns the two
// records that the data module loads before anyone logs in.
class TOptions {
public:
    TOptions();
    ~TOptions();
    TOptions(const TOptions &) = delete;
    TOptions &operator=(const TOptions &) = delete;

    TUdajeSkolaRec *UdajeSkola() const { return FUdajeSkolaRec.get(); }
    QString SkolaNazev() const;
    QString SkolaAdresa() const;

    TSkolniRokRec *SkolniRokRec() const { return FSkolniRokRec.get(); }
    QString SkolniRok() const;
    int Pololeti() const;
    QString PololetiStr() const;

    // Takes over newly loaded records in place of the ones held.
    void SetRecords(std::unique_ptr<TUdajeSkolaRec> AUdajeSkola,
                    std::unique_ptr<TSkolniRokRec> ASkolniRok);

private:
    std::unique_ptr<TUdajeSkolaRec> FUdajeSkolaRec;
    std::unique_ptr<TSkolniRokRec> FSkolniRokRec;
};

// The one TOptions; null before it is created and after it is destroyed.
extern TOptions *Options;
