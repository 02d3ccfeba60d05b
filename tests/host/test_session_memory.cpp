// What a session held is freed when it ends: five rounds of a session that
// opens windows of every kind up to its bound and logs out leave the host's
// resident size where the first round left it.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

long resident_kb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST(SessionMemory, FiveRoundsOfABusySessionLevelOffAfterTheFirst) {
    Harness::Options o;
    o.demo = true;
    Harness host(o);
    std::vector<long> sizes;
    for (int round = 0; round < 5; ++round) {
        Browser b(host);
        ASSERT_EQ(b.login("accountant").status, 200);
        auto c = b.get("/api/context");
        ASSERT_EQ(
            b.post("/api/context",
                   {{"site", c.body["site"]}, {"entity", c.body["entity"]}, {"period", c.body["period"]}})
                .status,
            200);
        std::vector<int> lists;
        int refused = 0;
        // 200 openings: lists from the menu, forms from their Insert button.
        for (int i = 0; i < 200; ++i) {
            if (i % 2 == 0 || lists.empty()) {
                auto r = b.open("TARInvoice");
                if (r.status == 409) {
                    ++refused;
                    continue;
                }
                ASSERT_EQ(r.status, 200) << r.raw;
                if (r.body["state"]["messages"].empty()) lists.push_back(top_window(r.body)["id"]);
            } else {
                int list = lists.back();
                lists.pop_back();
                auto r = b.event({{"action", "press"}, {"window", list}, {"control", "?INSERT"}});
                ASSERT_EQ(r.status, 200) << r.raw;
                if (!r.body["state"]["messages"].empty()) {
                    ++refused;
                    b.event({{"action", "answer"}, {"button", "Ok"}});
                }
            }
            ASSERT_LE(b.get("/api/state").body["state"]["windows"].size(), 64u);
        }
        EXPECT_EQ(b.get("/api/state").body["state"]["windows"].size(), 64u);
        EXPECT_EQ(refused, 200 - 64);
        ASSERT_EQ(b.post("/api/logout", json::object()).status, 200);
        sizes.push_back(resident_kb());
    }
    std::string figures;
    for (long s : sizes) figures += std::to_string(s / 1024) + " MB ";
    std::cout << "resident size after each round: " << figures << std::endl;
    // A round that kept what it held would add as much again each time.
    EXPECT_LT(sizes[4] - sizes[1], 48 * 1024) << figures;
}

}  // namespace
