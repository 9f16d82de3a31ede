#pragma once

#include "core/UiText.h"

// Lesson entry editor.
inline constexpr TResString rsZapisTemaLabel{"Téma"};
inline constexpr TResString rsZapisPoradiLabel{"Pořadí hodiny v předmětu"};
inline constexpr TResString rsZapisPoznamkaLabel{"Poznámka"};
inline constexpr TResString rsZapisZapisnikLabel{"Doplňující informace"};
inline constexpr TResString rsZapisOKButton{"OK"};
inline constexpr TResString rsZapisStornoButton{"Storno"};
inline constexpr TResString rsZapisNeulozen{"Zápis hodiny nebyl uložen.\r\n"
                                            "Server změnu nepřijal, zadané údaje zůstávají."};

// Subject history.
inline constexpr TResString rsHistorieZadneZaznamy{"Žádné záznamy v historii předmětu"};
inline constexpr TResString rsHistorieKlasSkupina{"klas. skupina"};
inline constexpr TResString rsHistorieTemaNezadano{"Téma dosud nebylo zadáno"};
