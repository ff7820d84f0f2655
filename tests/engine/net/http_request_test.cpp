// Fetching over http on a worker thread, against a real server on 127.0.0.1:
// an answer, an error status, a body past the limit, a server that never
// answers, a refused scheme, and a request dropped while it waits.
#include "engine/net/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/local_http_server.h"

namespace {

using engine::HttpLimits;
using engine::HttpOutcome;
using engine::HttpRequest;
using halvick::test::LocalHttpServer;

// Waits for the worker (real time: the network is what is tested), at most 10 s.
void AwaitDone(const HttpRequest& request) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.Done() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  ASSERT_TRUE(request.Done());
}

TEST(HttpRequest, AnswersSettleWithTheirOutcome) {
  struct Case {
    const char* name;
    LocalHttpServer::Response response;
    size_t maxBytes;
    HttpOutcome outcome;
    const char* body;
  };
  const Case cases[] = {
      {"ok", {200, R"({"ver_android": "2.0"})"}, 1024, HttpOutcome::Ok, R"({"ver_android": "2.0"})"},
      {"not found", {404, "missing"}, 1024, HttpOutcome::Failed, ""},
      {"too large", {200, std::string(5000, 'x')}, 1024, HttpOutcome::TooLarge, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server(c.response);
    HttpLimits limits;
    limits.maxBytes = c.maxBytes;
    HttpRequest request(server.Url(), limits);
    AwaitDone(request);
    EXPECT_EQ(request.result().outcome, c.outcome) << request.result().error;
    EXPECT_EQ(request.result().body, c.body);
    if (c.outcome != HttpOutcome::Ok) {
      EXPECT_FALSE(request.result().error.empty());
    }
  }
}

TEST(HttpRequest, ASilentServerTimesOut) {
  LocalHttpServer server({200, "", true});
  HttpLimits limits;
  limits.timeoutMs = 300;
  HttpRequest request(server.Url(), limits);
  EXPECT_FALSE(request.Done());  // the call did not wait
  AwaitDone(request);
  EXPECT_EQ(request.result().outcome, HttpOutcome::TimedOut);
  EXPECT_NE(request.result().error.find("300 ms"), std::string::npos);
}

TEST(HttpRequest, OnlyHttpAndHttpsAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "http://", "/etc/passwd", ""}) {
    SCOPED_TRACE(url);
    HttpRequest request(url);
    ASSERT_TRUE(request.Done());  // refused at once, no thread
    EXPECT_EQ(request.result().outcome, HttpOutcome::Failed);
  }
  EXPECT_TRUE(engine::IsHttpAddress("HTTPS://example.test/a"));
}

TEST(HttpRequest, DroppingAPendingRequestCancelsIt) {
  LocalHttpServer server({200, "", true});
  HttpLimits limits;
  limits.timeoutMs = 60000;
  auto request = std::make_unique<HttpRequest>(server.Url(), limits);
  EXPECT_FALSE(request->Done());
  request.reset();  // returns once the worker is joined, long before the timeout
  SUCCEED();
}

}  // namespace
