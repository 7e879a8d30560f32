// The signature file is never parsed as XML: its pieces are cut out by plain search. Views point into the given text.
// Nothing here fails; a missing piece reads as some other text, on which the check that uses it fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovi::signing {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// What follows the first `open`, up to the next `close`. A tag that is missing cuts nothing off.
std::string_view ExtractBetweenTags(std::string_view text, std::string_view open, std::string_view close);
// What stands before each `close`, back to the previous one.
std::vector<std::string_view> SplitAtTag(std::string_view text, std::string_view close);
// The value after the first `name="`, which may be the end of a longer name. Empty when there is none.
std::string_view ExtractAttributeValue(std::string_view text, std::string_view name);

std::string StripLineBreaks(std::string_view text);
// Turns each CR LF into LF.
std::string NormalizeLineBreaks(std::string_view text);

// Skips white space. Empty for a text that is not Base64.
std::string Base64Decode(std::string_view text);

inline constexpr char kSignatureValueOpen[] = R"(<SignatureValue Id="PackageSignatureValue">)";
inline constexpr char kSignatureValueClose[] = "</SignatureValue>";

// Base64, with its line breaks.
std::string_view ExtractSignatureValue(std::string_view signatureText);
std::string_view ExtractSignedInfo(std::string_view signatureText);
// Whether this is a legacy signature. Only SignedInfo, which is signed, can say so.
bool IsRsaSha1SignatureMethod(std::string_view signatureText);

}  // namespace tovi::signing
