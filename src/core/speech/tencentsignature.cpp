/*
 * Signs text with HMAC-SHA1 and makes the result fit for a URL. encodedSignature passes key and
 * text to hmac_sha1 and encodes the digest, while joinQuery builds the query that the caller puts
 * into the text beforehand. A failure travels up as -1, then as an empty array.
 */
#include "core/speech/tencentsignature.h"

#include <QDebug>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace {

// ERR_get_error takes the oldest entry off the thread's error queue, so a second call for the same
// failure may give another text.
QByteArray lastOpenSslError()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QByteArray(text);
}

struct PkeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct MdCtxFree { void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); } };

} // namespace

int hmac_sha1(const unsigned char* key, unsigned keyLength, const unsigned char* data,
              unsigned dataLength, unsigned char* out)
{
    // The smart pointers free key and context on every early return below.
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(
        EVP_PKEY_new_mac_key(EVP_PKEY_HMAC, nullptr, key, int(keyLength)));
    if (!pkey) {
        qDebug() << "error creating HMAC key" << lastOpenSslError();
        return -1;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx) {
        std::fprintf(stderr, "EVP_MD_CTX_new failed\n");
        return -1;
    }
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, pkey.get()) != 1) {
        std::fprintf(stderr, "EVP_DigestSignInit failed: %s\n", lastOpenSslError().constData());
        return -1;
    }
    if (EVP_DigestSignUpdate(ctx.get(), data, dataLength) != 1) {
        std::fprintf(stderr, "EVP_DigestSignUpdate failed: %s\n", lastOpenSslError().constData());
        return -1;
    }
    // With a null buffer EVP_DigestSignFinal reports just the size, which is checked against the
    // room in out before the digest is written.
    size_t length = 0;
    if (EVP_DigestSignFinal(ctx.get(), nullptr, &length) != 1) {
        std::fprintf(stderr, "EVP_DigestSignFinal (get length) failed: %s\n", lastOpenSslError().constData());
        return -1;
    }
    if (length > EVP_MAX_MD_SIZE) {
        std::fprintf(stderr, "HMAC size exceeds EVP_MAX_MD_SIZE\n");
        return -1;
    }
    if (EVP_DigestSignFinal(ctx.get(), out, &length) != 1) {
        std::fprintf(stderr, "EVP_DigestSignFinal failed: %s\n", lastOpenSslError().constData());
        return -1;
    }
    return int(length);
}

namespace TencentSignature {

// The pairs b=2 and a=1 give "a=1&b=2"; an empty query gives an empty string.
std::string joinQuery(const Query& query)
{
    std::string joined;
    for (const auto& [key, value] : query) {
        if (!joined.empty())
            joined += '&';
        joined += key + '=' + value;
    }
    return joined;
}

QByteArray encodedSignature(const QByteArray& secretKey, const QByteArray& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    // SHA-1 gives 20 bytes, so the Base64 text has 28 characters, the last one "=".
    const int length = hmac_sha1(reinterpret_cast<const unsigned char*>(secretKey.constData()),
                                 unsigned(secretKey.size()),
                                 reinterpret_cast<const unsigned char*>(text.constData()),
                                 unsigned(text.size()), digest);
    if (length < 0)
        return {};
    // Unreserved characters stay; "+", "/" and "=" become %2B, %2F, %3D.
    return QByteArray(reinterpret_cast<const char*>(digest), length).toBase64().toPercentEncoding();
}

} // namespace TencentSignature
