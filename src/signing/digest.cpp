/*
 * Computes digests with OpenSSL's EVP calls, either in one shot over bytes in memory or block by
 * block over a file. The digest calls go through Checked and throw when they fail, so an empty
 * answer for a file means that it could not be opened.
 */
#include "signing/digest.h"

#include <openssl/sha.h>

#include "signing/openssl.h"

namespace tovi::signing {
namespace {

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  Checked(EVP_Digest(bytes.data(), bytes.size(), BytesOf(digest), nullptr, algorithm, nullptr));
  return digest;
}

}  // namespace

std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }

std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

FileDigester::FileDigester()
    : m_sha256(Checked(EVP_MD_fetch(nullptr, "SHA256", nullptr))), m_context(Checked(EVP_MD_CTX_new())) {}

std::optional<std::string> FileDigester::Sha256FileBase64(const fs::path& path) {
  EVP_MD_CTX* context = m_context.get();
  // Starts the reused context afresh, so a read that threw midway leaves nothing behind for the
  // next file.
  Checked(EVP_DigestInit_ex2(context, m_sha256.get(), nullptr));
  const auto update = [&](std::string_view block) { Checked(EVP_DigestUpdate(context, block.data(), block.size())); };
  if (!m_reader.Read(path, update)) return {};

  unsigned char digest[SHA256_DIGEST_LENGTH];
  Checked(EVP_DigestFinal_ex(context, digest, nullptr));
  // EVP_ENCODE_LENGTH is generous and EVP_EncodeBlock also writes a final zero, which its result
  // does not count: 32 bytes end as 44 characters.
  std::string text(EVP_ENCODE_LENGTH(sizeof digest), '\0');
  text.resize(EVP_EncodeBlock(BytesOf(text), digest, sizeof digest));
  return text;
}

}  // namespace tovi::signing
