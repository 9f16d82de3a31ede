#include "ui/ScreenRegistry.h"

void TScreenRegistry::Register(unsigned AMsg, TFrameFactory AFactory) {
    FFactories[AMsg] = std::move(AFactory);
}

bool TScreenRegistry::Contains(unsigned AMsg) const {
    const auto it = FFactories.find(AMsg);
    return it != FFactories.end() && it->second;
}

TBaseFrame *TScreenRegistry::Create(unsigned AMsg, QWidget *AOwner) const {
    const auto it = FFactories.find(AMsg);
    if (it == FFactories.end() || !it->second)
        return nullptr;
    return it->second(AOwner);
}

QStringList TScreenRegistry::ColumnText(const TActivityRec *AContext) const {
    return FColumnText && AContext != nullptr ? FColumnText(AContext) : QStringList();
}
