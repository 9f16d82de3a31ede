#pragma once

#include "MethodHandler.h"

#include <QVariant>

#include <optional>

class SchoolStore;

// What every save obeys: who saves, who may write where, and how a value a request leaves
// null is stored (as nothing: null clears a field, it never means "unchanged").

// The user account that saves: the caller's. A request naming another account as its saver
// (PK_UZIV_INET) is refused with MethodError 402.
int savingUser(const CallContext &context, const DataHolder &request);

// MethodError 402 unless the caller is the teacher of the lesson.
void requireLessonTeacher(const CallContext &context, int lessonTeacher);
// MethodError 402 unless the caller teaches subject to the pupil group group (by the
// timetable).
void requireTeaches(CallContext &context, int group, int subject);

// The longest texts a save takes, in characters: a topic, a note or a reason; and the
// additional information of a lesson.
inline constexpr int MaxTextLength = 4000;
inline constexpr int MaxLongTextLength = 64 * 1024;

// A text of the request; MethodError 403 when it is longer than maxLength.
QString limitedText(const DataHolder &holder, const QString &name, int maxLength = MaxTextLength);
// A text of the request as the store keeps it: null and the empty text as NULL; limited
// as limitedText.
QVariant storedText(const DataHolder &holder, const QString &name, int maxLength = MaxTextLength);

// MethodError 402 unless teacher teaches subject to the pupil group group (by the
// timetable): a grade or a column is given only in the name of one of its teachers.
void requireTeacherOf(SchoolStore &store, int teacher, int group, int subject);
QVariant storedKey(const std::optional<int> &key);
QVariant storedDate(const std::optional<QDate> &date);
