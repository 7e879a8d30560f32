// Well-known folders. Nothing is cached, and the strings are auto-released. [any thread]
#pragma once

#include <string>

#include "foundation/foundation.h"

namespace tovi {

enum SystemPathID : int {
  kSystemPathCommonFiles = 0,
  kSystemPathCommonFilesX86 = 1,  // The same as the above on 32-bit Windows.
  kSystemPathMyDocuments = 2,
  kSystemPathUserData = 3,  // The roaming application data.
};

// The keys by which scripts ask for a folder.
inline constexpr char kCommonFilesPathKey[] = "VantrellCommonFilesPath";
inline constexpr char kMyDocumentsPathKey[] = "VantrellMyDocumentsPath";
inline constexpr char kUserDataPathKey[] = "VantrellUserDataPath";
inline constexpr char kApplicationPathKey[] = "VantrellApplicationPath";          // The extension's own folder.
inline constexpr char kHostApplicationPathKey[] = "VantrellHostApplicationPath";  // The host program's file.

namespace utility {

class IGetSystemPathStrategy : public IVCType {
 public:
  // Null when the environment variable behind it is not set. Throws VCIllegalArgument for an unknown id, and for a
  // folder that the shell cannot give.
  virtual IVCString* GetPath(SystemPathID id) const = 0;
};

class GetSystemPathStrategy final : public IGetSystemPathStrategy {
 public:
  IVCString* GetPath(SystemPathID id) const override;
  // Null when the shell cannot give it.
  static IVCString* GetShellFolder(int csidl);
};

}  // namespace utility

// Corlo\ZAV\ under the 32-bit common program files. Null only in a process whose environment names no such folder.
IVCString* GetCommonFilesProductFolder();
// The same under the native common program files of 64-bit Windows; null elsewhere.
IVCString* GetAdditionalCommonFilesProductFolder();

// The user's temporary folder: absolute, in its long form, UTF-8.
std::string GetTempFolderPath();

// `name`, such as the host's, made fit to be part of a file's name in one folder: each character that a file name
// cannot hold, a path separator among them, becomes '_', and only the first 64 characters are kept.
IVCString* PlainFileName(const IVCString* name);

}  // namespace tovi
