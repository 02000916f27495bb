// SPDX-License-Identifier: GPL-3.0-or-later

#include "telemetry.h"

#include "inifile.h"
#include "usererror.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

namespace tessela {

namespace {

// The reachability backend is loaded once. With no backend or no instance, the machine counts as
// connected. Only an explicit Disconnected state stops sending.
bool systemConnected()
{
    static const bool loaded
        = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

qint64 systemNow()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Ten digits: the first from 1 to 7, the others from 0 to 8.
QString randomDigits()
{
    // bounded() excludes its upper bound, which gives the ranges 1–7 and 0–8.
    QRandomGenerator *random = QRandomGenerator::global();
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits;
}

QString screenResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the resolution is reported as 0x0 and the depth as 0-bits.
    if (!screen)
        return QStringLiteral("0x0");
    return QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
}

QString colourDepth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return QString::number(screen ? screen->depth() : 0) + QStringLiteral("-bits");
}

// Percent-encodes every character outside the unreserved set, so '&' and '=' in a value cannot
// split the query.
QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace

TelemetrySettings TelemetrySettings::fromEnvironment()
{
    TelemetrySettings s;
    // Both values are trimmed. A variable that is unset gives an empty setting, and the client
    // then reports itself unconfigured.
    s.measurementId = qEnvironmentVariable("TESSELA_ANALYTICS_ID").trimmed();
    s.serviceAddress = qEnvironmentVariable("TESSELA_ANALYTICS_URL").trimmed();
    return s;
}

TelemetryClient::TelemetryClient(TelemetrySettings settings, TelemetryProfile profile,
                                 QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_profile(std::move(profile))
    , m_network(new QNetworkAccessManager(this))
{
    // Hooks left empty get the system defaults, so callers may inject only one of them.
    if (!m_settings.connected)
        m_settings.connected = systemConnected;
    if (!m_settings.now)
        m_settings.now = systemNow;
    // Trailing slashes are removed so that appending "/g/collect" never gives a double slash.
    while (m_settings.serviceAddress.endsWith(QLatin1Char('/')))
        m_settings.serviceAddress.chop(1);
    // The session id is the start time in seconds. The client id is ten random digits, a dot and
    // that same time, and it stays fixed for the client's life.
    m_sessionId = m_settings.now();
    m_clientId = randomDigits() + QLatin1Char('.') + QString::number(m_sessionId);
    m_firstVisit = m_profile.firstVisit;
}

TelemetryClient::~TelemetryClient() = default;

bool TelemetryClient::isConfigured() const
{
    return !m_settings.measurementId.trimmed().isEmpty() && !m_settings.serviceAddress.isEmpty();
}

void TelemetryClient::requireMeasurementId() const
{
    // This check runs before any counter moves, so a refused hit does not advance "seg".
    if (m_settings.measurementId.trimmed().isEmpty())
        throw UserError(QStringLiteral("Google Property ID \"%1\" não informado!")
                            .arg(m_settings.measurementId));
}

TelemetryClient::Hit TelemetryClient::prepare(const QString &eventName)
{
    requireMeasurementId();
    // "seg" counts every prepared hit, including those that send() then drops.
    const qint64 segment = ++m_hits;
    // "_ss" is "1" when the clock has moved past the last send. It is also "1" on the first hit
    // after construction or endSession(), because m_lastHit is then 0.
    const bool newSecond = m_settings.now() > m_lastHit.load();
    const QString version = m_profile.appVersion;
    Hit hit;
    EventParameters &q = hit.query;
    q << qMakePair(QStringLiteral("v"), QStringLiteral("2"))
      << qMakePair(QStringLiteral("tid"), m_settings.measurementId)
      << qMakePair(QStringLiteral("cid"), m_clientId);
    // "uid" is included only for a known user.
    if (!m_profile.userId.isEmpty())
        q << qMakePair(QStringLiteral("uid"), m_profile.userId);
    q << qMakePair(QStringLiteral("ul"), QStringLiteral("pt-br"))
      << qMakePair(QStringLiteral("sr"), screenResolution())
      << qMakePair(QStringLiteral("uap"), QSysInfo::productType())
      << qMakePair(QStringLiteral("uapv"),
                   QSysInfo::productVersion().section(QLatin1Char('.'), 0, 0))
      << qMakePair(QStringLiteral("an"), m_profile.appName + QLatin1Char(' ') + version)
      << qMakePair(QStringLiteral("ds"), QStringLiteral("app"))
      << qMakePair(QStringLiteral("geoid"),
                   QStringList{m_profile.city, m_profile.region, m_profile.country}.join(
                       QLatin1Char(',')))
      << qMakePair(QStringLiteral("de"), QStringLiteral("UTF-8"))
      << qMakePair(QStringLiteral("sd"), colourDepth())
      << qMakePair(QStringLiteral("gtm"), QStringLiteral("1xcm08"))
      << qMakePair(QStringLiteral("uaw"), QStringLiteral("0"))
      << qMakePair(QStringLiteral("_s"), QStringLiteral("1"))
      << qMakePair(QStringLiteral("sid"), QString::number(m_sessionId))
      << qMakePair(QStringLiteral("sct"), QStringLiteral("1"))
      << qMakePair(QStringLiteral("seg"), QString::number(segment))
      << qMakePair(QStringLiteral("_ee"), QStringLiteral("1"))
      << qMakePair(QStringLiteral("_ss"), newSecond ? QStringLiteral("1") : QStringLiteral("0"))
      << qMakePair(QStringLiteral("en"), eventName);
    return hit;
}

void TelemetryClient::send(const Hit &hit)
{
    // The send time is recorded before any check, so a hit that is dropped still counts as the
    // last one for "_ss".
    m_lastHit = m_settings.now();
    const QString user = m_profile.userId.trimmed();
    // Nothing goes out when the client is unconfigured, the user is blank or "MASTER", or the
    // machine is offline. None of these cases counts in requestsSent().
    if (!isConfigured() || user.isEmpty() || user == QLatin1String("MASTER")
        || !m_settings.connected())
        return;
    QByteArray query;
    auto append = [&query](const QString &name, const QString &value) {
        if (!query.isEmpty())
            query += '&';
        query += encoded(name) + '=' + encoded(value);
    };
    // Query parameters come first and event parameters follow with an "ep." prefix, each pair in
    // list order.
    for (const auto &[name, value] : hit.query)
        append(name, value);
    for (const auto &[name, value] : hit.event)
        append(QStringLiteral("ep.") + name, value);
    // Parsed strictly from the already-encoded bytes. An address without a host drops the hit.
    const QUrl url = QUrl::fromEncoded(m_settings.serviceAddress.toUtf8() + "/g/collect?" + query,
                                       QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    QNetworkRequest request(url);
    // Qt aborts the transfer after timeoutMs. The resulting error is ignored, like every other
    // one.
    request.setTransferTimeout(m_settings.timeoutMs);
    // The headers a browser would send with such a request, including the app name and version as
    // the user-agent brand.
    request.setRawHeader("authority", url.host().toUtf8());
    request.setRawHeader("accept", "*/*");
    request.setRawHeader("accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    request.setRawHeader("content-length", "0");
    request.setRawHeader("sec-ch-ua", '"' + m_profile.appName.toUtf8() + "\";v=\""
                                          + m_profile.appVersion.toUtf8() + '"');
    request.setRawHeader("sec-ch-ua-mobile", "?0");
    request.setRawHeader("sec-ch-ua-platform", "\"Windows\"");
    request.setRawHeader("sec-fetch-mode", "no-cors");
    request.setRawHeader("sec-fetch-site", "cross-site");
    QNetworkReply *reply = m_network->get(request);
    // Counted as soon as the request is handed to the network, whatever its outcome.
    ++m_sent;
    // The answer and any error are of no interest.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

TelemetryClient &TelemetryClient::pageView(const QString &page, const QString &title)
{
    Hit hit = prepare(QStringLiteral("page_view"));
    // "dl" and "dt" go in the query itself, not as "ep." event parameters.
    hit.query << qMakePair(QStringLiteral("dl"), page) << qMakePair(QStringLiteral("dt"), title);
    send(hit);
    return *this;
}

TelemetryClient &TelemetryClient::firstVisit(const QString &page, const QString &title)
{
    Hit hit = prepare(QStringLiteral("first_visit"));
    hit.query << qMakePair(QStringLiteral("dl"), page) << qMakePair(QStringLiteral("dt"), title);
    send(hit);
    return *this;
}

TelemetryClient &TelemetryClient::screenView(const QString &screenName)
{
    Hit hit = prepare(QStringLiteral("screen_view"));
    hit.event << qMakePair(QStringLiteral("app_name"), m_profile.appName)
              << qMakePair(QStringLiteral("screen_name"), screenName);
    send(hit);
    return *this;
}

TelemetryClient &TelemetryClient::event(const QString &action, const EventParameters &parameters)
{
    Hit hit = prepare(action);
    // The caller's parameters replace the event list rather than being added to it.
    hit.event = parameters;
    send(hit);
    return *this;
}

TelemetryClient &TelemetryClient::exception(const QString &description, bool fatal)
{
    Hit hit = prepare(QStringLiteral("error"));
    hit.event << qMakePair(QStringLiteral("description"), description)
              << qMakePair(QStringLiteral("fatal"),
                           fatal ? QStringLiteral("True") : QStringLiteral("False"));
    send(hit);
    return *this;
}

TelemetryClient &TelemetryClient::startSession(const QString &page, const QString &title)
{
    Hit hit = prepare(QStringLiteral("session_start"));
    hit.event << qMakePair(QStringLiteral("user_city"), m_profile.city)
              << qMakePair(QStringLiteral("user_region"), m_profile.region)
              << qMakePair(QStringLiteral("user_country"), m_profile.country)
              << qMakePair(QStringLiteral("app_version"), m_profile.appVersion)
              << qMakePair(QStringLiteral("user_login"), m_profile.userId);
    send(hit);
    // exchange() clears the flag as it reads it, so the first visit goes out at most once per
    // client, right after its session start.
    if (m_firstVisit.exchange(false))
        firstVisit(page, title);
    return *this;
}

TelemetryClient &TelemetryClient::endSession()
{
    send(prepare(QStringLiteral("session_end")));
    // Resetting the last-hit time makes the next session's first hit report a new second.
    m_lastHit = 0;
    return *this;
}

void readAnalyticsSection(const QString &iniFile, const QString &entityCity,
                          const QString &entityState, TelemetryProfile &profile)
{
    const QString section = QStringLiteral("analytics");
    // Set before the try block, so a file that fails to open or parse leaves the first visit true.
    profile.firstVisit = true;
    try {
        IniFile ini(iniFile);
        bool changed = false;
        // A missing key is written with its default and the file is marked for saving. An existing
        // key is read as it stands.
        auto value = [&](const QString &key, const QString &whenMissing) {
            if (ini.valueExists(section, key))
                return ini.readString(section, key);
            ini.writeString(section, key, whenMissing);
            changed = true;
            return whenMissing;
        };
        // The flag must be checked for existence before value() runs, because value() writes the
        // key when it is missing.
        const bool hadFlag = ini.valueExists(section, QStringLiteral("first_open"));
        const QString flag = value(QStringLiteral("first_open"), QStringLiteral("N"));
        profile.city = value(QStringLiteral("cidade"), entityCity);
        profile.region = value(QStringLiteral("estado"), entityState);
        profile.country = value(QStringLiteral("pais"), QStringLiteral("Brasil"));
        profile.firstVisit = !hadFlag || flag == QLatin1String("S");
        // The file is saved only when a default was added, so a complete section is never
        // rewritten.
        if (changed)
            ini.save();
    } catch (const std::exception &) {
        // The telemetry never stops the program: what could not be read stays empty.
    }
}

} // namespace tessela
