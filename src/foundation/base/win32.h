// The one way to include windows.h: without the macros that would rename the library's own functions. The calls that
// they stand for remain available under their wide names, such as GetMessageW.
#pragma once

#include <windows.h>

#undef CopyFile
#undef CreateDirectory
#undef CreateEvent
#undef CreateFile
#undef CreateProcess
#undef CreateWindow
#undef DeleteFile
#undef DispatchMessage
#undef ERROR
#undef FindFirstFile
#undef FindNextFile
#undef GetClassName
#undef GetCommandLine
#undef GetCurrentDirectory
#undef GetEnvironmentStrings
#undef GetEnvironmentVariable
#undef GetFileAttributesEx
#undef GetFullPathName
#undef GetMessage
#undef GetModuleFileName
#undef GetObject
#undef GetTempPath
#undef GetUserName
#undef LoadLibraryEx
#undef PostMessage
#undef SendMessage
#undef SetCurrentDirectory
#undef SetEnvironmentVariable
#undef Yield
