#pragma once

#include "core/MResStrings.h"

// Drafts of editors.
inline constexpr TResString rsDraftFileDamaged{
    "Soubor s neuloženými změnami byl poškozen, a proto byl odložen.\r\n%s"};
