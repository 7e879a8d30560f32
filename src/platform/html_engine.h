#pragma once

// What the library and the HTML engine agree on besides engine_rpc.idl.

inline constexpr char kEngineExecutableName[] = "ZAVHtmlEngine.exe";

// The engine has a top-level window whose class name is this prefix followed by its engine id. The window takes the
// library's texts as WM_COPYDATA; WM_DESTROY, posted to it, ends the engine.
inline constexpr char kEngineMessageWindowClassPrefix[] = "ZAVHtmlEngineMessageHWNDClass";
