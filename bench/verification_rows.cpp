#include <windows.h>
// After OpenSSL's headers, whose type names these would replace.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <psapi.h>
#include <wincrypt.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench.h"
#include "support/message_loop.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The fixtures are the host's extension folder, and each bundle's id is its folder's name. A load goes as far as the
// panel's window, which this host refuses to lend: what it times is the check that comes first.
class VerifyingHost {
 public:
  VerifyingHost() {
    host.data.hostOption13 = false;
    host.data.hostExtensionDirectory = m_folder.c_str();
    host.GetPanel.Answer(1);
    Require(host.Setup() == 0, "set-up failed");
  }

  void Verify(const char* bundle) {
    const int code = VantrellLoadExtension(bundle);
    Require(code != VantrellErrorCode_invalidSignature, std::string(bundle) + "'s signature was refused");
    Require(code != VantrellErrorCode_extensionNotFound && code != VantrellErrorCode_success,
            std::string(bundle) + " answered " + std::to_string(code));
    test::PumpPending();
  }

 private:
  std::string m_folder = FixturePath("");
  BenchHost host;
};

// Reads and digests every file of the bundle, as any check of its files must.
void DigestFiles(const char* bundle) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::vector<char> block(1 << 16);
  for (const auto& entry : fs::recursive_directory_iterator(FixturePath(bundle))) {
    if (!entry.is_regular_file()) continue;
    const HANDLE file = CreateFileW(entry.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    Require(file != INVALID_HANDLE_VALUE, "cannot read " + entry.path().string());
    const std::unique_ptr<void, decltype(&CloseHandle)> owner(file, CloseHandle);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    for (DWORD count; ReadFile(file, block.data(), block.size(), &count, nullptr) && count;)
      EVP_DigestUpdate(context.get(), block.data(), count);
    unsigned char digest[EVP_MAX_MD_SIZE];
    EVP_DigestFinal_ex(context.get(), digest, nullptr);
  }
}

// Decodes every certificate of the stores that a chain is looked up in.
int DecodeStores() {
  int decoded = 0;
  for (const char* name : {"ROOT", "CA", "MY"}) {
    const HCERTSTORE store = CertOpenSystemStoreA(0, name);
    Require(store, std::string("cannot open the store ") + name);
    for (PCCERT_CONTEXT stored = nullptr; (stored = CertEnumCertificatesInStore(store, stored));) {
      const unsigned char* der = stored->pbCertEncoded;
      if (X509* certificate = d2i_X509(nullptr, &der, stored->cbCertEncoded)) {
        X509_free(certificate);
        ++decoded;
      }
    }
    CertCloseStore(store, 0);
  }
  return decoded;
}

Result TimeManyFiles() {
  VerifyingHost host;
  return Compare(
      3, [&] { host.Verify("many-files"); }, [] { DigestFiles("many-files"); });
}

Result TimeFiveFiles() {
  VerifyingHost host;
  int decoded = 0;
  Result result = Compare(
      9, [&] { host.Verify("five-files"); }, [&] { decoded = DecodeStores(); });
  result.note = std::to_string(decoded) + " certificates in the stores";
  return result;
}

Result TimeSmallFiles() {
  VerifyingHost host;
  return Compare(
      3, [&] { host.Verify("small-10000"); }, [&] { host.Verify("small-1000"); });
}

SIZE_T WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

// The most that the working set grows by while `work` runs, in MB, sampled by a thread of its own.
double PeakGrowth(const std::function<void()>& work) {
  const SIZE_T before = WorkingSet();
  std::atomic<SIZE_T> peak = before;
  std::atomic<bool> done = false;
  std::thread sampler([&] {
    while (!done) {
      peak = std::max(peak.load(), WorkingSet());
      Sleep(1);
    }
  });
  work();
  done = true;
  sampler.join();
  return (std::max(peak.load(), WorkingSet()) - before) / 1e6;
}

// The library's side is the growth while it verifies; the floor's is that of a 16 MB block, which shows that the
// sampling sees the heap at all.
Result MeasureBigFile() {
  VerifyingHost host;
  host.Verify("big-file");
  std::vector<double> growth;
  for (int i = 0; i < 3; ++i) growth.push_back(PeakGrowth([&] { host.Verify("big-file"); }));
  const double block = PeakGrowth([] {
    std::vector<char> bytes(16'000'000, 1);
    Sleep(20);
  });
  return Figures(growth, "a 16 MB block shows as " + std::to_string(static_cast<int>(block + 0.5)) + " MB");
}

}  // namespace

std::vector<Row> VerificationRows() {
  return {
      {"verifying 1,000 files, 100 MB", "read them and SHA-256", 1.3, TimeManyFiles},
      {"verifying a 5-file bundle", "decode the system's stores once", 0.25, TimeFiveFiles},
      {"verifying 10,000 small files", "the same for 1,000", 12, TimeSmallFiles},
      {"verifying a 200 MB file: MB of extra heap", "", 8, MeasureBigFile, "MB"},
  };
}

}  // namespace bench
