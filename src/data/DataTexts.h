#pragma once

#include "core/UiText.h"

// Texts of the communication runs. The two connection-check texts are worded as the school's
// users know them, slips included.
inline constexpr UiText textNoAnswer{"Při komunikaci s webovou službou nastala chyba: no answer"};
inline constexpr UiText textHelloErrorCode{
    "Při komunikaci s webovou službou nasta chyba číslo: %d"};
inline constexpr UiText textInterfaceErrorCode{
    "Při komunikaci z webovou službou nastala chyba číslo: %d"};
inline constexpr UiText textCommunicationErrorCode{
    "Při komunikaci s webovou službou nastala chyba číslo: %d"};

// Communication logs in the program's directory.
inline constexpr UiText textOutLogFileName{"%s/mvm-out.log"};
inline constexpr UiText textInLogFileName{"%s/mvm-in.log"};
