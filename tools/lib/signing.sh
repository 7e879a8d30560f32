# The steps of signing a folder, for tools/sign-extension and for the packages that the tests are given. The
# cryptography and the XML canonicalization are xmlsec1's and openssl's; none of the library's code takes part.

dsig=http://www.w3.org/2000/09/xmldsig#
sha256_method='<DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"></DigestMethod>'

# list_files FOLDER: the Manifest's entries, a line each. Links to files are followed; a link to a folder cannot be
# signed, since the library lists each folder under its own name alone.
list_files() (
  cd "$1" || exit
  linked=$(find . -type l -xtype d -printf ' %P')
  [[ -z $linked ]] || die "links to folders cannot be signed:$linked"
  find -L . ! -type d -printf '%P\0' | LC_ALL=C sort -z | perl -0 -MDigest::SHA -MEncode -nE '
    BEGIN { $method = shift }
    chomp;
    next if $_ eq "META-INF/signatures.xml";

    # A URI has only the low byte of each UTF-16 unit.
    $uri = Encode::encode("UTF-16LE", Encode::decode("UTF-8", $_, Encode::FB_CROAK | Encode::LEAVE_SRC));
    $uri =~ s/(.)./$1/gs;
    $uri =~ s{([^A-Za-z0-9_.~/-])}{sprintf "%%%02x", ord $1}ge;
    next if $uri =~ /\.DS_Store|Thumbs\.db|desktop\.ini|^__MACOSX/;
    die "a signature cannot tell $named{$uri} from $_: rename one\n" if exists $named{$uri};
    $named{$uri} = $_;

    open $file, "<:raw", $_ or die "cannot read $_: $!\n";
    $digest = Digest::SHA->new(256)->addfile($file)->b64digest;
    say qq{<Reference URI="$uri">$method<DigestValue>$digest=</DigestValue></Reference>};
  ' "$sha256_method"
)

# sign_entries KEY < ENTRIES: the signature file, still without certificates. The library reads it by plain search, so
# the elements must be spelled just so, and nothing may stand before the first.
sign_entries() {
  xmlsec1 --sign --ignore-manifests --privkey-pem "$1" - <<XML | sed 1d
<signatures>
<Signature xmlns="$dsig" Id="PackageSignature">
<SignedInfo>
<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
<SignatureMethod Algorithm="${dsig}rsa-sha1"/>
<Reference Type="${dsig}Manifest" URI="#PackageContents">$sha256_method<DigestValue/></Reference>
</SignedInfo>
<SignatureValue Id="PackageSignatureValue"/>
<Object>
<Manifest Id="PackageContents">
$(cat)
</Manifest>
</Object>
</Signature>
</signatures>
XML
}

# add_certificates PEM... < SIGNATURE: the signer's comes first.
add_certificates() {
  local key_info
  key_info=$(perl -0777 -nE '
    say "<X509Certificate>", tr/\r//dr, "</X509Certificate>" for /-BEGIN CERTIFICATE-+(.*?)-+END CERTIFICATE-/gs' "$@")
  sed '/<\/SignatureValue>/r'<(printf '<KeyInfo><X509Data>\n%s\n</X509Data></KeyInfo>\n' "$key_info")
}

# element NAME < SIGNATURE: the element as it is when it stands by itself, with its namespace declared.
element() { perl -0777 -ne "print qq{<$1 xmlns=\"$dsig\"\$1} if m{<$1( .*</$1>)}s"; }

# time_stamp_query < DATA: an RFC 3161 request.
time_stamp_query() { openssl ts -query -sha1 -cert -data /dev/stdin 2>/dev/null; }

# add_time_stamp REPLY < SIGNATURE
add_time_stamp() {
  sed '/^<\/Signature>$/,$d'
  cat <<XML
<Object><xades:QualifyingProperties xmlns:xades="http://uri.etsi.org/01903/v1.3.2#" Target="#PackageSignature">
<xades:UnsignedProperties><xades:UnsignedSignatureProperties><xades:SignatureTimeStamp>
<xades:EncapsulatedTimeStamp>$(openssl base64 -in "$1")</xades:EncapsulatedTimeStamp>
</xades:SignatureTimeStamp></xades:UnsignedSignatureProperties></xades:UnsignedProperties>
</xades:QualifyingProperties></Object>
</Signature>
</signatures>
XML
}

# pack FOLDER ARCHIVE: a new ZIP archive of what the folder holds.
pack() {
  local archive
  archive=$(realpath -m "$2")
  rm -f "$archive"
  (cd "$1" && LC_ALL=C.UTF-8 zip -q -r -X "$archive" .)
}
