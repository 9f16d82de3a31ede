#include "HandlerRegistry.h"

#include "AbsenceHandlers.h"
#include "ClassBookHandlers.h"
#include "CodeListHandlers.h"
#include "DashboardHandlers.h"
#include "GradeColumnHandlers.h"
#include "GradeHandlers.h"
#include "LoginHandlers.h"
#include "SchoolHandlers.h"

void HandlerRegistry::Add(std::unique_ptr<MethodHandler> AHandler) {
    const QString key = AHandler->MethodName().toUpper();
    Assert(!FHandlers.contains(key), QStringLiteral("Second handler for '%1'").arg(key));
    FHandlers.emplace(key, std::move(AHandler));
}

const MethodHandler *HandlerRegistry::Find(const QString &AMethodName) const {
    const auto it = FHandlers.find(AMethodName.toUpper());
    return it == FHandlers.end() ? nullptr : it->second.get();
}

QStringList HandlerRegistry::MethodNames() const {
    QStringList names;
    for (const auto &[name, handler] : FHandlers)
        names.append(handler->MethodName());
    return names;
}

// One line per method.
void RegisterMethodHandlers(HandlerRegistry &ARegistry) {
    ARegistry.Add(std::make_unique<InformaceSkolaHandler>());
    ARegistry.Add(std::make_unique<AktualniSezonaHandler>());
    ARegistry.Add(std::make_unique<PrihlasitUzivateleHandler>());
    ARegistry.Add(std::make_unique<InformaceUzivatelHandler>());
    ARegistry.Add(std::make_unique<CiselnikyHandler>());
    ARegistry.Add(std::make_unique<CiselnikyPrubezneHandler>());
    ARegistry.Add(std::make_unique<UciteleHandler>());
    ARegistry.Add(std::make_unique<RozcestnikHandler>());
    ARegistry.Add(std::make_unique<PraveVyucujiHandler>());
    ARegistry.Add(std::make_unique<TridniKnihaPrehledDenHandler>());
    ARegistry.Add(std::make_unique<DnesVyucujiHandler>());
    ARegistry.Add(std::make_unique<TkZaznamUpravitLoadHandler>());
    ARegistry.Add(std::make_unique<TkZaznamUpravitSaveHandler>());
    ARegistry.Add(std::make_unique<TkHistoriePredmetHandler>());
    ARegistry.Add(std::make_unique<TkAbsenceZaciListHandler>());
    ARegistry.Add(std::make_unique<TkAbsenceUpravitLoadHandler>());
    ARegistry.Add(std::make_unique<TkAbsenceUpravitSaveHandler>());
    ARegistry.Add(std::make_unique<SeznamSloupcuHandler>());
    ARegistry.Add(std::make_unique<InformaceSloupecHandler>());
    ARegistry.Add(std::make_unique<SeznamZakuHandler>());
    ARegistry.Add(std::make_unique<SeznamZnamekHandler>());
    ARegistry.Add(std::make_unique<KlasifikaceZaznamHandler>());
    ARegistry.Add(std::make_unique<KlasifikaceUpravaHandler>());
    ARegistry.Add(std::make_unique<KlasSloupecPridatLoadHandler>());
    ARegistry.Add(std::make_unique<KlasSloupecPridatSaveHandler>());
}
