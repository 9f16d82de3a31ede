/*
 * Holds the server's method handlers in a map keyed by the upper-cased method name, so lookups
 * ignore case. registerMethodHandlers fills it with one handler per method. add rejects a
 * duplicate name through ensure. find returns a non-owning pointer that stays valid as long as the
 * registry does.
 */
#include "HandlerRegistry.h"

#include "AbsenceHandlers.h"
#include "ClassBookHandlers.h"
#include "CodeListHandlers.h"
#include "DashboardHandlers.h"
#include "GradeColumnHandlers.h"
#include "GradeHandlers.h"
#include "LoginHandlers.h"
#include "SchoolHandlers.h"

void HandlerRegistry::add(std::unique_ptr<MethodHandler> handler) {
    // Upper-casing here and in find makes 'seznam_zaku' and 'SEZNAM_ZAKU' the same key.
    const QString key = handler->methodName().toUpper();
    ensure(!m_handlers.contains(key), QStringLiteral("Second handler for '%1'").arg(key));
    // The registry takes ownership; the handler lives as long as the map does.
    m_handlers.emplace(key, std::move(handler));
}

const MethodHandler *HandlerRegistry::find(const QString &methodName) const {
    const auto it = m_handlers.find(methodName.toUpper());
    // A pointer into the registry's own storage, or null for an unknown method.
    return it == m_handlers.end() ? nullptr : it->second.get();
}

QStringList HandlerRegistry::methodNames() const {
    QStringList names;
    // Names come back spelled as the handlers give them, in the map's order of the upper-cased
    // keys.
    for (const auto &[name, handler] : m_handlers)
        names.append(handler->methodName());
    return names;
}

// One line per method.
void registerMethodHandlers(HandlerRegistry &registry) {
    // Each handler needs a method name distinct from the others, or add's duplicate check fails at
    // start-up.
    registry.add(std::make_unique<InformaceSkolaHandler>());
    registry.add(std::make_unique<AktualniSezonaHandler>());
    registry.add(std::make_unique<PrihlasitUzivateleHandler>());
    registry.add(std::make_unique<InformaceUzivatelHandler>());
    registry.add(std::make_unique<CiselnikyHandler>());
    registry.add(std::make_unique<CiselnikyPrubezneHandler>());
    registry.add(std::make_unique<UciteleHandler>());
    registry.add(std::make_unique<RozcestnikHandler>());
    registry.add(std::make_unique<PraveVyucujiHandler>());
    registry.add(std::make_unique<TridniKnihaPrehledDenHandler>());
    registry.add(std::make_unique<DnesVyucujiHandler>());
    registry.add(std::make_unique<TkZaznamUpravitLoadHandler>());
    registry.add(std::make_unique<TkZaznamUpravitSaveHandler>());
    registry.add(std::make_unique<TkHistoriePredmetHandler>());
    registry.add(std::make_unique<TkAbsenceZaciListHandler>());
    registry.add(std::make_unique<TkAbsenceUpravitLoadHandler>());
    registry.add(std::make_unique<TkAbsenceUpravitSaveHandler>());
    registry.add(std::make_unique<SeznamSloupcuHandler>());
    registry.add(std::make_unique<InformaceSloupecHandler>());
    registry.add(std::make_unique<SeznamZakuHandler>());
    registry.add(std::make_unique<SeznamZnamekHandler>());
    registry.add(std::make_unique<KlasifikaceZaznamHandler>());
    registry.add(std::make_unique<KlasifikaceUpravaHandler>());
    registry.add(std::make_unique<KlasSloupecPridatLoadHandler>());
    registry.add(std::make_unique<KlasSloupecPridatSaveHandler>());
}
