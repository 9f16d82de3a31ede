#pragma once

#include "core/MResStrings.h"

// Texts of the connection that a teacher sees.
inline constexpr TResString rsServerBusy{
    "Server je právě přetížený, zkuste to prosím za chvíli znovu."};
inline constexpr TResString rsAnswerTooLarge{
    "Odpověď serveru je příliš velká, program ji nepřijme.\nVelikost %d znaků, nejvýše %d."};
