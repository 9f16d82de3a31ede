#pragma once

#include "core/UiText.h"

// Texts of the communication runs. The two connection-check texts are worded as the school's
// users know them, slips included.
inline constexpr TResString rsNoAnswer{"Při komunikaci s webovou službou nastala chyba: no answer"};
inline constexpr TResString rsHelloErrorCode{
    "Při komunikaci s webovou službou nasta chyba číslo: %d"};
inline constexpr TResString rsInterfaceErrorCode{
    "Při komunikaci z webovou službou nastala chyba číslo: %d"};
inline constexpr TResString rsCommunicationErrorCode{
    "Při komunikaci s webovou službou nastala chyba číslo: %d"};

// Communication logs in the program's directory.
inline constexpr TResString rsOutLogFileName{"%s/mvm-out.log"};
inline constexpr TResString rsInLogFileName{"%s/mvm-in.log"};
