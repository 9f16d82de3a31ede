#pragma once

#include "core/OwningList.h"
#include "ui/Screen.h"

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class TOwnerDrawnList;
class TRowCanvas;
class TTridniKnihaDnesVyucujiDataRec;
class TTridniKnihaPrehledDataRec;
class TTridniKnihaPrehledRec;
class TVyucHodinaRec;

// One lesson slot of the day with the class book records that fall into it.
class TTridniKnihaSeznamRec {
public:
    explicit TTridniKnihaSeznamRec(const TVyucHodinaRec *ARecVH) : FRecVH(ARecVH) {}

    // The slot from the data module's code list; not owned.
    const TVyucHodinaRec *RecVH() const { return FRecVH; }
    // The slot's records in load order; not owned.
    const std::vector<const TTridniKnihaPrehledRec *> &TridniKnihaList() const {
        return FTridniKnihaList;
    }
    void AddTridniKniha(const TTridniKnihaPrehledRec *ARec) { FTridniKnihaList.push_back(ARec); }
    // The slot's key; 0 without a slot.
    int PKHodina() const;

private:
    const TVyucHodinaRec *FRecVH;
    std::vector<const TTridniKnihaPrehledRec *> FTridniKnihaList;
};

// The day's slots in the order of the timetable, each with its records.
class TTridniKnihaSeznamList : public TExList<TTridniKnihaSeznamRec> {
public:
    // One slot per lesson slot of AVyucHodinyList, in its order (the list emptied first);
    // false without a list.
    bool AssingVyucHodinyList(const TExList<TVyucHodinaRec> *AVyucHodinyList);
    // Each record of APrehledList appended to its slot; records of no known slot are left out.
    // False without a list.
    template <typename TRec> bool AssignTridniKnihaPrehledList(const TExList<TRec> *APrehledList) {
        if (APrehledList == nullptr)
            return false;
        for (const auto &record : *APrehledList)
            if (record != nullptr)
                if (TTridniKnihaSeznamRec *slot = GetTridniKnihaSeznamRec(record->FPKHodina))
                    slot->AddTridniKniha(record.get());
        return true;
    }
    // The first slot with APKHodina; none for 0.
    TTridniKnihaSeznamRec *GetTridniKnihaSeznamRec(int APKHodina) const;
};

// One painted row: a slot header, a record, or "Žádný záznam" for a slot without records.
class TPrehledObjectRec {
public:
    using TRecord =
        std::variant<std::monostate, const TVyucHodinaRec *, const TTridniKnihaPrehledRec *>;

    explicit TPrehledObjectRec(TRecord ARecD) : FRecD(ARecD) {}

    // The slot of a header row.
    bool IsVyucHodina() const { return std::holds_alternative<const TVyucHodinaRec *>(FRecD); }
    // Record rows and "Žádný záznam" rows can be selected, headers cannot.
    bool IsEnabled() const { return !IsVyucHodina(); }
    const TVyucHodinaRec *VyucHodina() const;
    // The record of a record row; null for the other rows.
    const TTridniKnihaPrehledRec *TridniKniha() const;

    TRecord FRecD;
};

// One day of the class book as a painted list: for every lesson slot of the timetable an
// orange header with the slot and its times, then the slot's records or "Žádný záznam". Serves
// the class book of a class or group (WM_PREHLED_TRIDA) and the teacher's own day
// (WM_PREHLED_UCITEL); a record opens the lesson record view. The rows take no focus: the
// main window hands every key-down to ExecuteKeyDown.
class TTridniKnihaPrehledFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaPrehledFrame(QWidget *AOwner);
    ~TTridniKnihaPrehledFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    void Refresh() override;
    bool SetData() override;
    // One key pressed while no control has the focus.
    void ExecuteKeyDown(QKeyEvent *AEvent) override;
    QAbstractScrollArea *WheelScrollBox() const override;

    TOwnerDrawnList *ScrollBox() const { return FScrollBox; }
    const TExList<TPrehledObjectRec> &ObjectList() const { return FObjectList; }
    const TTridniKnihaSeznamList &SeznamList() const { return *FSeznamList; }
    int ItemIndex() const { return FItemIndex; }
    int HeaderHeight() const { return FHeaderHeight; }
    int EmptyHeight() const { return FEmptyHeight; }
    int PrehledHeight() const { return FPrehledHeight; }
    // The texts of row AIndex as they are drawn before shortening: a header's abbreviation and
    // four time pieces; a record's subject, order, kind of teaching, class, group, teacher and
    // topic; "Žádný záznam".
    QStringList RowTexts(int AIndex) const;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    bool LoadFrameData();
    void InitItemSizes();
    void BuildObjectList();
    int RowHeight(int AIndex) const;
    void PaintBoxPaint(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void PaintHeader(TRowCanvas &ACanvas, const QRect &ARect, const TVyucHodinaRec &ARecVH);
    void PaintRecord(TRowCanvas &ACanvas, const QRect &ARect, const TTridniKnihaPrehledRec &ARec);
    void PaintBoxMouseDown(int AIndex);
    void PaintBoxMouseUp(int AIndex, Qt::MouseButton AButton);
    // The class abbreviation of a record row: the screen's class, or a teacher's-day record's
    // own; AAlways tells whether it is drawn when empty.
    QString RecordTrida(const TTridniKnihaPrehledRec &ARec, bool &AAlways) const;
    void SelectRow(int AIndex);
    void ScrollRowIntoView(int AIndex);

    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void MovePageUp();
    void MovePageDown();
    void MoveFirst();
    void MoveLast();
    void ExecuteItem();
    // Another day: ADate becomes the current context's day and the screen is made anew, as by
    // Refresh, with nothing to reselect.
    void ShowDay(const QDate &ADate);
    // Ctrl with Left, Right, Home or D: the day before or after (school days only), today, or a
    // day from the calendar. False for any other key.
    bool ExecuteDayKey(QKeyEvent *AEvent);

    TOwnerDrawnList *FScrollBox;
    std::unique_ptr<TTridniKnihaPrehledDataRec> FRecPD;
    std::unique_ptr<TTridniKnihaDnesVyucujiDataRec> FRecDV;
    std::unique_ptr<TTridniKnihaSeznamList> FSeznamList;
    int FPKTrida = 0;
    QString FTridaZkratka;
    TExList<TPrehledObjectRec> FObjectList;
    int FItemIndex = -1;
    int FHeaderTitleHeight = 0;
    int FHeaderSubTitleHeight = 0;
    int FTitleHeight = 0;
    int FSubTitleHeight = 0;
    int FHeaderHeight = 0;
    int FEmptyHeight = 0;
    int FPrehledHeight = 0;
};
