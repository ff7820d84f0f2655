// Fetching one small document over http:// or https:// on a worker thread,
// so that no frame ever waits on the network.
//
// Life of a request:
//   made        the address is checked (http or https only; anything else
//               fails at once and no thread starts), then the worker fetches
//   Done()      true once the answer, an error, the size limit or the
//               timeout settled it; result() is fixed from then on
//   destroyed   a transfer still running is cancelled and its thread joined
//               at once; nothing outlives the request
//
// Redirects are followed only to http and https addresses. Poll from the main
// thread; the worker touches nothing but the request's own state.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct HttpLimits {
  int timeoutMs = 3000;             // the whole transfer, name look-up included
  std::size_t maxBytes = 64 * 1024;  // a longer body fails as TooLarge
};

enum class HttpOutcome {
  Pending,   // still fetching
  Ok,        // a 2xx answer with its body
  Failed,    // refused address, no connection, an HTTP error status
  TooLarge,  // the body passed maxBytes
  TimedOut,  // no full answer within timeoutMs
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Pending;
  long status = 0;    // HTTP status; 0 when none arrived
  std::string body;   // the answer's body (Ok only)
  std::string error;  // why it did not succeed, for the log
};

// True for an address beginning "http://" or "https://" (any letter case).
bool IsHttpAddress(std::string_view url);

class HttpRequest {
 public:
  explicit HttpRequest(std::string url, HttpLimits limits = {});
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  // The outcome once Done(); a Pending result before.
  const HttpResult& result() const;

 private:
  void Run(std::string url, HttpLimits limits);

  void* multi_ = nullptr;  // the transfer's curl multi handle, woken to cancel
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  HttpResult result_;  // written by the worker before done_, read after
  HttpResult pending_;
  std::thread worker_;
};

}  // namespace engine
