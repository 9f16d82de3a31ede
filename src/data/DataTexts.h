#pragma once

#include "core/UiText.h"

// Texts of the communication runs.
inline constexpr UiText textNoAnswer{
    "Při komunikaci s webovou službou nastala chyba: server neodpověděl."};
inline constexpr UiText textHelloErrorCode{
    "Při komunikaci s webovou službou nastala chyba číslo: %d"};
inline constexpr UiText textInterfaceErrorCode{
    "Při komunikaci s webovou službou nastala chyba číslo: %d"};
inline constexpr UiText textCommunicationErrorCode{
    "Při komunikaci s webovou službou nastala chyba číslo: %d"};
// An answer that breaks the protocol; the detail stays in the words of the part that found it.
inline constexpr UiText textAnswerNotUnderstood{
    "Server poslal odpověď, které program nerozumí.\n%s"};

// Communication logs in the program's directory.
inline constexpr UiText textOutLogFileName{"%s/mvm-out.log"};
inline constexpr UiText textInLogFileName{"%s/mvm-in.log"};
