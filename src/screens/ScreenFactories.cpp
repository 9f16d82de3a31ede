#include "screens/ScreenFactories.h"

#include "core/WindowMessages.h"
#include "data/GradeSheetContext.h"
#include "screens/AbsenceSheet.h"
#include "screens/AccessPointScreen.h"
#include "screens/AddColumnEditor.h"
#include "screens/ConnectingScreen.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SubjectHistory.h"
#include "ui/ScreenRegistry.h"

void RegisterScreens(TScreenRegistry &ARegistry) {
    ARegistry.Register(WM_PRISTUPOVY_BOD, &CreateFrame<TPristupovyBodFrame>);
    ARegistry.Register(WM_PRIPOJENI, &CreateFrame<TPripojeniFrame>);
    // The login screen also comes back after a failure and after an automatic logout.
    ARegistry.Register(WM_PRIHLASENI, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_PRIHLASENI_ODHLASEN, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_PRIHLASENI_CHYBA, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_ROZCESTNIK, &CreateFrame<TRozcestnikFrame>);
    // The day of a class or group, and the teacher's own day.
    ARegistry.Register(WM_PREHLED_TRIDA, &CreateFrame<TTridniKnihaPrehledFrame>);
    ARegistry.Register(WM_PREHLED_UCITEL, &CreateFrame<TTridniKnihaPrehledFrame>);
    // A lesson from a class's day, from the lesson now and from the teacher's day.
    ARegistry.Register(WM_ZAZNAM_TRIDA, &CreateFrame<TTridniKnihaZaznamFrame>);
    ARegistry.Register(WM_ZAZNAM_PRAVE, &CreateFrame<TTridniKnihaZaznamFrame>);
    ARegistry.Register(WM_ZAZNAM_UCITEL, &CreateFrame<TTridniKnihaZaznamFrame>);
    // Grading: the columns of a class or group, and a column's grade sheet.
    ARegistry.Register(WM_SLOUPCE_TRIDA, &CreateFrame<TSeznamSloupceFrame>);
    ARegistry.Register(WM_SLOUPCE_SKUPINA, &CreateFrame<TSeznamSloupceFrame>);
    ARegistry.Register(WM_PRUBEZNA_TRIDA, &CreateFrame<TPrubeznaFrame>);
    ARegistry.Register(WM_PRUBEZNA_SKUPINA, &CreateFrame<TPrubeznaFrame>);
    // A grade with its own date and note, and a new column, for a class or a group.
    ARegistry.Register(WM_PRUBEZNAZNAMKA_TRIDA, &CreateFrame<TPrubeznaZnamkaFrame>);
    ARegistry.Register(WM_PRUBEZNAZNAMKA_SKUPINA, &CreateFrame<TPrubeznaZnamkaFrame>);
    ARegistry.Register(WM_SLOUPEC_PRIDAT_TRIDA, &CreateFrame<TPrubeznaSloupecPridatFrame>);
    ARegistry.Register(WM_SLOUPEC_PRIDAT_SKUPINA, &CreateFrame<TPrubeznaSloupecPridatFrame>);
    // The grade sheet's and grade editor's subtitle names the column their context carries.
    ARegistry.SetColumnText([](const TActivityRec *AContext) {
        const auto *context = dynamic_cast<const TPrubeznaActivityRec *>(AContext);
        if (context == nullptr || context->RecSS() == nullptr)
            return QStringList();
        return QStringList{context->RecSS()->GetPoradiStr(),
                           context->RecSS()->GetIdentifikaceStr()};
    });
    // The lesson's entry editor and its subject's history, from each kind of lesson.
    ARegistry.Register(WM_ZAPIS_TRIDA, &CreateFrame<TTridniKnihaZapisFrame>);
    ARegistry.Register(WM_ZAPIS_PRAVE, &CreateFrame<TTridniKnihaZapisFrame>);
    ARegistry.Register(WM_ZAPIS_UCITEL, &CreateFrame<TTridniKnihaZapisFrame>);
    ARegistry.Register(WM_HISTORIE_TRIDA, &CreateFrame<TTridniKnihaHistoriePredmetFrame>);
    ARegistry.Register(WM_HISTORIE_PRAVE, &CreateFrame<TTridniKnihaHistoriePredmetFrame>);
    ARegistry.Register(WM_HISTORIE_UCITEL, &CreateFrame<TTridniKnihaHistoriePredmetFrame>);
    // One pupil's absence, and the absence sheet, for the lesson of each of the three chains.
    ARegistry.Register(WM_ZAK_ABSENCE_TRIDA, &CreateFrame<TTridniKnihaZakAbsenceFrame>);
    ARegistry.Register(WM_ZAK_ABSENCE_PRAVE, &CreateFrame<TTridniKnihaZakAbsenceFrame>);
    ARegistry.Register(WM_ZAK_ABSENCE_UCITEL, &CreateFrame<TTridniKnihaZakAbsenceFrame>);
    ARegistry.Register(WM_ABSENCE_TRIDA, &CreateFrame<TTridniKnihaAbsenceFrame>);
    ARegistry.Register(WM_ABSENCE_PRAVE, &CreateFrame<TTridniKnihaAbsenceFrame>);
    ARegistry.Register(WM_ABSENCE_UCITEL, &CreateFrame<TTridniKnihaAbsenceFrame>);
}
