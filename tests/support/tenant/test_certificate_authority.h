#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace tarnwick::testkit {

// A throw-away certificate authority made at test time, and one server certificate it issued
// for 127.0.0.1 and localhost. The CA certificate is also written as PEM into a temporary
// folder (removed again by the destructor), where an HTTPS client can be pointed at it.
class TestCertificateAuthority {
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    X509* server_certificate() const { return server_certificate_.get(); }
    EVP_PKEY* server_key() const { return server_key_.get(); }
    const std::string& ca_bundle_path() const { return ca_bundle_path_; }

private:
    struct X509Free {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };

    std::unique_ptr<EVP_PKEY, KeyFree> ca_key_;
    std::unique_ptr<X509, X509Free> ca_certificate_;
    std::unique_ptr<EVP_PKEY, KeyFree> server_key_;
    std::unique_ptr<X509, X509Free> server_certificate_;
    std::string folder_;
    std::string ca_bundle_path_;
};

}  // namespace tarnwick::testkit
