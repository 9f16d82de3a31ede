#pragma once

#include "MethodHandler.h"

#include <QVariant>

#include <optional>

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

// A text of the request as the store keeps it: null and the empty text as NULL.
QVariant StoredText(const TDataHolder &AHolder, const QString &AName);
QVariant StoredKey(const std::optional<int> &AKey);
QVariant StoredDate(const std::optional<QDate> &ADate);
