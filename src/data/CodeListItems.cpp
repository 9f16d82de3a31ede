/*
 * Turns the stored hour and minute numbers of a lesson period into display texts, and joins an
 * item's abbreviation with its second text for classification groups and teachers. Every text is
 * built anew on each call.
 */
#include "data/CodeListItems.h"

#include "data/RecordFormatting.h"

namespace {

// Hours are not padded, so 8 gives "8" and a start of 8:05 reads "8:05", not "08:05".
QString hourText(int hour) {
    return QString::number(hour);
}

// Always at least two digits: 5 -> "05", 0 -> "00".
QString minuteText(int minute) {
    // Numbers already two digits wide, such as 45, pass unchanged; the loop pads only the shorter
    // ones.
    QString text = minute == 0 ? QStringLiteral("00") : QString::number(minute);
    while (text.size() < 2)
        text.prepend(u'0');
    return text;
}

} // namespace

LessonSlot::LessonSlot(int lessonKey, const QString &abbrev, int startHour, int startMin,
                       int endHour, int endMin)
    : m_lessonKey(lessonKey), m_abbrev(abbrev), m_startHour(startHour), m_startMin(startMin),
      m_endHour(endHour), m_endMin(endMin) {}

QString LessonSlot::startHourStr() const {
    return hourText(m_startHour);
}

QString LessonSlot::startMinStr() const {
    return minuteText(m_startMin);
}

QString LessonSlot::startStr() const {
    return startHourStr() + u':' + startMinStr();
}

QString LessonSlot::endHourStr() const {
    return hourText(m_endHour);
}

QString LessonSlot::endMinStr() const {
    return minuteText(m_endMin);
}

QString LessonSlot::endStr() const {
    return endHourStr() + u':' + endMinStr();
}

QString LessonSlot::timeStr() const {
    // Built from startStr and endStr, so a start of 8:05 and an end of 8:50 give "8:05 - 8:50".
    return startStr() + QStringLiteral(" - ") + endStr();
}

GradingGroup::GradingGroup(int gradingGroupKey, int groupKey, const QString &abbrev,
                           const QString &description, const QString &labelTK)
    : m_gradingGroupKey(gradingGroupKey), m_groupKey(groupKey), m_abbrev(abbrev),
      m_description(description), m_labelTK(labelTK) {}

QString GradingGroup::displayText() const {
    return pairStr(m_abbrev, m_description);
}

QString Teacher::displayText() const {
    return pairStr(m_abbrev, m_fullName);
}
