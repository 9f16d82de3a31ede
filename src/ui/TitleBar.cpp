#include "ui/TitleBar.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/UiTexts.h"

#include <QLocale>

#include <initializer_list>

namespace {

// The context's fields as the title bar reads them: empty or 0 without a context.
struct TContextView {
    explicit TContextView(const TActivityRec *AContext) : Context(AContext) {}

    int PKTrida() const { return Context ? Context->PKTrida() : 0; }
    int PKKlasSkupina() const { return Context ? Context->PKKlasSkupina() : 0; }
    QString TridaZkratka() const { return Context ? Context->TridaZkratka() : QString(); }
    QString KlasSkupinaZkratka() const {
        return Context ? Context->KlasSkupinaZkratka() : QString();
    }
    QString PredmetZkratka() const { return Context ? Context->PredmetZkratka() : QString(); }
    QString PredmetNazev() const { return Context ? Context->PredmetNazev() : QString(); }
    QString Datum() const { return Context ? DayText(Context->Datum()) : QString(); }

    QString ClassFirst() const {
        if (PKTrida() != 0)
            return TridaZkratka();
        return PKKlasSkupina() != 0 ? KlasSkupinaZkratka() : QString();
    }
    QString GroupFirst() const {
        if (PKKlasSkupina() != 0)
            return KlasSkupinaZkratka();
        return PKTrida() != 0 ? TridaZkratka() : QString();
    }

    const TActivityRec *Context;
};

QString Fmt(const TResString &AFormat, const QVariantList &AArgs) {
    return GetResStringFmt(&AFormat, AArgs);
}

TActionSet Actions(std::initializer_list<TActionKind> AKinds) {
    TActionSet result;
    for (const TActionKind kind : AKinds)
        result.set(static_cast<std::size_t>(kind));
    return result;
}

QString SchoolYearText() {
    return Fmt(rsTitleSkolniRok, {Options->SkolniRok(), Options->PololetiStr()});
}

// The class book's day subtitle: whole class or classification group with the day.
QString DaySubTitle(const TContextView &AContext, bool AGroupFirst) {
    const QString wholeClass = Fmt(rsTitleCelaTrida, {AContext.Datum()});
    const QString group =
        Fmt(rsTitleKlasSkupinaDatum, {AContext.KlasSkupinaZkratka(), AContext.Datum()});
    if (AGroupFirst) {
        if (AContext.PKKlasSkupina() != 0)
            return group;
        return AContext.PKTrida() != 0 ? wholeClass : QString();
    }
    if (AContext.PKTrida() != 0)
        return wholeClass;
    return AContext.PKKlasSkupina() != 0 ? group : QString();
}

QString ColumnSubTitle(const TContextView &AContext, const TScreenRegistry &ARegistry) {
    const QStringList texts = ARegistry.ColumnText(AContext.Context);
    if (texts.size() < 2)
        return QString();
    return Fmt(rsTitlePair, {texts.at(0), texts.at(1)});
}

bool IsTitleBarVisible(int AScreenType) {
    const auto inRange = [AScreenType](unsigned AFirst, unsigned ALast) {
        return AScreenType >= static_cast<int>(AFirst) && AScreenType <= static_cast<int>(ALast);
    };
    return inRange(WM_PRISTUPOVY_BOD, WM_PRIHLASENI) || inRange(WM_ROZCESTNIK, WM_HISTORIE_UCITEL);
}

} // namespace

TTitleBarContent GetTitleBarContent(int AScreenType, const TActivityRec *AContext,
                                    const TBaseFrame *AFrame, const TScreenRegistry &ARegistry) {
    const TContextView context(AContext);
    const bool isZapis = AFrame != nullptr && AFrame->IsTridniKnihaZaznamZapis();
    const bool isAbsence = AFrame != nullptr && AFrame->IsTridniKnihaZaznamAbsence();
    const QString caption = GetResString(&rsAppCaption);

    TTitleBarContent result;
    result.Visible = IsTitleBarVisible(AScreenType);
    const auto lessonTitle = [&] {
        result.Title = Fmt(rsTitleTridniKniha, {context.GroupFirst()});
        result.SubTitle = DaySubTitle(context, true);
    };

    switch (AScreenType) {
    case WM_PRISTUPOVY_BOD:
        result.Title = caption;
        result.SubTitle = GetResString(&rsTitlePristupovyBod);
        break;
    case WM_PRIPOJENI:
        result.Title = caption;
        result.SubTitle = GetResString(&rsTitlePripojeni);
        result.Actions = Actions({TActionKind::Settings});
        break;
    case WM_PRIHLASENI:
        result.Title = Options->SkolaNazev();
        result.SubTitle = SchoolYearText();
        result.Actions = Actions({TActionKind::AktivacniKlic, TActionKind::Menu});
        break;
    case WM_ROZCESTNIK:
        result.Title = UserAccess->CeleJmeno();
        result.SubTitle = SchoolYearText();
        result.Actions =
            Actions({TActionKind::Odhlasit, TActionKind::OAplikaci, TActionKind::Menu});
        break;
    case WM_PREHLED_TRIDA:
        result.Title = Fmt(rsTitleTridniKniha, {context.ClassFirst()});
        result.SubTitle = DaySubTitle(context, false);
        result.Actions = Actions({TActionKind::Back, TActionKind::Refresh});
        break;
    case WM_SLOUPCE_TRIDA:
    case WM_SLOUPCE_SKUPINA:
        result.Title = AScreenType == WM_SLOUPCE_TRIDA
                           ? Fmt(rsTitleKlasifikaceTridy, {context.TridaZkratka()})
                           : Fmt(rsTitleKlasifikacniSkupina, {context.KlasSkupinaZkratka()});
        result.SubTitle = Fmt(rsTitlePredmet, {context.PredmetZkratka(), context.PredmetNazev()});
        result.Actions = Actions({TActionKind::Back, TActionKind::AddColumn});
        break;
    case WM_PRUBEZNA_TRIDA:
    case WM_PRUBEZNAZNAMKA_TRIDA:
        result.Title = Fmt(rsTitleTrida, {context.TridaZkratka(), context.PredmetZkratka()});
        result.SubTitle = ColumnSubTitle(context, ARegistry);
        if (AScreenType == WM_PRUBEZNA_TRIDA)
            result.Actions = Actions({TActionKind::Back});
        break;
    case WM_PRUBEZNA_SKUPINA:
    case WM_PRUBEZNAZNAMKA_SKUPINA:
        result.Title = Fmt(rsTitleKlasifikacniSkupinaPredmet,
                           {context.KlasSkupinaZkratka(), context.PredmetZkratka()});
        result.SubTitle = ColumnSubTitle(context, ARegistry);
        if (AScreenType == WM_PRUBEZNA_SKUPINA)
            result.Actions = Actions({TActionKind::Back});
        break;
    case WM_SLOUPEC_PRIDAT_TRIDA:
    case WM_SLOUPEC_PRIDAT_SKUPINA:
        result.Title = GetResString(&rsTitlePridatSloupec);
        result.SubTitle =
            Fmt(rsTitlePair, {AScreenType == WM_SLOUPEC_PRIDAT_TRIDA ? context.TridaZkratka()
                                                                     : context.KlasSkupinaZkratka(),
                              context.PredmetNazev()});
        break;
    case WM_ZAZNAM_TRIDA:
        lessonTitle();
        result.Actions = Actions({TActionKind::Back, TActionKind::Refresh});
        if (isZapis)
            result.Actions |= Actions({TActionKind::History});
        break;
    case WM_ZAZNAM_PRAVE:
    case WM_ZAZNAM_UCITEL:
        lessonTitle();
        result.Actions = Actions({TActionKind::Back, TActionKind::Refresh});
        if (isZapis)
            result.Actions |= Actions({TActionKind::Edit, TActionKind::History});
        if (isAbsence)
            result.Actions |= Actions({TActionKind::MultiChoise});
        break;
    case WM_PREHLED_UCITEL:
        result.Title = GetResString(&rsTitleTridniKnihaUcitele);
        // Today's date, or the day the teacher moved to.
        result.SubTitle = AContext != nullptr && IsOtherDay(AContext->Datum())
                              ? DayText(AContext->Datum())
                              : ShortDateText(Settings->Datum());
        result.Actions = Actions({TActionKind::Back, TActionKind::Refresh});
        break;
    case WM_ZAPIS_TRIDA:
    case WM_ZAPIS_PRAVE:
    case WM_ZAPIS_UCITEL:
    case WM_ZAK_ABSENCE_TRIDA:
    case WM_ZAK_ABSENCE_PRAVE:
    case WM_ZAK_ABSENCE_UCITEL:
    case WM_ABSENCE_TRIDA:
    case WM_ABSENCE_PRAVE:
    case WM_ABSENCE_UCITEL:
        lessonTitle();
        result.Actions = Actions({TActionKind::OK, TActionKind::Cancel});
        break;
    case WM_HISTORIE_TRIDA:
    case WM_HISTORIE_PRAVE:
    case WM_HISTORIE_UCITEL:
        result.Title = GetResString(&rsTitleHistoriePredmetu);
        result.SubTitle = Fmt(rsTitlePair, {context.PredmetNazev(), context.GroupFirst()});
        result.Actions = Actions({TActionKind::Back});
        break;
    default:
        break;
    }
    return result;
}

bool IsOtherDay(const QDate &ADate) {
    return ADate.isValid() && Settings != nullptr && ADate != Settings->Datum();
}

QString DayText(const QDate &ADate) {
    if (!IsOtherDay(ADate))
        return ShortDateText(ADate);
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return GetResStringFmt(&rsTitleDen, {czech.dayName(ADate.dayOfWeek()), ShortDateText(ADate)});
}

QString ShortDateText(const QDate &ADate) {
    static const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!ADate.isValid())
        return QString();
    return QLocale::system().toString(ADate, format);
}
