/*
 * Builds the text of SignedInfo and the Manifest by plain string rules and hashes it, so a change
 * to a rule or to the order of the rules can change the digest.
 */
#include "signing/canonical_text.h"

#include "signing/digest.h"
#include "signing/signature_text.h"

namespace tovi::signing {
namespace {

std::string NormalizeTags(std::string_view text) { return ExpandEmptyElementTags(RemoveSpaceAfterTags(text)); }

}  // namespace

std::string OpeningTag(std::string_view name, std::string_view attributes) {
  return std::string("<").append(name).append(R"( xmlns="http://www.w3.org/2000/09/xmldsig#")").append(attributes) +
         '>';
}

std::string RemoveSpaceAfterTags(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  // "<a> x <b>" becomes "<a><b>", so the x is lost with the blanks, whereas "<a>x <b>" stays as it
  // is. Without a later "<" the rest is kept whole.
  for (size_t tagEnd; (tagEnd = text.find("> ")) != text.npos;) {
    const size_t nextTag = text.find('<', tagEnd);
    if (nextTag == text.npos) break;
    result += text.substr(0, tagEnd + 1);
    text.remove_prefix(nextTag);
  }
  result += text;
  return result;
}

std::string ExpandEmptyElementTags(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t end; (end = text.find("/>")) != text.npos; text.remove_prefix(end + 2)) {
    const std::string_view head = text.substr(0, end);
    result += head;
    // `head` starts after the previous "/>", so a "<" before that is not found.
    if (const size_t start = head.rfind('<'); start == head.npos) {
      result += "/>";
    } else {
      // For "<a b/>" the tag is "a b" and its name "a".
      const std::string_view tag = head.substr(start + 1);
      result.append("></").append(tag.substr(0, tag.find_first_of(" >"))).append(">");
    }
  }
  result += text;
  return result;
}

CanonicalElement BuildSignedInfoDigest(std::string_view signatureText, bool isLegacy) {
  const std::string element = OpeningTag("SignedInfo").append(ExtractSignedInfo(signatureText)).append("</SignedInfo>");
  // The tag rules look for a blank right after ">", so it matters that the legacy form treats line
  // breaks before them and the other form after.
  const std::string text =
      isLegacy ? NormalizeTags(StripLineBreaks(element)) : NormalizeLineBreaks(NormalizeTags(element));
  return {text, Sha1(text)};
}

CanonicalElement BuildManifestDigest(std::string_view signatureText) {
  std::string content = NormalizeLineBreaks(
      NormalizeTags(ExtractBetweenTags(signatureText, R"(<Manifest Id="PackageContents">)", "</Manifest>")));
  // Has to come before `content` is moved into the result.
  std::string digest = Sha256(OpeningTag("Manifest", R"( Id="PackageContents")").append(content).append("</Manifest>"));
  return {std::move(content), std::move(digest)};
}

}  // namespace tovi::signing
