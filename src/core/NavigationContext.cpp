#include "core/NavigationContext.h"

void TActivityRec::Clear() {
    TActivityRec::operator=(TActivityRec());
}

bool TActivityRec::Assign(const TActivityRec *ARecA) {
    if (ARecA == nullptr)
        return false;
    TActivityRec::operator=(*ARecA);
    return true;
}

bool TActivityList::RegisterActivity(std::unique_ptr<TActivityRec> ARecA) {
    if (ARecA == nullptr)
        return false;
    Add(std::move(ARecA));
    return true;
}

TActivityRec *TActivityList::GetCurrentActivity() const {
    return Last();
}

bool TActivityList::RemoveCurrentActivity() {
    if (IsEmpty())
        return false;
    Delete(Count() - 1);
    return true;
}
