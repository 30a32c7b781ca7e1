#pragma once
// Signing of the real-time recognition URL: HMAC-SHA1 through OpenSSL's
// digest-sign interface over host, path and the sorted query.
#include <QByteArray>
#include <QString>

#include <map>
#include <string>

// Writes the 20-byte digest to out (room for EVP_MAX_MD_SIZE bytes) and
// returns its length, or -1 with the failing step on standard error.
int hmac_sha1(const unsigned char* key, unsigned keyLength, const unsigned char* data,
              unsigned dataLength, unsigned char* out);

namespace TencentSignature {

using Query = std::map<std::string, std::string>; // byte order of the keys

// key=value pairs in key order joined with "&", nothing percent-encoded.
std::string joinQuery(const Query& query);

// Base64 of HMAC-SHA1(secretKey, text), percent-encoded outside the
// unreserved set; empty when signing fails.
QByteArray encodedSignature(const QByteArray& secretKey, const QByteArray& text);

} // namespace TencentSignature
