// The plain text of the save file: one keyed record, "data", holding a
// PlayerDataWraper in a fixed, tab-indented JSON layout. The writer produces
// that layout byte for byte; the reader accepts any JSON whitespace.
#pragma once

#include <string>
#include <string_view>

#include "game/data/player_data_wraper.h"
#include "game/data/save_result.h"

namespace Tobrenn::Halvick {

// Key of the one record in the save text.
inline constexpr std::string_view kSaveRecordKey = "data";
// Full name of the record type inside the type tag, before the module word.
inline constexpr std::string_view kSaveRecordType = "Tobrenn.Halvick.PlayerDataWraper";

// The save text of a record; the type tag ends in ",<moduleWord>".
std::string WriteSaveText(const PlayerDataWraper& record, std::string_view moduleWord);

// The record under "data". A text without that key gives the all-zero record;
// fields missing from the record keep their zero value. Malformed text, a
// wrong type tag or a field of the wrong type fail with a message naming
// `fileName` and the line and column or the field's JSON pointer
// ("data.dat: /data/value/coin: expected a 32-bit integer, found a string").
SaveResult<PlayerDataWraper> ReadSaveText(std::string_view text, std::string_view fileName);

}  // namespace Tobrenn::Halvick
