#include "SimulatorProcess.h"

#include "RunningProgram.h"
#include "support/JSONCoding.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

#include <stdexcept>

namespace mirel::testing {

SimulatorProcess::SimulatorProcess(int posts)
{
    m_process.setProcessEnvironment(plainEnvironment());
    m_process.start(programs::simulator, {QStringLiteral("--posts"), QString::number(posts)});
    // It tells its address in one line.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            throw std::runtime_error("mirel-simulator did not start: " +
                                     m_process.readAllStandardError().toStdString());
    }
    m_apiURL = QString::fromUtf8(m_process.readLine()).trimmed().section(u' ', -1);
}

SimulatorProcess::~SimulatorProcess()
{
    m_process.terminate();
    if (!m_process.waitForFinished()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString SimulatorProcess::authorizeURL() const
{
    QUrl url(m_apiURL);
    url.setPath(QStringLiteral("/i/oauth2/authorize"));
    return url.toString();
}

QString SimulatorProcess::callbackOf(const QString& page) const
{
    QNetworkAccessManager browser;
    browser.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(page, QUrl::StrictMode)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* const reply = browser.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return QString::fromLatin1(reply->rawHeader("location"));
}

void SimulatorProcess::setScenario(const QByteArray& json) const
{
    control("POST", QStringLiteral("/simulator/scenario"), json);
}

void SimulatorProcess::expireTokens() const
{
    control("POST", QStringLiteral("/simulator/expire-tokens"));
}

QStringList SimulatorProcess::accountIDs() const
{
    QStringList ids;
    for (const QJsonValue& id : control("GET", QStringLiteral("/simulator/account"))[u"ids"].toArray())
        ids.append(id.toString());
    return ids;
}

QJsonArray SimulatorProcess::requests() const
{
    return control("GET", QStringLiteral("/simulator/requests")).toArray();
}

void SimulatorProcess::forgetRequests() const
{
    control("DELETE", QStringLiteral("/simulator/requests"));
}

QJsonArray SimulatorProcess::problems() const
{
    return control("GET", QStringLiteral("/simulator/problems")).toArray();
}

QJsonValue SimulatorProcess::askX(const QString& path) const
{
    QNetworkRequest request{QUrl(m_apiURL + path)};
    request.setRawHeader("Authorization", "Bearer simulated-access-token");
    return send("GET", request);
}

QJsonValue SimulatorProcess::control(const QByteArray& method, const QString& path,
                                     const QByteArray& body) const
{
    QUrl url(m_apiURL);
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return send(method, request, body);
}

QJsonValue SimulatorProcess::send(const QByteArray& method, const QNetworkRequest& request,
                                  const QByteArray& body)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("mirel-simulator refused " + request.url().path().toStdString() + ": " +
                                 answer.toStdString());
    return parseJSON(answer);
}

} // namespace mirel::testing
