// `fabdoc serve` against what another web site, another program on the machine or a
// misbehaving client can send: each request a real socket sends to the real server with
// the gate in front, as `fabdoc serve` runs it.
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tests/serve_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using fabdoc_test::HttpCall;
using fabdoc_test::HttpHeaders;
using fabdoc_test::HttpReply;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

class ServeSecurity : public fabdoc_test::ServeTest {};

std::string Deep(int depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

size_t ThreadCount() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST_F(ServeSecurity, DeeplyNestedJsonIsRefusedBeforeItIsBuiltAndTheServerLives) {
  StartServer();
  // 50,000 levels is what ended the process before; 65 is the first depth refused.
  const std::vector<std::pair<std::string, std::string>> deep = {
      {"open", Deep(50000)},
      {"open", "{\"path\": " + Deep(50000) + "}"},
      {"select", "{\"block\": \"pick0\", \"tags\": " + Deep(50000, "1") + "}"},
      {"set", "{\"block\": \"count0\", \"value\": " + Deep(64, "1") + "}"},
  };
  for (const auto& [what, body] : deep) {
    const HttpReply reply = Http("POST", "/api/" + what, body);
    EXPECT_EQ(reply.status, 400) << what;
    const std::string error = reply.Json()["error"];
    EXPECT_NE(error.find("nests deeper than 64 levels"), std::string::npos) << error;
    EXPECT_LT(reply.body.size(), 300u) << "the error quotes the request: " << reply.body.substr(0, 300);
  }
  // Inside the limit, a wrong value is quoted short.
  const HttpReply wrongPath = Http("POST", "/api/open", "{\"path\": " + Deep(63) + "}");
  EXPECT_EQ(wrongPath.status, 400);
  EXPECT_LT(wrongPath.body.size(), 300u);
  // The server still serves, and the session is as it was.
  EXPECT_EQ(Post("open", {{"path", "frame.prt"}}).status, 200);
  EXPECT_EQ(BodyTags().size(), 2u);
}

TEST_F(ServeSecurity, OnlyTheServersOwnAddressIsServed) {
  StartServer();
  const std::string p = ":" + std::to_string(port);
  for (const std::string& host : std::vector<std::string>{"127.0.0.1" + p, "localhost" + p, "LOCALHOST" + p, "[::1]" + p}) {
    HttpHeaders headers = PageHeaders();
    headers.host = host;
    headers.origin = "http://" + host;
    EXPECT_EQ(HttpCall(port, "GET", "/api/state", "", headers).status, 200) << host;
  }
  // A name made to point at 127.0.0.1 (DNS rebinding), another port, no Host at all.
  const std::vector<std::string> foreign = {"evil.example" + p, "127.0.0.1.evil.example" + p, "127.0.0.1:1", "127.0.0.1", ""};
  for (const std::string& host : foreign) {
    HttpHeaders headers = PageHeaders();
    headers.host = host;
    for (const char* target : {"/api/state", "/api/file?path=probe.dlx", "/"}) {
      const HttpReply reply = HttpCall(port, "GET", target, "", headers);
      EXPECT_EQ(reply.status, 403) << host << " " << target;
      EXPECT_EQ(reply.body.find("探针"), std::string::npos);
    }
  }
}

TEST_F(ServeSecurity, AnotherOriginCanNeitherChangeNorListen) {
  StartServer();
  HttpHeaders foreign = PageHeaders();
  foreign.origin = "http://evil.example";
  const json open = {{"path", "frame.prt"}};
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", open.dump(), foreign).status, 403);
  HttpHeaders opaque = PageHeaders();
  opaque.origin = "null";  // a sandboxed frame or a file: page
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", open.dump(), opaque).status, 403);
  // What a cross-site form can send without asking first: text/plain.
  HttpHeaders form = PageHeaders();
  form.contentType = "text/plain";
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", open.dump(), form).status, 415);
  form.contentType = "";
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", open.dump(), form).status, 415);
  EXPECT_TRUE(State()["part"].is_null()) << "a refused request opened the part";

  fabdoc_test::PushListener stranger;
  EXPECT_FALSE(stranger.Connect(port, foreign)) << "a foreign page's WebSocket was accepted";
  // The page's own origin, and a program that sends no Origin, are served.
  fabdoc_test::PushListener page;
  ASSERT_TRUE(page.Connect(port, PageHeaders()));
  HttpHeaders script = PageHeaders();
  script.origin = "";
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", open.dump(), script).status, 200);
  EXPECT_EQ(json::parse(page.Read())["event"], "changed");
}

TEST_F(ServeSecurity, WithoutTheTokenNothingIsServedAndTheLandingAddressSetsTheCookie) {
  StartServer();
  HttpHeaders anonymous = PageHeaders();
  anonymous.authorization = "";
  for (const char* target : {"/api/state", "/api/tree", "/api/file?path=probe.dlx", "/page/app.js"})
    EXPECT_EQ(HttpCall(port, "GET", target, "", anonymous).status, 401) << target;
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", json{{"path", "frame.prt"}}.dump(), anonymous).status, 401);
  HttpHeaders wrong = PageHeaders();
  wrong.authorization = "Bearer test-token-0123456789abcdeF";
  EXPECT_EQ(HttpCall(port, "GET", "/api/state", "", wrong).status, 401);
  fabdoc_test::PushListener listener;
  EXPECT_FALSE(listener.Connect(port, anonymous));
  const HttpReply bare = HttpCall(port, "GET", "/", "", anonymous);
  EXPECT_EQ(bare.status, 401);
  EXPECT_NE(bare.body.find("?token="), std::string::npos) << "the page says where to find the address";
  EXPECT_EQ(HttpCall(port, "GET", "/?token=guess-0123456789abcdef01234", "", anonymous).status, 401);
  EXPECT_TRUE(State()["part"].is_null());

  // The printed address: a redirect to the page that sets the token as a cookie scripts cannot read.
  const HttpReply landing = HttpCall(port, "GET", std::string("/?token=") + kToken, "", anonymous);
  EXPECT_EQ(landing.status, 303);
  EXPECT_EQ(landing.location, "/");
  const std::string cookie = "fabdoc_token_" + std::to_string(port) + "=" + kToken;
  EXPECT_EQ(landing.setCookie, cookie + "; HttpOnly; SameSite=Strict; Path=/");
  HttpHeaders browser = anonymous;
  browser.cookie = "other=1; " + cookie;
  EXPECT_EQ(HttpCall(port, "GET", "/api/state", "", browser).status, 200);
  EXPECT_EQ(HttpCall(port, "POST", "/api/open", json{{"path", "frame.prt"}}.dump(), browser).status, 200);
  EXPECT_TRUE(fabdoc_test::PushListener().Connect(port, browser));
  // The cookie of a server on another port does not open this one.
  browser.cookie = "fabdoc_token_1=" + std::string(kToken);
  EXPECT_EQ(HttpCall(port, "GET", "/api/state", "", browser).status, 401);
}

TEST_F(ServeSecurity, AClientThatStopsReadingIsDroppedAndHoldsUpNobody) {
  limits.writeTimeout = std::chrono::milliseconds(300);
  limits.maxQueuedPushes = 4;
  StartServer();
  // A client that handshakes and then never reads.
  fabdoc_test::PushListener stuck;
  ASSERT_TRUE(stuck.Connect(port, PageHeaders()));
  fabdoc_test::PushListener reader;
  ASSERT_TRUE(reader.Connect(port, PageHeaders()));
  // Pushes of 1 MB fill the socket's buffers within a few; each must still return at once.
  const std::string big = "\"" + std::string(1 << 20, 'x') + "\"";
  auto slowest = Clock::duration::zero();
  for (int i = 0; i < 40; ++i) {
    const auto started = Clock::now();
    server->Broadcast(big);
    slowest = std::max(slowest, Clock::now() - started);
    EXPECT_EQ(reader.Read().size(), big.size()) << "push " << i;
  }
  EXPECT_LT(slowest, std::chrono::milliseconds(100)) << "a push waited for a client";
  // Requests are answered meanwhile, and the stuck client is gone within its write timeout.
  EXPECT_EQ(Post("open", {{"path", "frame.prt"}}).status, 200);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (server->OpenConnections() > 1 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server->OpenConnections(), 1u) << "the client that stopped reading still holds a connection";
}

TEST_F(ServeSecurity, HalfSentRequestsTimeOutAndOpenConnectionsAreCapped) {
  limits.readTimeout = std::chrono::milliseconds(400);
  limits.maxConnections = 8;
  StartServer();
  const size_t threadsBefore = ThreadCount();
  boost::asio::io_context io;
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 50; ++i) {
    tcp::socket& socket = idle.emplace_back(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    boost::asio::write(socket, boost::asio::buffer(std::string("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n")));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(server->OpenConnections(), 8u);
  EXPECT_LE(ThreadCount(), threadsBefore + 8) << "a thread for each idle connection";
  // Past the read timeout every half-sent request has been closed by the server.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (server->OpenConnections() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server->OpenConnections(), 0u);
  for (tcp::socket& socket : idle) {
    char byte;
    boost::system::error_code ec;
    socket.read_some(boost::asio::buffer(&byte, 1), ec);
    EXPECT_TRUE(ec) << "a half-sent request's connection is still open";
  }
  EXPECT_EQ(Http("GET", "/api/state").status, 200);
}

TEST_F(ServeSecurity, RefusedLinesChangeNothingAndBadValuesNeverReachTheJournal) {
  StartServer();
  fabdoc_test::PushListener listener;
  ASSERT_TRUE(listener.Connect(port, PageHeaders()));
  ASSERT_EQ(Post("open", {{"path", "frame.prt"}}).status, 200);
  const std::uint64_t revision = json::parse(listener.Read())["revision"];
  ASSERT_EQ(State()["revision"], revision);

  // Refused by the session (422): no new revision, no push.
  EXPECT_EQ(Post("action", {{"name", "no_such_action"}}).status, 422);
  EXPECT_EQ(Post("apply").status, 422);
  EXPECT_EQ(State()["revision"], revision);
  // Refused before the session (400): a tag beyond 32 bits would wrap to another object's.
  const std::uint64_t tag = BodyTags().at(1);
  ASSERT_EQ(Post("action", {{"name", "probe"}}).status, 200);
  const HttpReply wrapped = Post("select", {{"block", "pick0"}, {"tags", {tag + (std::uint64_t{1} << 32)}}});
  EXPECT_EQ(wrapped.status, 400);
  EXPECT_EQ(Post("pick", {{"tags", {-1}}}).status, 400);
  // A carriage return or a NUL in a text, in a value or a path.
  EXPECT_EQ(Post("set", {{"block", "name0"}, {"value", "a\rb"}}).status, 400);
  EXPECT_EQ(Post("set", {{"block", "name0"}, {"value", std::string("a\0b", 3)}}).status, 400);
  EXPECT_EQ(Post("save-as", {{"path", "x\r.prt"}}).status, 400);
  EXPECT_EQ(Http("GET", "/api/file?path=recorded.journal%00.dlx").status, 400);
  EXPECT_EQ(Http("GET", "/api/file?path=probe.dlx").status, 200);
  ASSERT_EQ(Post("cancel").status, 200);
  // The first push after the refusals is the action's: the refused lines pushed nothing.
  EXPECT_EQ(json::parse(listener.Read())["revision"], revision + 1);

  std::ifstream in(folder / "recorded.journal");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "# What was done in the browser (fabdoc serve); fabdoc run replays it.\n"
                        "open \"frame.prt\"\n"
                        "action \"probe\"\n"
                        "  cancel\n");
}

}  // namespace
