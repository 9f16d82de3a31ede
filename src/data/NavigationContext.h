#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <memory>

// What a context's activeKind names: the row that its screen reselects when the user comes
// back to it. The values 3 and 4 are not used.
inline constexpr int ActiveKindRow = 0;          // a row of the screen's own list
inline constexpr int ActiveKindTaughtNow = 1;    // the dashboard's current-lesson tile
inline constexpr int ActiveKindTaughtToday = 2;  // the dashboard's today's-lessons tile
inline constexpr int ActiveKindClassBook = 5;    // a class book tile of the dashboard
inline constexpr int ActiveKindClassGrading = 6; // a class grading tile of the dashboard
inline constexpr int ActiveKindGroupGrading = 7; // a group grading tile
inline constexpr int ActiveKindEntry = 8;        // an entry row of the lesson record
inline constexpr int ActiveKindPupil = 9; // a pupil row of the lesson record or absence sheet
inline constexpr int ActiveKindUnwrittenLessons = 10; // the dashboard's unwritten-lessons tile

// One navigation context: the screen it describes (Message), the row to reselect when the
// user comes back to that screen, and the class, group, subject, teacher, day and time the
// screen is about. Subclasses add records that travel with the context.
class NavigationContext {
public:
    NavigationContext() = default;
    virtual ~NavigationContext() = default;

    // Every number 0, every text empty, no day and no time.
    virtual void clear();
    // Copies every field of navigationContext; false when navigationContext is null.
    virtual bool assign(const NavigationContext *navigationContext);

    quint32 message() const { return m_message; }
    void setMessage(quint32 value) { m_message = value; }
    int activeKind() const { return m_activeKind; }
    void setActiveKind(int value) { m_activeKind = value; }
    int activeKey1() const { return m_activeKey1; }
    void setActiveKey1(int value) { m_activeKey1 = value; }
    int activeKey2() const { return m_activeKey2; }
    void setActiveKey2(int value) { m_activeKey2 = value; }
    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    const QString &classAbbrev() const { return m_classAbbrev; }
    void setClassAbbrev(const QString &value) { m_classAbbrev = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    const QString &gradingGroupAbbrev() const { return m_gradingGroupAbbrev; }
    void setGradingGroupAbbrev(const QString &value) { m_gradingGroupAbbrev = value; }
    const QString &gradingGroupDescription() const { return m_gradingGroupDescription; }
    void setGradingGroupDescription(const QString &value) { m_gradingGroupDescription = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    const QString &subjectAbbrev() const { return m_subjectAbbrev; }
    void setSubjectAbbrev(const QString &value) { m_subjectAbbrev = value; }
    const QString &subjectName() const { return m_subjectName; }
    void setSubjectName(const QString &value) { m_subjectName = value; }
    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    const QString &teacherAbbrev() const { return m_teacherAbbrev; }
    void setTeacherAbbrev(const QString &value) { m_teacherAbbrev = value; }
    const QString &teacherFullName() const { return m_teacherFullName; }
    void setTeacherFullName(const QString &value) { m_teacherFullName = value; }
    QDate date() const { return m_date; }
    void setDate(QDate value) { m_date = value; }
    QTime time() const { return m_time; }
    void setTime(QTime value) { m_time = value; }

protected:
    // Clear and Assign take all the fields of this class at once; contexts are not copied
    // from outside.
    NavigationContext(const NavigationContext &) = default;
    NavigationContext &operator=(const NavigationContext &) = default;

private:
    quint32 m_message = 0;
    int m_activeKind = 0;
    int m_activeKey1 = 0;
    int m_activeKey2 = 0;
    int m_groupKey = 0;
    int m_classKey = 0;
    QString m_classAbbrev;
    int m_gradingGroupKey = 0;
    QString m_gradingGroupAbbrev;
    QString m_gradingGroupDescription;
    int m_subjectKey = 0;
    QString m_subjectAbbrev;
    QString m_subjectName;
    int m_teacherKey = 0;
    QString m_teacherAbbrev;
    QString m_teacherFullName;
    QDate m_date;
    QTime m_time;
};
