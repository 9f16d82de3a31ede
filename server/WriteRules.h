#pragma once

#include "MethodHandler.h"

#include <QVariant>

#include <optional>

class SchoolStore;

// What every save obeys: who saves, who may write where, and how a value a request leaves
// null is stored (as nothing: null clears a field, it never means "unchanged").

// The user account that saves: the caller's. A request naming another account as its saver
// (PK_UZIV_INET) is refused with EMethodError 402.
int SavingUser(const CallContext &AContext, const TDataHolder &ARequest);

// EMethodError 402 unless the caller is the teacher of the lesson.
void RequireLessonTeacher(const CallContext &AContext, int ALessonTeacher);
// EMethodError 402 unless the caller teaches ASubject to the pupil group AGroup (by the
// timetable).
void RequireTeaches(CallContext &AContext, int AGroup, int ASubject);

// The longest texts a save takes, in characters: a topic, a note or a reason; and the
// additional information of a lesson.
inline constexpr int MaxTextLength = 4000;
inline constexpr int MaxLongTextLength = 64 * 1024;

// A text of the request; EMethodError 403 when it is longer than AMaxLength.
QString LimitedText(const TDataHolder &AHolder, const QString &AName,
                    int AMaxLength = MaxTextLength);
// A text of the request as the store keeps it: null and the empty text as NULL; limited
// as LimitedText.
QVariant StoredText(const TDataHolder &AHolder, const QString &AName,
                    int AMaxLength = MaxTextLength);

// EMethodError 402 unless ATeacher teaches ASubject to the pupil group AGroup (by the
// timetable): a grade or a column is given only in the name of one of its teachers.
void RequireTeacherOf(SchoolStore &AStore, int ATeacher, int AGroup, int ASubject);
QVariant StoredKey(const std::optional<int> &AKey);
QVariant StoredDate(const std::optional<QDate> &ADate);
