#include "testing/Printing.h"

#include "simulator/SimulatorClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace mirel {
namespace {

struct Reply
{
    QNetworkReply::NetworkError error;
    int status;
    QByteArray body;
};

// The simulator as Qt's own client sees it.
class NetworkAccess : public ::testing::Test
{
protected:
    void SetUp() override { simulator.listen(); }

    Reply get(const QByteArray& target)
    {
        QUrl url = simulator.apiURL();
        url.setPath({});
        QNetworkRequest request(QUrl(url.toString() + QString::fromLatin1(target)));
        request.setRawHeader("Authorization", "Bearer simulated-access-token");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    void spoil(const QByteArray& members)
    {
        simulator.setScenario(Scenario::fromJSON("{\"faults\":[{" + members + "}]}"));
    }

    Simulator simulator{{.posts = 60, .seed = 2}};
    QNetworkAccessManager manager;
};

TEST_F(NetworkAccess, ReadsPagesOneAfterTheOtherOnAKeptConnection)
{
    const Reply first = get(SimulatorClient::bookmarks());
    EXPECT_EQ(first.error, QNetworkReply::NoError);
    EXPECT_EQ(first.body, SimulatorClient(simulator).page().body);
    EXPECT_EQ(get(SimulatorClient::bookmarks()).body, first.body);
}

TEST_F(NetworkAccess, ReportsACutConnectionAlsoWhenItWasUsedBefore)
{
    spoil(R"("action":"cutBeforeHeaders","requests":{"from":2})");
    EXPECT_EQ(get(SimulatorClient::bookmarks()).error, QNetworkReply::NoError);
    const Reply cut = get(SimulatorClient::bookmarks());
    EXPECT_EQ(cut.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(cut.status, 0);
}

TEST_F(NetworkAccess, ReportsABodyThatEndsEarly)
{
    spoil(R"("action":"cutInBody")");
    EXPECT_EQ(get(SimulatorClient::bookmarks()).error, QNetworkReply::RemoteHostClosedError);
}

TEST_F(NetworkAccess, ReadsABodyInChunks)
{
    spoil(R"("action":"hugeBody","bytes":200000,"chunked":true)");
    const Reply reply = get(SimulatorClient::bookmarks());
    EXPECT_EQ(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(reply.body.size(), 200'000);
}

} // namespace
} // namespace mirel
