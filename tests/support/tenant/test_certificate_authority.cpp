#include "support/tenant/test_certificate_authority.h"

#include <sys/stat.h>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tarnwick::testkit {
namespace {

// Turns a failed step into std::runtime_error; for example, what "CA file" gives "test CA: CA file
// failed".
void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test CA: ") + what + " failed");
    }
}

EVP_PKEY* new_key() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "key generation");
    return key;
}

// Builds the extension from OpenSSL config text, with `issuer` in the context for the key
// identifier extensions to read, and appends it after any already present. X509_add_ext keeps its
// own copy, so the local one is freed here.
void add_extension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* new_certificate(long serial, const char* common_name, EVP_PKEY* subject_key) {
    X509* certificate = X509_new();
    check(certificate != nullptr, "certificate allocation");
    // Version value 2 means X.509 v3, which extensions need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour ago until a day ahead, so small clock differences do not make it not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
    X509_set_pubkey(certificate, subject_key);
    return certificate;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    ca_key_.reset(new_key());
    ca_certificate_.reset(new_certificate(1, "Tarnwick Test CA", ca_key_.get()));
    X509* ca = ca_certificate_.get();
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    add_extension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server's authority key identifier (keyid:always) is taken from this extension, so it
    // must be added before the server certificate is built.
    add_extension(ca, ca, NID_subject_key_identifier, "hash");
    check(X509_sign(ca, ca_key_.get(), EVP_sha256()) > 0, "CA signature");

    server_key_.reset(new_key());
    server_certificate_.reset(new_certificate(2, "127.0.0.1", server_key_.get()));
    X509* server = server_certificate_.get();
    X509_set_issuer_name(server, X509_get_subject_name(ca));
    add_extension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(server, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    add_extension(server, ca, NID_ext_key_usage, "serverAuth");
    // Clients match the host against these subject alternative names, not against the common name.
    add_extension(server, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    add_extension(server, ca, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(server, ca_key_.get(), EVP_sha256()) > 0, "server signature");

    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-ca-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    folder_ = pattern;
    ca_bundle_path_ = folder_ + "/ca.pem";
    FILE* file = std::fopen(ca_bundle_path_.c_str(), "w");
    check(file != nullptr, "CA file");
    bool written = PEM_write_X509(file, ca) == 1;
    // The file is closed before the write result is checked, so a failed write does not leave it
    // open.
    std::fclose(file);
    check(written, "CA file");
    // Whatever the umask: a bundle that others may write is refused.
    check(::chmod(ca_bundle_path_.c_str(), 0644) == 0, "CA file rights");
}

TestCertificateAuthority::~TestCertificateAuthority() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace tarnwick::testkit
