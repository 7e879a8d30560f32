/*
 * Runs package verification over prepared packages and crafted archives, and compares the verdict,
 * and where it matters the trust, time and name details, with what is expected. Most tests copy a
 * package into m_packages and pass its path to Verify, which fills m_info and checks that the
 * private profile's temporary folder is empty again. Expectations about m_info must therefore
 * follow the call they belong to. A table covers fixtures by name, each as a folder and as an
 * archive, and later tests set up their own archives, stores, paths and environment.
 */
#include "signing/package_signature.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <filesystem>
#include <map>

#include "signing/package_files.h"
#include "signing/packages.h"
#include "signing/unzip.h"
#include "support/private_profile.h"

namespace test {
namespace {

using namespace tovi::signing;
using testing::IsEmpty;

class PackageSignature : public testing::Test {
 protected:
  // Returns the verdict as a number, to compare with the tables. The check on the temporary folder
  // is not fatal: a leftover is reported with the path, and the verdict still reaches the caller.
  int Verify(const std::string& path) {
    const auto result = VerifyPackageSignature(path, &m_info);
    EXPECT_THAT(ContentOf(m_user.folder, PrivateProfile::kTemp), IsEmpty()) << path;
    return static_cast<int>(result);
  }

  int VerifyCopyOf(const std::string& name) { return Verify(CopyPackage(m_packages, name)); }

  // From each entry's relative path to its bytes.
  static std::map<std::string, std::string> ContentOf(const TempFolder& folder, const std::string& relative) {
    // A folder counts by its name, with empty content, so comparing two maps shows added, removed
    // and changed files and empty folders too. A starting folder that does not exist throws.
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.WidePath(relative))) {
      const std::string name = entry.path().lexically_relative(folder.WidePath()).generic_string();
      content[name] = entry.is_directory() ? "" : folder.Read(name);
    }
    return content;
  }

  // The copies must lie outside m_user's temporary folder, or Verify would not find that folder
  // empty.
  TempFolder m_packages;
  PrivateProfile m_user;
  PackageSignatureInfo m_info;
};

// Statuses left out of a row are zero and are compared all the same: {"changed-file", 50} demands
// zero for both.
struct Package {
  const char* name;
  int result;
  int chainStatus = 0;
  int timestampStatus = 0;

  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const Package& package, std::ostream* out) { *out << package.name; }
};

// A row needs two fixtures, the folder and the same name with .wpk. The numbers are compared with
// enumerators cast to int, so renumbering an enumerator shows up here.
constexpr Package kPackages[] = {
    {"self-signed", 0},
    {"author", 0, 1},
    {"maker", 0, 1},
    {"crlf", 0, 1},
    {"cut-at-zero", 0, 1},
    {"litter", 0, 1},
    {"odd-names", 0, 1},
    {"other-spellings", 0, 1},
    {"links", 0, 1},
    {"compact", 0, 1},

    {"legacy", 0, 1},
    {"legacy-one-line", 0, 1},
    {"legacy-relisted", 0, 0},
    {"legacy-changed-file", 50},

    {"old", 24, 1},
    {"future", 24, 1},
    {"stamped", 0, 1, 1},
    {"stamped-too-late", 24, 1, 2},
    {"stamped-too-early", 24, 1, 2},
    {"unreadable-start", 24},
    {"stamped-unreadable-start", 24, 0, 2},
    {"day-past-month-end", 24},
    {"lapsed-stamped", 0, 1, 1},
    {"lapsed-token", 0, 1, 1},
    {"lapsed-bare-token", 24, 1, 2},  // its time is read in a legacy signature only
    {"lapsed-stamp-at-20250132120000Z", 24, 1, 2},
    {"lapsed-stamp-at-202501011200000", 24, 1, 2},
    {"lapsed-malformed-stamp", 24, 1, 3},
    {"lapsed-false-stamp", 24, 1, 4},
    {"lapsed-hung-stamp", 24, 1, 4},
    {"lapsed-chainless-stamp", 24, 1, 4},
    {"lapsed-other-imprint", 24, 1, 4},
    {"lapsed-backdated-stamp", 24, 1, 4},

    // Any signer verifies, but none of these is trusted.
    {"false-maker", 0},
    {"by-false-root", 0},
    {"by-false-ca", 0},
    {"by-member", 0},
    {"root-hung-below", 0},
    {"genuine-chain-beside", 0},
    {"no-root", 0},
    {"broken-issuer", 0},

    {"changed-file", 50},
    {"added-file", 50},
    {"removed-file", 50},
    {"renamed-file", 50},
    {"namesake", 50},
    {"listed-twice", 50},
    {"one-line", 0, 1},
    {"hidden-entry", 50},
    {"smuggled-link", 0, 1},

    {"unsigned", 30},
    {"declared", 32},
    {"signature-is-folder", 32},
    {"empty-signatures", 33},
};

class EachPackage : public PackageSignature, public testing::WithParamInterface<Package> {};
INSTANTIATE_TEST_SUITE_P(, EachPackage, testing::ValuesIn(kPackages));

TEST_P(EachPackage, GetsItsVerdictAsAFolderAndAsAnArchive) {
  // The chain statuses in the table depend on this certificate, so it must be in the store before
  // the first verification.
  Trust("root");
  for (const char* form : {"", ".wpk"}) {
    const std::string name = GetParam().name + std::string(form);
    EXPECT_EQ(VerifyCopyOf(name), GetParam().result) << name;
    EXPECT_EQ(static_cast<int>(m_info.chainStatus), GetParam().chainStatus) << name;
    EXPECT_EQ(static_cast<int>(m_info.timestampStatus), GetParam().timestampStatus) << name;
  }
}

// These fail before their files are looked at, and have links that wait to be replicated.
constexpr const char* kForgeries[] = {"relisted",
                                      "pasted-legacy-method",
                                      "legacy-method-in-signed-info",
                                      "redigested",
                                      "other-key",
                                      "curve-key",
                                      "broken-signer",
                                      "no-certificate",
                                      "broken-value",
                                      "signer-outside"};

TEST_F(PackageSignature, AForgedSignatureIsRefusedBeforeAnythingIsWritten) {
  for (const std::string name : kForgeries) {
    const std::string path = CopyPackage(m_packages, name);
    const auto before = ContentOf(m_packages, name);
    EXPECT_EQ(Verify(path), 50) << name;
    // Compared inside EXPECT_TRUE, so that a failure prints the name and not the bytes of the
    // whole package.
    EXPECT_TRUE(ContentOf(m_packages, name) == before) << name;
    EXPECT_EQ(VerifyCopyOf(name + ".wpk"), 50) << name;
  }
}

TEST_F(PackageSignature, LinksBecomeCopiesOnceAndAFailedCopyIsAnError) {
  const std::string path = CopyPackage(m_packages, "links");
  const std::wstring link = m_packages.WidePath("links/r&d.html");
  // Sharing for reading only lets the verification read the link but not replace it, so making the
  // copy fails with 42.
  auto held = HoldOpen(link, FILE_SHARE_READ);
  EXPECT_EQ(Verify(path), 42);

  held.reset();
  EXPECT_EQ(Verify(path), 0);
  EXPECT_EQ(m_packages.Read("links/lib/main.js"), "main()\n");
  EXPECT_EQ(m_packages.Read("links/r&d.html"), "<html></html>\n");

  // By now the link has become a copy. Nothing needs writing, so the same lock no longer matters.
  held = HoldOpen(link, FILE_SHARE_READ);
  EXPECT_EQ(Verify(path), 0);
}

// Its folders are linked so that the last can be reached in 2^7 ways, and its signature lists every one. Verifying
// writes nothing to it here, so it is not copied, which would take each way.
TEST_F(PackageSignature, AFolderIsWalkedOnceAndASecondWayIntoItIsRefused) {
  const std::string package = VANTRELL_BINARY_DIR "/fixtures/packages/linked-folders";
  std::vector<ManifestEntry> entries;
  // The vector keeps what was collected before the refusal, so its size tells how far the walk
  // got.
  EXPECT_EQ(CollectPackageFiles(entries, *Links().RealPath(package)), WalkResult::kBadLink);
  // It holds 13 files: five besides a page on each of its eight levels.
  EXPECT_LT(entries.size(), 13u);
  EXPECT_EQ(Verify(package), 50);
}

TEST_F(PackageSignature, AnArchiveThatIsDamagedOrReachesOutIsRefused) {
  for (const std::string name :
       {"climbs", "climbs-by-backslash", "absolute", "drive", "stream", "repeats", "truncated", "bad-checksum"})
    EXPECT_EQ(VerifyCopyOf(name + ".wpk"), 20) << name;
  // The refusal alone would not show that nothing was unpacked first. This looks at the real
  // drive, so a file left there by anything else fails it as well.
  EXPECT_FALSE(std::filesystem::exists("C:/escaped.txt"));
  EXPECT_EQ(Verify(m_packages.Write("empty.wpk", "")), 20);
}

// A ZIP archive that says what no archiver would write. Its entries are stored, and each claims a size of its own.
class CraftedZip {
 public:
  // The size is the unpacked size that the headers claim, and need not fit the body. The packed
  // size and the checksum are taken from the body itself.
  struct Entry {
    std::string name;
    std::string body;
    uint32_t size;
  };

  // A local header and its body.
  static std::string Local(const Entry& entry) { return Header(0x04034b50, entry, false) + entry.name + entry.body; }

  // The part before the central directory. The caller fills it with local headers and bodies, and
  // Central's offsets count from its start.
  std::string& Bytes() { return m_bytes; }
  void Central(const Entry& entry, uint32_t offset) {
    // The ten zero bytes are the comment length, the disk number and the attributes. The fixed
    // part is then 32 + 10 + 4 = 46 bytes, and the name follows.
    m_directory += Header(0x02014b50, entry, true) + std::string(10, '\0') + Le(offset) + entry.name;
    ++m_count;
  }
  std::string Archive() const {
    // The end record says that the directory starts right behind m_bytes, so its offset is
    // m_bytes.size(). The first Le(0) covers two 16-bit disk numbers.
    return m_bytes + m_directory + Le(0x06054b50) + Le(0) + Le16(m_count) + Le16(m_count) + Le(m_directory.size()) +
           Le(m_bytes.size()) + Le16(0);
  }

 private:
  // Copies the value's own memory, which has the byte order ZIP wants because Windows runs
  // little-endian.
  static std::string Le(uint32_t value) { return {reinterpret_cast<const char*>(&value), 4}; }
  static std::string Le16(uint16_t value) { return {reinterpret_cast<const char*>(&value), 2}; }
  // The fields both kinds of header share: 30 bytes in a local one, while a central one has two
  // more after the signature for the version that made it. In 0x00210000 the low half is midnight
  // and the high half, 0x0021, is 1980-01-01: year 0, month 1, day 1.
  static std::string Header(uint32_t signature, const Entry& entry, bool isCentral) {
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.body.data()), entry.body.size());
    return Le(signature) + (isCentral ? Le16(20) : "") + Le16(20) + Le16(0) + Le16(0) + Le(0x00210000) + Le(crc) +
           Le(entry.body.size()) + Le(entry.size) + Le16(entry.name.size()) + Le16(0);
  }

  std::string m_bytes, m_directory;
  uint16_t m_count = 0;
};

TEST_F(PackageSignature, AnArchiveWhoseEntriesShareBytesOrPassTheLimitsIsRefused) {
  std::map<std::string, CraftedZip> archives;
  // Two thousand names for the one body, as the central directory says, but not its local header.
  const std::string body(1024, 'x');
  archives["shared"].Bytes() = CraftedZip::Local({"a", body, 1024});
  // Each entry points at offset 0, so one body of 1024 bytes claims to unpack to 2000 * 1024 =
  // 2048000.
  for (int index = 0; index < 2000; ++index) archives["shared"].Central({"a" + std::to_string(index), body, 1024}, 0);
  // The body of "a" is the whole of "b", header and all.
  const CraftedZip::Entry inner{"b", "inner", 5}, outer{"a", CraftedZip::Local(inner), 36};
  archives["overlapping"].Bytes() = CraftedZip::Local(outer);
  archives["overlapping"].Central(outer, 0);
  // The outer header and name take 30 + 1 = 31 bytes, so the outer body starts at 31. That body is
  // the inner header, name and body, 30 + 1 + 5 = 36 bytes, the size given above.
  archives["overlapping"].Central(inner, 31);
  // The first promises 1073741825 bytes from a body of one, and the second holds 1024 bytes but
  // admits to one. Local and central headers agree here, so comparing them would reveal neither.
  const CraftedZip::Entry claim{"big", "x", (uint32_t{1} << 30) + 1}, longer{"long", body, 1};
  for (const auto& [name, entry] : {std::pair{"claims-a-gibibyte", claim}, {"longer-than-it-says", longer}}) {
    archives[name].Bytes() = CraftedZip::Local(entry);
    archives[name].Central(entry, 0);
  }
  for (auto& [name, archive] : archives) EXPECT_EQ(Verify(m_packages.Write(name, archive.Archive())), 20) << name;

  CopyPackage(m_packages, "maker.wpk");
  const std::wstring maker = m_packages.WidePath("maker.wpk");
  // A field left out keeps its default, so each round tightens one limit. The same archive then
  // unpacks under the default limits, which shows that the limit caused the refusal.
  for (const UnpackLimits limits : {UnpackLimits{.entries = 1}, UnpackLimits{.bytes = 1000}}) {
    const TempFolder extraction;
    EXPECT_FALSE(UnzipPackage(maker, extraction.WidePath(), limits)) << limits.bytes;
    EXPECT_TRUE(UnzipPackage(maker, extraction.WidePath("whole"))) << limits.bytes;
  }
}

TEST_F(PackageSignature, NamesComeFromTheSubjectsEntriesAndDatesAreUtcToTheHour) {
  ASSERT_EQ(VerifyCopyOf("author"), 0);
  // Searching this text for "/CN=" would yield "Anna", but the common name expected below is
  // longer, so it has to come from the subject's entry.
  EXPECT_THAT(m_info.subject, testing::StartsWith("/O=Example/CN=Anna/OU="));
  EXPECT_EQ(m_info.commonName, "Anna M\xC3\xBCller");
  EXPECT_EQ(m_info.organizationalUnit, "a//b Unit");
  EXPECT_EQ(m_info.notAfter, 253402297200);  // 9999-12-31 23:00

  ASSERT_EQ(VerifyCopyOf("posing"), 0);
  EXPECT_EQ(m_info.commonName, "");

  ASSERT_EQ(VerifyCopyOf("old"), 24);
  EXPECT_EQ(m_info.notBefore, -631152000);  // 1950-01-01 00:00
  EXPECT_EQ(m_info.notAfter, 981172800);    // 2001-02-03 04:00

  ASSERT_EQ(VerifyCopyOf("day-past-month-end"), 24);
  // A date that cannot be read is absent, not zero, which would mean 1970.
  EXPECT_EQ(m_info.notAfter, std::nullopt);
}

TEST(PackageTrust, AnyOfTheThreeStoresVouchesForTheSignerOrACertificateAboveIt) {
  // The three stores are CA, MY and ROOT; a root in TrustedPeople vouches for nothing. A trusted
  // signer does not settle its timestamp: "stamped" gets kValid with "ca" trusted, but
  // kVerificationFailed with "maker" trusted.
  const struct {
    const char *trusted, *store, *package;
    ChainStatus chainStatus;
    TimestampStatus timestampStatus = TimestampStatus::kNone;
  } kCases[] = {
      {"ca", "CA", "stamped", ChainStatus::kTrusted, TimestampStatus::kValid},
      {"maker", "MY", "stamped", ChainStatus::kTrusted, TimestampStatus::kVerificationFailed},
      {"self-signed", "ROOT", "self-signed", ChainStatus::kTrusted},
      {"root", "TrustedPeople", "maker", ChainStatus::kUntrusted},
      {"false-root", "ROOT", "maker", ChainStatus::kUntrusted},       // the same subject
      {"self-signed", "MY", "false-maker", ChainStatus::kUntrusted},  // the same key
      {"member", "MY", "by-member", ChainStatus::kUntrusted},
      {"member", "MY", "by-member-as-ca", ChainStatus::kUntrusted},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(std::string(row.package) + " with " + row.trusted + " in " + row.store);
    // Each row has its own profile, so that a certificate trusted in one row cannot vouch in the
    // next.
    const PrivateProfile user;
    Trust(row.trusted, row.store);
    PackageSignatureInfo info;
    EXPECT_EQ(VerifyPackageSignature(CopyPackage(user.folder, row.package), &info), PackageSignatureResult::kVerified);
    EXPECT_EQ(info.chainStatus, row.chainStatus);
    EXPECT_EQ(info.timestampStatus, row.timestampStatus);
  }
}

TEST_F(PackageSignature, UnreadableStoresDoNotFailAPackage) {
  HKEY deleted;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, L"Deleted", &deleted), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Deleted"), ERROR_SUCCESS);
  // The handle to a deleted key stays open, but nothing can be opened beneath it, so the user's
  // stores become unreadable. The key must be created and deleted before this, while
  // HKEY_CURRENT_USER still works.
  RegOverridePredefKey(HKEY_CURRENT_USER, deleted);
  // The system keeps its own reference to the key, so the override outlasts this handle.
  RegCloseKey(deleted);

  EXPECT_EQ(VerifyCopyOf("maker"), 0);
  EXPECT_EQ(m_info.chainStatus, ChainStatus::kStoresUnreadable);
}

// The bytes E6 97 A5 are one character in UTF-8, while C3 alone is a sequence cut short.
TEST_F(PackageSignature, APathMayBeSpelledInAnyWayButMustNameSomething) {
  m_packages.Copy(CopyPackage(m_packages, "maker"), "\xE6\x97\xA5/maker");
  // Verifying an archive must not need write access to it.
  SetFileAttributesA(CopyPackage(m_packages, "maker.wpk").c_str(), FILE_ATTRIBUTE_READONLY);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(m_packages.WidePath("maker"));

  for (const char* path : {".", "../\xE6\x97\xA5/MAKER/", "js\\..\\", "../maker.wpk"})
    EXPECT_EQ(Verify(path), 0) << path;
  EXPECT_EQ(VerifyPackageSignature(".", nullptr), PackageSignatureResult::kVerified);
  // The last two must not come to mean the current folder, which is signed.
  for (const char* path : {"missing", "", "\xC3"}) EXPECT_EQ(Verify(path), 3) << path;
  // This has to happen before the fixture goes, since Windows does not remove a folder that is a
  // process's current one.
  std::filesystem::current_path(previous);
}

TEST_F(PackageSignature, WithoutATemporaryFolderItWorksInTheHomeFolderOrGivesUp) {
  const std::string archive = CopyPackage(m_packages, "maker.wpk");
  m_packages.MakeFolder("home");
  // C:\nowhere must not exist, or the fall-back to the home folder would not be tested.
  const ScopedVariable temp(L"TMP", L"C:\\nowhere"), drive(L"HOMEDRIVE", {}), path(L"HOMEPATH", L"\\");
  {
    // Its two folders are named within one second.
    const ScopedVariable home(L"USERPROFILE", m_packages.WidePath("home"));
    EXPECT_EQ(Verify(archive), 0);
    // Verify looks only into the private profile's temporary folder, so the clean-up of the home
    // folder is checked here.
    EXPECT_THAT(ContentOf(m_packages, "home"), IsEmpty());
  }
  const ScopedVariable home(L"USERPROFILE", L"C:\\nowhere");
  EXPECT_EQ(Verify(archive), 13);
}

}  // namespace
}  // namespace test
