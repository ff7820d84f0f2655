#include "engine/net/http_request.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <mutex>
#include <utility>

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
constexpr int kPollMs = 200;  // the worker's longest wait between checks of the cancel flag
constexpr long kMaxRedirects = 3;

// libcurl's global set-up is not thread-safe: done once, from the first request's thread.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

#endif

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink->body->size() + bytes > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  sink->body->append(data, bytes);
  return bytes;
}
#endif

}  // namespace

bool IsHttpAddress(std::string_view url) {
  return (StartsWithIgnoringCase(url, "http://") && url.size() > 7) ||
         (StartsWithIgnoringCase(url, "https://") && url.size() > 8);
}

HttpRequest::HttpRequest(std::string url, HttpLimits limits) {
  if (!IsHttpAddress(url)) {
    result_.outcome = HttpOutcome::Failed;
    result_.error = "only http:// and https:// addresses are fetched";
    done_.store(true, std::memory_order_release);
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser build has no threads and no libcurl: every fetch fails at
  // once, and callers keep their defaults as with no network.
  (void)limits;
  result_.outcome = HttpOutcome::Failed;
  result_.error = "the browser build fetches nothing";
  done_.store(true, std::memory_order_release);
}

HttpRequest::~HttpRequest() { (void)multi_; }  // never set here

const HttpResult& HttpRequest::result() const { return Done() ? result_ : pending_; }

void HttpRequest::Run(std::string, HttpLimits) {}
#else
  GlobalInit();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) {
    result_.outcome = HttpOutcome::Failed;
    result_.error = "the transfer library could not start";
    done_.store(true, std::memory_order_release);
    return;
  }
  worker_ = std::thread(&HttpRequest::Run, this, std::move(url), limits);
}

HttpRequest::~HttpRequest() {
  cancel_.store(true, std::memory_order_release);
  if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

const HttpResult& HttpRequest::result() const { return Done() ? result_ : pending_; }

void HttpRequest::Run(std::string url, HttpLimits limits) {
  HttpResult out;
  CURLM* multi = static_cast<CURLM*>(multi_);
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    out.outcome = HttpOutcome::Failed;
    out.error = "the transfer library could not start";
    result_ = std::move(out);
    done_.store(true, std::memory_order_release);
    return;
  }
  Sink sink{&out.body, limits.maxBytes};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeoutMs));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_multi_add_handle(multi, easy);

  int running = 1;
  while (running > 0 && !cancel_.load(std::memory_order_acquire)) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }

  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
  if (cancel_.load(std::memory_order_acquire) && running > 0) {
    out.outcome = HttpOutcome::Failed;
    out.error = "cancelled";
  } else if (sink.tooLarge) {
    out.outcome = HttpOutcome::TooLarge;
    out.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    out.outcome = HttpOutcome::TimedOut;
    out.error = "no answer within " + std::to_string(limits.timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    out.outcome = HttpOutcome::Failed;
    out.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (out.status < 200 || out.status >= 300) {
    out.outcome = HttpOutcome::Failed;
    out.error = "the server answered with status " + std::to_string(out.status);
  } else {
    out.outcome = HttpOutcome::Ok;
  }
  if (out.outcome != HttpOutcome::Ok) out.body.clear();
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  result_ = std::move(out);
  done_.store(true, std::memory_order_release);
}

#endif

}  // namespace engine
