#include "simulator/SimulatorClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace mirel {

namespace {

constexpr int patience = 20'000;

void readHead(ClientAnswer& answer, const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    answer.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        answer.headers.append({lines[i].left(colon).toLower(), lines[i].mid(colon + 1).trimmed()});
    }
}

ClientAnswer readAnswer(QTcpSocket& socket)
{
    ClientAnswer answer;
    QByteArray bytes;
    qsizetype wanted = -1;
    qsizetype start = 0;
    const auto isComplete = [&] { return wanted >= 0 && bytes.size() - start >= wanted; };
    while (!isComplete() && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(patience))) {
        bytes += socket.readAll();
        const qsizetype end = wanted < 0 ? bytes.indexOf("\r\n\r\n") : -1;
        if (end < 0)
            continue;
        readHead(answer, bytes.left(end));
        start = end + 4;
        wanted = answer.header("content-length").toLongLong();
    }
    answer.body = bytes.mid(start);
    answer.isCut = !isComplete();
    return answer;
}

} // namespace

QByteArray ClientAnswer::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

QJsonObject ClientAnswer::json() const
{
    return QJsonDocument::fromJson(body).object();
}

SimulatorClient::SimulatorClient(const Simulator& simulator)
    : m_port(static_cast<quint16>(simulator.apiURL().port()))
{
}

ClientAnswer SimulatorClient::request(const QByteArray& method, const QByteArray& target,
                                      const QByteArray& body, const QByteArray& contentType,
                                      const QByteArray& accessToken) const
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    if (!socket.waitForConnected(patience))
        return {};
    QByteArray text = method + ' ' + target +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\n";
    if (!accessToken.isEmpty())
        text += "Authorization: Bearer " + accessToken + "\r\n";
    if (!contentType.isEmpty())
        text += "Content-Type: " + contentType + "\r\n";
    socket.write(text + "\r\n" + body);
    return readAnswer(socket);
}

QByteArray SimulatorClient::bookmarks(int count, const QString& token)
{
    QByteArray target =
        "/2/users/1471900000000000001/bookmarks?" + postQuery() + "&max_results=" + QByteArray::number(count);
    if (!token.isEmpty())
        target += "&pagination_token=" + token.toUtf8();
    return target;
}

QList<ClientAnswer> SimulatorClient::allPages(int count) const
{
    QList<ClientAnswer> pages{page(count)};
    while (!nextToken(pages.last()).isEmpty())
        pages.append(page(count, nextToken(pages.last())));
    return pages;
}

std::unique_ptr<QTcpSocket> SimulatorClient::send(const QByteArray& target) const
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    socket->waitForConnected(patience);
    socket->write("GET " + target +
                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer simulated-access-token\r\n\r\n");
    socket->waitForBytesWritten(patience);
    return socket;
}

QByteArray postQuery()
{
    return "expansions=author_id,attachments.media_keys,referenced_tweets.id,referenced_tweets.id.author_id,"
           "referenced_tweets.id.attachments.media_keys,article.cover_media,article.media_entities"
           "&media.fields=media_key,type,url,preview_image_url,width,height,alt_text,variants,duration_ms"
           "&tweet.fields=id,text,article,author_id,created_at,entities,public_metrics,attachments,"
           "conversation_id,in_reply_to_user_id,referenced_tweets,lang,note_tweet"
           "&user.fields=id,name,username,profile_image_url";
}

QStringList dataIDs(const ClientAnswer& page)
{
    QStringList ids;
    const QJsonArray data = page.json().value(QLatin1StringView("data")).toArray();
    for (const QJsonValue& post : data)
        ids.append(post.toObject().value(QLatin1StringView("id")).toString());
    return ids;
}

QString nextToken(const ClientAnswer& page)
{
    return page.json()
        .value(QLatin1StringView("meta"))
        .toObject()
        .value(QLatin1StringView("next_token"))
        .toString();
}

} // namespace mirel
