#include "data/UserAccess.h"

#include "core/Exceptions.h"
#include "data/LoginQueries.h"

#include <QRandomGenerator>

TUserAccess *UserAccess = nullptr;

namespace {

constexpr int MarkLow = 1024;
constexpr int MarkRange = 8192;
constexpr int PartSize = 1024;

// Sum and difference in 32-bit two's complement: a ticket near either end of the range wraps
// instead of overflowing, and unmasking wraps it back.
int WrappingAdd(int A, int B) {
    return static_cast<int>(static_cast<quint32>(A) + static_cast<quint32>(B));
}

int WrappingSubtract(int A, int B) {
    return static_cast<int>(static_cast<quint32>(A) - static_cast<quint32>(B));
}

} // namespace

TUserAccess::TUserAccess() {
    Assert(UserAccess == nullptr, QStringLiteral("Only one TUserAccess may exist."));
    InitUzivatelData();
    UserAccess = this;
}

TUserAccess::~TUserAccess() {
    if (UserAccess == this)
        UserAccess = nullptr;
}

bool TUserAccess::InitUzivatelData() {
    FPKUzivatel = 0;
    FTypUzivatele.clear();
    FPKPracovnik = 0;
    FSessionTicketMark = 0;
    FSessionTicket = 0;
    FSessionTicketOffset = 0;
    FZkratka.clear();
    FCeleJmeno.clear();
    return true;
}

bool TUserAccess::AssignPrihlaseniRec(const TPrihlaseniRec *ARecP) {
    InitUzivatelData();
    if (ARecP == nullptr)
        return false;
    FPKUzivatel = ARecP->PKUzivatel();
    FTypUzivatele = ARecP->TypUzivatel();
    FPKPracovnik = ARecP->PKData();
    StoreTicket(ARecP->Jizdenka());
    return true;
}

bool TUserAccess::AssignUzivatelRec(const TUzivatelRec *ARecU) {
    if (ARecU == nullptr) {
        FZkratka.clear();
        FCeleJmeno.clear();
        return false;
    }
    FZkratka = ARecU->Zkratka();
    FCeleJmeno = ARecU->CeleJmeno();
    return true;
}

// High and low part of ticket plus mark, divided with truncation towards zero. High * 1024 lies
// between the masked sum and 0, so rebuilding the sum cannot overflow either.
void TUserAccess::StoreTicket(int ATicket) {
    FSessionTicketMark = MarkLow + static_cast<int>(QRandomGenerator::global()->bounded(MarkRange));
    const int masked = WrappingAdd(ATicket, FSessionTicketMark);
    FSessionTicket = masked / PartSize;
    FSessionTicketOffset = masked % PartSize;
}

int TUserAccess::Ticket() const {
    const int masked = WrappingAdd(FSessionTicket * PartSize, FSessionTicketOffset);
    return WrappingSubtract(masked, FSessionTicketMark);
}
