#pragma once

#include "core/UiText.h"

// Column list.
inline constexpr TResString rsSloupecCislo{"sl.č."};

// Grade picker.
inline constexpr TResString rsZnamkaTitle{"Známka"};

// Grade editor.
inline constexpr TResString rsZadnaZnamka{"žádná známka"};
inline constexpr TResString rsPrubeznaDatumLabel{"Datum"};
inline constexpr TResString rsPrubeznaPoznamkaLabel{"Poznámka"};
inline constexpr TResString rsPrubeznaOKButton{"OK"};
inline constexpr TResString rsPrubeznaStornoButton{"Storno"};
inline constexpr TResString rsNeniZadanaZnamka{"Není zadána známka."};
inline constexpr TResString rsZnamkaNeulozena{"Známka nebyla uložena.\r\n"
                                              "Server změnu nepřijal, zadané údaje zůstávají."};

// Grade cancel.
inline constexpr TResString rsZrusitHodnoceni{"Zrušit hodnocení"};
inline constexpr TResString rsZruseniStorno{"Stornn"};
inline constexpr TResString rsZnamkaNezrusena{"Hodnocení nebylo zrušeno.\r\n"
                                              "Server změnu nepřijal."};

// Add column.
inline constexpr TResString rsPoradoveCisloLabel{"Pořadové číslo"};
inline constexpr TResString rsZkouseniLabel{"Typ zkoušení"};
inline constexpr TResString rsZnamkaVlastnostiLabel{"Vlastnosti známky"};
inline constexpr TResString rsZnamkaIndividualni{"individuální pro každou zámku"};
inline constexpr TResString rsZnamkaStejne{"stejné pro celý sloupec"};
inline constexpr TResString rsUcitelLabel{"Učitel"};
inline constexpr TResString rsNeniZadanoPoradoveCislo{"Není zadáno pořadové číslo."};
inline constexpr TResString rsNeniZadanTypZkouseni{"Není zadán typ zkoušení"};
inline constexpr TResString rsNeniZadanoDatum{"Není zadáno datum"};
inline constexpr TResString rsSloupecNepridan{"Sloupec nebyl přidán.\r\n"
                                              "Server změnu nepřijal, zadané údaje zůstávají."};
