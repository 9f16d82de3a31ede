#pragma once

// The texts this program shows or writes, kept in one place so that they can be replaced
// without touching the code that uses them. Each is UTF-8.
struct UiText {
    const char *text;
};

// Configuration file: its extension and the names of its three lines.
inline constexpr UiText textCfgFileExt{".cfg"};
inline constexpr UiText textCfgActivationKey{"Aktivační klíč"};
inline constexpr UiText textCfgAddress{"Adresa"};
inline constexpr UiText textCfgPort{"Port"};

inline constexpr UiText textSaveConfigurationError{
    "Při ukládání nastavení nastala chyba, nastavení nebylo uloženo.\r\n\r\nChyba: %s"};

// Client identity.
inline constexpr UiText textResourceNotFound{"Resource %s not found"};
