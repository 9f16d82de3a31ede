/*
 * Implements clearing, copying and display text for class book entries, topics and subject history
 * lessons. The order number, date and teaching kind texts come from shared formatting helpers.
 */
#include "data/ClassBookItems.h"

#include "data/RecordFormatting.h"

namespace {

// "12." for 12; empty for 0.
QString orderText(int order) {
    return order == 0 ? QString() : QString::number(order) + QLatin1Char('.');
}

} // namespace

// --- ClassBookEntry ------------------------------------------------------------------

void ClassBookEntry::clear() {
    // This class's own assignment is named, so a TodayLesson resets only the base fields and keeps
    // its group, class and date.
    ClassBookEntry::operator=(ClassBookEntry());
}

bool ClassBookEntry::assign(const ClassBookEntry *classBookEntry) {
    if (classBookEntry == nullptr)
        return false;
    // Self-assignment is skipped. The copy operator is protected, so outside code copies only
    // through assign.
    if (classBookEntry != this)
        ClassBookEntry::operator=(*classBookEntry);
    return true;
}

std::unique_ptr<ClassBookEntry> ClassBookEntry::duplicate() const {
    auto result = std::make_unique<ClassBookEntry>();
    // The result is always a plain ClassBookEntry, even when this is a TodayLesson, so subclass
    // fields are not carried over.
    result->assign(this);
    return result;
}

QString ClassBookEntry::orderStr() const {
    return orderText(m_order);
}

QString ClassBookEntry::teachingStr() const {
    return ::teachingStr(m_teaching);
}

// --- Topic ---------------------------------------------------------------------

Topic::Topic(const QDate &date, const QString &topic) : m_date(date), m_topic(topic) {}

QString Topic::dateStr() const {
    return shortDateStr(m_date);
}

// --- ClassBookLesson -------------------------------------------------------------------

void ClassBookLesson::clear() {
    *this = ClassBookLesson();
}

bool ClassBookLesson::assign(const ClassBookLesson *classBookLesson) {
    // Checked before clear, because clearing this object would otherwise wipe the source.
    if (classBookLesson == this)
        return true;
    // Cleared first, so a null source leaves the lesson empty rather than unchanged.
    clear();
    if (classBookLesson == nullptr)
        return false;
    *this = *classBookLesson;
    return true;
}

std::unique_ptr<ClassBookLesson> ClassBookLesson::duplicate() const {
    auto result = std::make_unique<ClassBookLesson>();
    result->assign(this);
    return result;
}

QString ClassBookLesson::dateStr() const {
    return shortDateStr(m_date);
}

QString ClassBookLesson::orderStr() const {
    return orderText(m_order);
}

QString ClassBookLesson::teachingStr() const {
    return ::teachingStr(m_teaching);
}

QString ClassBookLesson::actionStr() const {
    return numberStr(m_action);
}
