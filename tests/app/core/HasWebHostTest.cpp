/*
 * Runs a table of addresses through hasWebHost, which accepts an http or https address only if a
 * host is left once user, port, path and query are set aside.
 */
#include <gtest/gtest.h>

#include "tools/hasWebHost.h"

namespace {

struct HostCase {
    const char* name;
    const char* address;
    bool host;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}

class HasWebHostTest : public ::testing::TestWithParam<HostCase> {};

// The address is printed on failure, since the case name does not show it.
TEST_P(HasWebHostTest, OnlyAWebAddressThatNamesAHostHasOne) {
    EXPECT_EQ(app::hasWebHost(GetParam().address), GetParam().host) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HasWebHostTest,
    ::testing::Values(HostCase{"Plain", "http://example.com", true},
                      HostCase{"AnyCase", "HTTPS://Example.com/Path?q#f", true},
                      HostCase{"UserAndPort", "http://user:pw@127.0.0.1:8080/", true},
                      HostCase{"Ipv6", "http://[::1]:8080/", true},
                      HostCase{"LeadingBlank", " https://example.com", true},
                      HostCase{"Bare", "http://", false}, HostCase{"BareSecure", "HTTPS://", false},
                      HostCase{"OnlyAPath", "http:///index.html", false},
                      HostCase{"OnlyAQuery", "http://?x=1", false},
                      HostCase{"OnlyAUser", "http://user@/", false},
                      HostCase{"OnlyAPort", "http://:8080/", false},
                      HostCase{"EmptyBrackets", "http://[]/", false},
                      HostCase{"Blank", "http:// /", false},
                      HostCase{"OtherScheme", "file:///etc/passwd", false},
                      HostCase{"NoScheme", "example.com", false}, HostCase{"Empty", "", false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
