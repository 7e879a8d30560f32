// What make-packages has made.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <wincrypt.h>

#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace test {

// Copies the folder or archive into `folder`, since verifying may write to it.
inline std::string CopyPackage(const TempFolder& folder, const std::string& name) {
  return folder.Copy(VANTRELL_BINARY_DIR "/fixtures/packages/" + name, name);
}

// Until the result goes, others can open the file only for what `sharing` allows.
inline std::shared_ptr<void> HoldOpen(const std::wstring& path, DWORD sharing) {
  return {CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr), CloseHandle};
}

// Adds a certificate to one of the current user's stores, which a PrivateRegistry should be holding.
inline void Trust(const std::string& name, const char* storeName = "ROOT") {
  const TempFolder folder;
  const std::string file = "certificates/" + name + ".der";
  CopyPackage(folder, file);
  const std::string der = folder.Read(file);

  // Not through the system store, where Windows would ask the user about a new root.
  const HCERTSTORE store =
      CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0,
                    CERT_SYSTEM_STORE_CURRENT_USER | CERT_SYSTEM_STORE_UNPROTECTED_FLAG, storeName);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                               der.size(), CERT_STORE_ADD_ALWAYS, nullptr));
  CertCloseStore(store, 0);
}

}  // namespace test
