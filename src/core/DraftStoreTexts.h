#pragma once

#include "core/UiText.h"

// Drafts of editors.
inline constexpr UiText textDraftFileDamaged{
    "Soubor s neuloženými změnami byl poškozen, a proto byl odložen.\r\n%s"};
