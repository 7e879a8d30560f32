/*
 * Checks the Manifest's digest first, then writes the copies that stand for links, then walks the
 * folder and compares it with the signed entries. The order matters: nothing is written for a
 * package whose digest has failed, and the walk must find the copies in place to digest them. Both
 * sides are compared as decoded paths, with digests as Base64 text.
 */
#include "signing/manifest_check.h"

#include <unordered_map>

#include "signing/canonical_text.h"
#include "signing/link_copy.h"
#include "signing/package_files.h"
#include "signing/package_uri.h"
#include "signing/signature_text.h"

namespace tovi::signing {
namespace {

using References = std::vector<std::string_view>;
// From URI to digest, both as they are written.
using SignedList = std::unordered_map<std::string_view, std::string_view>;

// Entities go first, because the decoder knows only %xx: "a&amp;b.js" becomes "a%26b.js" and then
// "a&b.js".
std::wstring PathOf(std::string_view signedUri) { return PercentDecodeUri(EntitiesToPercentEncoding(signedUri)); }

SignedList ParseSignedManifest(const References& references) {
  SignedList list(references.size());
  for (const std::string_view reference : references) {
    const std::string_view uri = ExtractAttributeValue(reference, "URI");
    // The list holds views into the references' text, which must outlive it. Of two entries with
    // the same spelling the first is kept.
    if (!IsNeverListed(uri)) list.emplace(uri, ExtractBetweenTags(reference, "<DigestValue>", "</DigestValue>"));
  }
  return list;
}

// An entry with an Id stands for a link, and the Id holds its target, as in "link1[js/main.js]".
void ReplicateSymlinkedFiles(const References& references, const fs::path& root) {
  for (const std::string_view reference : references) {
    std::string_view target = ExtractAttributeValue(reference, "Id");
    if (target.empty()) continue;
    if (const size_t open = target.find('['); open != target.npos) target.remove_prefix(open + 1);
    // An Id without brackets is taken whole, since rfind then answers npos.
    target = target.substr(0, target.rfind(']'));
    ReplicateSymlinkedFile(root, PathOf(ExtractAttributeValue(reference, "URI")), PathOf(target));
  }
}

// A path has several spellings and two files can share a URI, so equal counts prove nothing: each file uses an entry
// up.
bool MatchOneToOne(const SignedList& signedList, const std::vector<ManifestEntry>& files) {
  std::unordered_map<std::wstring, std::string_view> unmatched(signedList.size());
  // Two spellings of one path, such as "a-b" and "a%2Db", fail here.
  for (const auto& [uri, digest] : signedList)
    if (!unmatched.emplace(PathOf(uri), digest).second) return false;

  for (const ManifestEntry& file : files) {
    // Extracting removes the entry, so a second file with the same URI finds none.
    const auto entry = unmatched.extract(PercentDecodeUri(file.uri));
    if (!entry || entry.mapped() != file.digest) return false;
  }
  // What is left over was signed but is not on disk.
  return unmatched.empty();
}

}  // namespace

Coverage VerifyManifest(std::string_view signatureText, std::string_view signedDigest, const fs::path& root,
                        bool isLegacy) {
  CanonicalElement manifest = BuildManifestDigest(signatureText);
  if (manifest.digest != signedDigest) {
    if (!isLegacy) return Coverage::kMismatch;
    CanonicalElement oneLine = BuildManifestDigest(StripLineBreaks(signatureText));
    // When neither form matches, the first is kept and its files are still compared, for
    // kListedOnly at best. The choice must be made before the split below, whose pieces are views
    // into manifest.text.
    if (oneLine.digest == signedDigest) manifest = std::move(oneLine);
  }

  const References references = SplitAtTag(manifest.text, "</Reference>");
  ReplicateSymlinkedFiles(references, root);

  std::vector<ManifestEntry> files;
  if (CollectPackageFiles(files, root) != WalkResult::kSuccess ||
      !MatchOneToOne(ParseSignedManifest(references), files))
    return Coverage::kMismatch;
  return manifest.digest == signedDigest ? Coverage::kSigned : Coverage::kListedOnly;
}

}  // namespace tovi::signing
