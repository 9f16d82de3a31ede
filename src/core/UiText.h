#pragma once

// The texts this program shows or writes, kept in one place so that they can be replaced
// without touching the code that uses them. Each is UTF-8.
struct TResString {
    const char *Text;
};

// Configuration file: its extension and the names of its three lines.
inline constexpr TResString rsCfgFileExt{".cfg"};
inline constexpr TResString rsCfgActivationKey{"Aktivační klíč"};
inline constexpr TResString rsCfgAddress{"Adresa"};
inline constexpr TResString rsCfgPort{"Port"};

inline constexpr TResString rsSaveConfigurationError{
    "Při ukládání nastavení nastala chyba, nastavení nebylo uloženo.\r\n\r\nChyba: %s"};

// Client identity.
inline constexpr TResString rsResourceNotFound{"Resource %s not found"};
