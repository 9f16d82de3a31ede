#pragma once

#include "core/UiText.h"

// Drafts of editors: the notice over values restored from a draft, with the date and time
// of the save that did not go through.
inline constexpr UiText textDraftRestored{"Obnoveny neuložené změny z %s"};
// Leaving an editor with changes that were not saved.
inline constexpr UiText textDiscardQuestion{"Zahodit neuložené změny?"};
inline constexpr UiText textDiscardAnswer{"Zahodit"};
inline constexpr UiText textKeepEditingAnswer{"Pokračovat v úpravách"};
