#pragma once

#include <openssl/evp.h>

#include <optional>
#include <string>
#include <string_view>

#include "signing/package_folder.h"

namespace tovi::signing {

// Both answer raw bytes.
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);

// Digests any number of files, of any size, in the memory of one FileReader.
class FileDigester {
 public:
  FileDigester();

  // Nothing when the file cannot be opened.
  std::optional<std::string> Sha256FileBase64(const fs::path& path);

 private:
  FileReader m_reader;
  Owned<EVP_MD, EVP_MD_free> m_sha256;
  Owned<EVP_MD_CTX, EVP_MD_CTX_free> m_context;
};

}  // namespace tovi::signing
