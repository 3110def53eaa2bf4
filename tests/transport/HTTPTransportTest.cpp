#include "testing/Printing.h"

#include "transport/HTTPTransport.h"
#include "transport/HTTPTransportError.h"

#include <gtest/gtest.h>

namespace mirel {
namespace {

using Case = HTTPTransportError::Case;

struct ErrorRow
{
    const char* name;
    Case errorCase;
    QString description;
};

class HTTPTransportErrorTest : public ::testing::TestWithParam<ErrorRow>
{
};

TEST_P(HTTPTransportErrorTest, NamesTheHostAndNothingElseOfTheRequest)
{
    const QUrl url(QStringLiteral("https://user:pass@api.example/path?token=secret#part"));
    EXPECT_EQ(HTTPTransportError(GetParam().errorCase, url).description(), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPTransportErrorTest,
    ::testing::Values(
        ErrorRow{"Connection", Case::connection,
                 QStringLiteral("The connection to api.example failed. Check the network and try again.")},
        ErrorRow{"Timeout", Case::timeout, QStringLiteral("The request to api.example timed out.")},
        ErrorRow{"TLS", Case::tls, QStringLiteral("A secure connection to api.example could not be made.")},
        ErrorRow{"TooLarge", Case::tooLarge, QStringLiteral("The response from api.example is too large.")},
        ErrorRow{"Canceled", Case::canceled, QStringLiteral("The request to api.example was canceled.")},
        ErrorRow{"BadServerResponse", Case::badServerResponse,
                 QStringLiteral("The response from api.example could not be understood.")},
        ErrorRow{"RedirectRefused", Case::redirectRefused,
                 QStringLiteral("A redirect from api.example was refused.")}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(HTTPTransportError, SaysTheServerWhenTheAddressHasNoHost)
{
    EXPECT_EQ(HTTPTransportError(Case::timeout, QUrl()).description(),
              u"The request to the server timed out.");
}

TEST(HTTPResponse, FindsTheFirstHeaderInAnyLetterCase)
{
    const HTTPResponse response{.headers = {{"X-Limit", "1"}, {"x-limit", "2"}}};
    EXPECT_EQ(response.header("x-LIMIT"), QByteArray("1"));
    EXPECT_FALSE(response.header("x-other"));
}

TEST(HTTPResponse, SucceedsFrom200To299)
{
    EXPECT_FALSE(HTTPResponse{.status = 199}.isSuccess());
    EXPECT_TRUE(HTTPResponse{.status = 200}.isSuccess());
    EXPECT_TRUE(HTTPResponse{.status = 299}.isSuccess());
    EXPECT_FALSE(HTTPResponse{.status = 300}.isSuccess());
}

} // namespace
} // namespace mirel
