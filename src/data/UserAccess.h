#pragma once

#include <QString>

class TPrihlaseniRec;
class TUzivatelRec;

// The logged-in user: keys from the login, the ticket from which the authority token is made,
// and the teacher's abbreviation and name. The ticket is kept masked by a random mark, never
// as the plain number.
class TUserAccess {
public:
    TUserAccess();
    ~TUserAccess();
    TUserAccess(const TUserAccess &) = delete;
    TUserAccess &operator=(const TUserAccess &) = delete;

    // Forgets the user and the ticket.
    bool InitUzivatelData();
    // Takes user, user kind, staff key and ticket (with a fresh mark) from a login; false,
    // with everything emptied, for no record.
    bool AssignPrihlaseniRec(const TPrihlaseniRec *ARecP);
    // Takes abbreviation and full name; for no record both are emptied and the answer is
    // false. Nothing else changes.
    bool AssignUzivatelRec(const TUzivatelRec *ARecU);

    int PKUzivatel() const { return FPKUzivatel; }
    const QString &TypUzivatele() const { return FTypUzivatele; }
    int PKPracovnik() const { return FPKPracovnik; }
    // The ticket of the login; 0 when nobody is logged in.
    int Ticket() const;
    const QString &Zkratka() const { return FZkratka; }
    const QString &CeleJmeno() const { return FCeleJmeno; }
    // The user name of a login that has not got through yet, so that the login screen rebuilt
    // after a failed call offers it again; emptied by a successful login.
    const QString &ZnackaPrihlaseni() const { return FZnackaPrihlaseni; }
    void SetZnackaPrihlaseni(const QString &AValue) { FZnackaPrihlaseni = AValue; }

private:
    void StoreTicket(int ATicket);

    int FPKUzivatel = 0;
    QString FTypUzivatele;
    int FPKPracovnik = 0;
    int FSessionTicketMark = 0;
    int FSessionTicket = 0;
    int FSessionTicketOffset = 0;
    QString FZkratka;
    QString FCeleJmeno;
    QString FZnackaPrihlaseni;
};

// The one TUserAccess; null before it is created and after it is destroyed.
extern TUserAccess *UserAccess;
