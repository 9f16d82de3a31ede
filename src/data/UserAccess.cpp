#include "data/UserAccess.h"

#include "core/Exceptions.h"
#include "data/LoginQueries.h"

#include <QRandomGenerator>

UserAccess *g_userAccess = nullptr;

namespace {

constexpr int MarkLow = 1024;
constexpr int MarkRange = 8192;
constexpr int PartSize = 1024;

// Sum and difference in 32-bit two's complement: a ticket near either end of the range wraps
// instead of overflowing, and unmasking wraps it back.
int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

int wrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<quint32>(a) - static_cast<quint32>(b));
}

} // namespace

UserAccess::UserAccess() {
    ensure(g_userAccess == nullptr, QStringLiteral("Only one UserAccess may exist."));
    initUserData();
    g_userAccess = this;
}

UserAccess::~UserAccess() {
    if (g_userAccess == this)
        g_userAccess = nullptr;
}

bool UserAccess::initUserData() {
    m_userKey = 0;
    m_userType.clear();
    m_staffMemberKey = 0;
    m_sessionTicketMark = 0;
    m_sessionTicket = 0;
    m_sessionTicketOffset = 0;
    m_abbrev.clear();
    m_fullName.clear();
    return true;
}

bool UserAccess::assignLogin(const LoginCall *loginCall) {
    initUserData();
    if (loginCall == nullptr)
        return false;
    m_userKey = loginCall->userKey();
    m_userType = loginCall->userType();
    m_staffMemberKey = loginCall->dataKey();
    storeTicket(loginCall->ticket());
    return true;
}

bool UserAccess::assignUser(const UserInfoQuery *userInfoQuery) {
    if (userInfoQuery == nullptr) {
        m_abbrev.clear();
        m_fullName.clear();
        return false;
    }
    m_abbrev = userInfoQuery->abbrev();
    m_fullName = userInfoQuery->fullName();
    return true;
}

// High and low part of ticket plus mark, divided with truncation towards zero. High * 1024 lies
// between the masked sum and 0, so rebuilding the sum cannot overflow either.
void UserAccess::storeTicket(int ticket) {
    m_sessionTicketMark =
        MarkLow + static_cast<int>(QRandomGenerator::global()->bounded(MarkRange));
    const int masked = wrappingAdd(ticket, m_sessionTicketMark);
    m_sessionTicket = masked / PartSize;
    m_sessionTicketOffset = masked % PartSize;
}

int UserAccess::ticket() const {
    const int masked = wrappingAdd(m_sessionTicket * PartSize, m_sessionTicketOffset);
    return wrappingSubtract(masked, m_sessionTicketMark);
}
