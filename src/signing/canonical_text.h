// The forms in which SignedInfo and the Manifest are hashed. Fixed text rules make them, not XML canonicalization.
//
// The rules DROP text, so the file can say things that its signer never saw. Whatever must be the signer's word is read
// from CanonicalElement::text, never from the file's text.
#pragma once

#include <string>
#include <string_view>

namespace tovi::signing {

struct CanonicalElement {
  std::string text;
  std::string digest;  // raw bytes
};

// With the XML-DSig namespace declared, as an element that stands by itself has it. `attributes` begin with a blank.
std::string OpeningTag(std::string_view name, std::string_view attributes = {});
// Drops everything from a blank that follows a ">" up to the next "<".
std::string RemoveSpaceAfterTags(std::string_view text);
// Turns <a b/> into <a b></a>. A "/>" that closes no tag stays as it is.
std::string ExpandEmptyElementTags(std::string_view text);

// The whole element and its SHA-1 digest.
CanonicalElement BuildSignedInfoDigest(std::string_view signatureText, bool isLegacy);
// The element's content, and the SHA-256 digest of the whole element.
CanonicalElement BuildManifestDigest(std::string_view signatureText);

}  // namespace tovi::signing
