// A loopback HTTPS server for download tests, with a certificate the test makes and trusts.
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

namespace dc::test {

/// A fresh key and a self-signed certificate for 127.0.0.1 and localhost, made in memory.
class TestCertificate {
 public:
  TestCertificate() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    Extend(NID_basic_constraints, "critical,CA:TRUE");
    Extend(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    X509_sign(cert_, key_, EVP_sha256());
  }
  ~TestCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* Cert() const { return cert_; }
  EVP_PKEY* Key() const { return key_; }
  /// The certificate as PEM text.
  std::string Pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    return pem;
  }

 private:
  void Extend(int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert_, ext, -1);
    X509_EXTENSION_free(ext);
  }
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

/// What the server answers on one path.
struct Route {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;  ///< a Location header (redirects)
  bool chunked = false;  ///< sent without a length, in 4 KiB chunks
  bool held = false;     ///< waits until Release() (or the server stops) before answering

  static Route Ok(std::string body, std::string type = "text/plain") {
    Route r;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
  }
  static Route Status(int status, std::string body = "") {
    Route r = Ok(std::move(body));
    r.status = status;
    return r;
  }
  static Route Redirect(std::string location, int status = 302) {
    Route r = Status(status);
    r.location = std::move(location);
    return r;
  }
  Route Chunked() const {
    Route r = *this;
    r.chunked = true;
    return r;
  }
  Route Held() const {
    Route r = *this;
    r.held = true;
    return r;
  }
};

/// An HTTPS server on 127.0.0.1 at a free port, answering from a table of routes (404 for the
/// rest) and recording every requested path. The certificate's PEM file lives in a temporary
/// folder for the client's CA setting.
class TestHttpsServer {
 public:
  TestHttpsServer() : server_(cert_.Cert(), cert_.Key()) {
    WriteFile(caFile(), cert_.Pem());
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Route route;
      {
        std::unique_lock lock(mutex_);
        requested_.push_back(req.path);
        auto it = routes_.find(req.path);
        if (it == routes_.end()) {
          res.status = 404;
          res.set_content("missing", "text/plain");
          return;
        }
        route = it->second;
        if (route.held) released_.wait(lock, [this] { return released_flag_ || stopping_; });
      }
      res.status = route.status;
      if (!route.location.empty()) res.set_header("Location", route.location);
      if (route.chunked) {
        auto body = std::make_shared<std::string>(route.body);
        res.set_chunked_content_provider(route.contentType,
                                         [body](size_t offset, httplib::DataSink& sink) {
                                           if (offset >= body->size()) {
                                             sink.done();
                                             return true;
                                           }
                                           size_t n = std::min<size_t>(4096, body->size() - offset);
                                           return sink.write(body->data() + offset, n);
                                         });
      } else {
        res.set_content(route.body, route.contentType.c_str());
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int n = 0; n < 500 && !server_.is_running(); ++n)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~TestHttpsServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  /// "https://127.0.0.1:PORT".
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }
  /// The PEM file of the server's certificate.
  std::filesystem::path caFile() const { return folder_ / "test-ca.pem"; }

  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  /// Holds answers of held routes again (after a Release).
  void Hold() {
    std::lock_guard lock(mutex_);
    released_flag_ = false;
  }
  /// Lets every held answer go.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_flag_ = true;
    }
    released_.notify_all();
  }
  std::vector<std::string> Requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
  }

 private:
  TempFolder folder_;
  TestCertificate cert_;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool released_flag_ = false;
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requested_;
};

}  // namespace dc::test
