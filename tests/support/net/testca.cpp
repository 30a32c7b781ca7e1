/*
 * Creates a P-256 certificate authority and a server certificate signed by it, all in memory
 * through OpenSSL. The constructor makes two keys, a self-signed CA certificate and then the
 * server certificate, and keeps the results as PEM text that the accessors turn into Qt objects.
 * If a key or certificate cannot be made, the PEM fields stay empty and isValid() reports false.
 */
#include "testca.h"

#include <QDebug>
#include <QFile>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {
using PKeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

PKeyPtr makeKey()
{
    return PKeyPtr(EVP_EC_gen("P-256"), &EVP_PKEY_free);
}

QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer. QByteArray copies the bytes, so the caller may
    // free the BIO afterwards.
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Values such as "hash" and "keyid:always" are computed from the certificates in this context,
    // so the subject's public key must be set before.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext() stores a copy at the end of the list, so the extension is freed here whether
    // or not that worked.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A null issuer makes the certificate self-signed, and issuerKey must then be its own key. Returns
// null if an extension or the signature fails.
X509Ptr makeCertificate(EVP_PKEY* key, const QString& commonName, long serial,
                        X509* issuer, EVP_PKEY* issuerKey, bool isCa, const QByteArray& altNames = {})
{
    X509Ptr cert(X509_new(), &X509_free);
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Validity starts a day in the past, so a clock that runs somewhat behind still accepts the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zym tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    // For a self-signed certificate the issuer name is copied from its own subject, so the subject
    // entries have to be complete by now.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        ok = ok && addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        ok = ok && addExtension(cert.get(), signer, NID_subject_alt_name, altNames.constData());
        // Copies the subject key identifier of the issuer, which therefore must carry one; the CA
        // gets it from the "hash" extension above.
        ok = ok && addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field set before.
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0)
        return X509Ptr(nullptr, &X509_free);
    return cert;
}

QByteArray certificatePem(X509* cert)
{
    BioPtr bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), cert);
    return bioBytes(bio.get());
}

QByteArray keyPem(EVP_PKEY* key)
{
    // The traditional "EC PRIVATE KEY" form is the one QSslKey reads for EC keys.
    BioPtr bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey_traditional(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return bioBytes(bio.get());
}
}

TestCa::TestCa(const QString& commonName, const QByteArray& serverNames)
{
    // Shared by all instances: the first gets 1001 for the CA and 1002 for the server, the next
    // 1003 and 1004.
    static long serial = 1000;
    PKeyPtr caKey = makeKey();
    PKeyPtr serverKey = makeKey();
    if (!caKey || !serverKey) {
        qWarning() << "test CA: key generation failed";
        return;
    }
    X509Ptr ca = makeCertificate(caKey.get(), commonName, ++serial, nullptr, caKey.get(), true);
    if (!ca) {
        qWarning() << "test CA: CA certificate failed";
        return;
    }
    X509Ptr server = makeCertificate(serverKey.get(), QStringLiteral("localhost"), ++serial,
                                     ca.get(), caKey.get(), false, serverNames);
    if (!server) {
        qWarning() << "test CA: server certificate failed";
        return;
    }
    m_caPem = certificatePem(ca.get());
    m_serverCertPem = certificatePem(server.get());
    m_serverKeyPem = keyPem(serverKey.get());
}

bool TestCa::writeCaFile(const QString& path) const
{
    QFile file(path);
    // A partial write counts as failure, and an existing file is replaced.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_caPem) == m_caPem.size();
}

const TestCa& TestCa::shared()
{
    // Built on the first call and then kept, so servers and clients that use it agree on one CA.
    static const TestCa ca;
    return ca;
}
