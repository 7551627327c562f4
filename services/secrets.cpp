/*
 * Keeps a private key, a self-signed certificate for it, a signing secret and a number under one
 * home folder. LoadOrMake is the way in: it makes what is missing, writes it to files and then
 * reads secrets.json back, so a first start and later ones take the same path. The key and
 * certificate are handed out as paths, the other two as values. The random values made here are
 * drawn from OpenSSL.
 */
#include "services/secrets.h"

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <memory>

#include "base/digest.h"
#include "base/files.h"
#include "base/json.h"

namespace services {
namespace {

using namespace platform;

constexpr size_t kSignSecretDigits = 32;
constexpr int kCertificateDays = 20 * 365;

template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* made, void (*free)(T*)) {
    // Null is how OpenSSL reports a failure here, so callers get either an owned object or an
    // exception.
    if (!made) throw std::runtime_error("cannot make a certificate");
    return {made, free};
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no source of randomness");
    return bytes;
}

void WritePem(const std::string& path, files::Access access, auto write) {
    // The text is made in memory first, so a failed write never touches the file. The pointer
    // taken below leads into this BIO, which has to outlive the call to Replace.
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free_all);
    if (write(memory.get()) != 1) throw FileError("cannot write " + path);
    char* text = nullptr;
    const size_t length = BIO_get_mem_data(memory.get(), &text);
    files::Replace(path, std::string_view(text, length), access);
}

// An elliptic-curve key takes no noticeable time to make.
void MakeCertificate(const Secrets& secrets) {
    const auto key = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    const auto names = Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"),
                           X509_EXTENSION_free);
    X509* certificate = owned.get();
    X509_NAME* subject = X509_get_subject_name(certificate);
    // The chain stops at the first step that fails. Signing comes last because the signature
    // covers the fields set before it.
    const bool made =
        X509_set_version(certificate, X509_VERSION_3) &&
        ASN1_INTEGER_set_int64(X509_get_serialNumber(certificate), RandomNumber() & INT64_MAX) &&
        X509_time_adj_ex(X509_getm_notBefore(certificate), -365, 0, nullptr) &&
        X509_time_adj_ex(X509_getm_notAfter(certificate), kCertificateDays, 0, nullptr) &&
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, AsBytes("QuellRun local services").data(), -1, -1, 0) &&
        X509_set_issuer_name(certificate, subject) && X509_add_ext(certificate, names.get(), -1) &&
        X509_set_pubkey(certificate, key.get()) && X509_sign(certificate, key.get(), EVP_sha256());
    if (!made) throw std::runtime_error("cannot make a certificate");

    // The certificate goes first and comes last, so that a crash never leaves it beside another key.
    files::Remove(secrets.certificateFile);
    WritePem(secrets.keyFile, files::Access::OwnerOnly,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    WritePem(secrets.certificateFile, files::Access::Everyone,
             [&](BIO* out) { return PEM_write_bio_X509(out, certificate); });
}

}  // namespace

// Each byte gives two digits, so 32 digits take 16 bytes and an odd count comes out one short.
std::string RandomHex(size_t digits) { return ToHex(RandomBytes(digits / 2)); }

int64_t RandomNumber() {
    int64_t number;
    std::memcpy(&number, RandomBytes(sizeof number).data(), sizeof number);
    return number;
}

Secrets Secrets::LoadOrMake(const std::string& home) {
    Secrets secrets{.keyFile = home + "/key.pem", .certificateFile = home + "/certificate.pem"};
    // The certificate holds the public half of the key, so if either file is missing both are made
    // anew.
    if (!files::IsFile(secrets.keyFile) || !files::IsFile(secrets.certificateFile)) MakeCertificate(secrets);

    const std::string path = home + "/secrets.json";
    if (!files::IsFile(path)) {
        const JsonValue made(JsonValue::Object{{"signSecret", RandomHex(kSignSecretDigits)},
                                               {"checkConstant", static_cast<int32_t>(RandomNumber())}});
        files::Replace(path, made.Dump(2), files::Access::OwnerOnly);
    }
    try {
        const JsonValue json = JsonValue::Parse(files::ReadText(path));
        secrets.signSecret = json["signSecret"].AsString();
        secrets.checkConstant = static_cast<int32_t>(json["checkConstant"].AsInt());
    } catch (const JsonError&) {
        // Making new ones here would silently change secrets that are already in use.
        throw FileError(path + " is damaged; delete it to have new secrets made");
    }
    return secrets;
}

}  // namespace services
