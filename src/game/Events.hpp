// The type texts of the game's bus events and the methods their params name, each written once:
// the runner's trace prints these texts, so they stay as they are.
#pragma once

namespace glimmet::events {

// The type is a field of CustomEvent while the method sits inside its params, so one method text
// can serve several types. These are plain char pointers: comparing one with the event's
// std::string compares characters, but == between two constants compares addresses.
inline constexpr const char* API = "apiEvent";
inline constexpr const char* APP = "appEvent";
inline constexpr const char* CALENDAR = "calendarEvent";
inline constexpr const char* CAVEAT = "caveatEvent";
inline constexpr const char* CLOCK = "clockEvent";
inline constexpr const char* GAME = "gameEvent";
inline constexpr const char* GENERIC_BUTTON = "genericButtonEvent";
inline constexpr const char* HEADER = "headerEvent";
inline constexpr const char* KEYBOARD = "keyboardEvent";
inline constexpr const char* NOTIFICATION = "notificationEvent";
inline constexpr const char* PAGE = "pageEvent";
inline constexpr const char* PAGINATION = "paginationEvent";
inline constexpr const char* PALETTE = "paletteEvent";
inline constexpr const char* PRELOAD = "preloadEvent";
// Besides WORD, the one type whose params CustomEvent::submitted() will read a played word from.
inline constexpr const char* SCORE = "scoreEvent";
inline constexpr const char* SOCIAL = "socialEvent";
inline constexpr const char* SOFTWARE_KEY = "softwareKeyEvent";
inline constexpr const char* TAB = "tabEvent";
inline constexpr const char* TEXTURE_PACK = "texturePackEvent";
inline constexpr const char* TILE = "tileEvent";
inline constexpr const char* TOURNAMENT_INFO = "tournamentInfoEvent";
inline constexpr const char* WORD = "wordEvent";

// Values of an event's "method".
namespace method {
// CustomEvent::method() gives "" when the params hold no method text; no constant here is empty,
// so such an event matches none of them.
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* ADD = "add";
inline constexpr const char* BACK = "back";
inline constexpr const char* BACKGROUND = "background";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* CLICK = "click";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* COUNTDOWN_COMPLETE = "countdownComplete";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* DICTIONARY_CHANGE = "dictionaryChange";
// Starts with the whole of DICTIONARY_CHANGE, so only a comparison of full texts tells the two
// apart; a prefix test would take this one for the other.
inline constexpr const char* DICTIONARY_CHANGE_COMPLETE = "dictionaryChangeComplete";
inline constexpr const char* END = "end";
inline constexpr const char* ERROR = "error";
inline constexpr const char* EXIT = "exit";
inline constexpr const char* FADE = "fade";
inline constexpr const char* HIDE = "hide";
inline constexpr const char* KEY_PRESS = "keyPress";
inline constexpr const char* LOAD_ASSETS = "loadAssets";
inline constexpr const char* MONTH_BACK = "monthBack";
inline constexpr const char* MONTH_NEXT = "monthNext";
inline constexpr const char* MOVE = "move";
inline constexpr const char* MUSIC_CHECK = "musicCheck";
inline constexpr const char* PRESS = "press";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* RELEASE = "release";
inline constexpr const char* RESET = "reset";
inline constexpr const char* RESTORE_HEADER = "restoreHeader";
inline constexpr const char* RETRY = "retry";
inline constexpr const char* SET_GAME_TYPE = "setGameType";
inline constexpr const char* SET = "set";
inline constexpr const char* SETUP = "setup";
// On a WORD or SCORE event without a word pointer, the first submitted() call reads the params and
// keeps the result in readWord, so later changes to the params do not show there.
inline constexpr const char* SUBMIT = "submit";
inline constexpr const char* TWITTER = "twitter";
inline constexpr const char* WARNING = "warning";
} // namespace method

// Values of an "apiEvent" error's "subType".
namespace subType {
// Held in the params beside the method, but without an accessor like method(): a reader has to
// handle a missing or non-text entry itself.
inline constexpr const char* LOAD_FAILED = "loadFailed";
inline constexpr const char* PROCESS_FAILED = "processFailed";
} // namespace subType

} // namespace glimmet::events
