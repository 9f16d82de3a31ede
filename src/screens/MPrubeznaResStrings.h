#pragma once

#include "core/MResStrings.h"

// Column list.
inline constexpr TResString rsSloupecCislo{"sl.č."};

// Grade picker.
inline constexpr TResString rsZnamkaTitle{"Známka"};
