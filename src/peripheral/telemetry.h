// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

class QNetworkAccessManager;

namespace tessela {

// Where hits go. Both texts are settings of the installation, empty by default: with an empty
// measurement id or service address the windows send nothing.
struct TelemetrySettings
{
    QString measurementId;  // "G-" and ten letters or digits
    QString serviceAddress; // the collection service's base address, e.g. "https://host"
    int timeoutMs = 5000;   // a hit not answered by then is dropped
    // Whether the machine is on a network; by default the system's reachability (unknown counts
    // as connected).
    std::function<bool()> connected;
    // Unix time in seconds; by default the system clock.
    std::function<qint64()> now;

    // TESSELA_ANALYTICS_ID and TESSELA_ANALYTICS_URL.
    static TelemetrySettings fromEnvironment();
};

// Who and where: fixed for the run.
struct TelemetryProfile
{
    QString userId; // the logged-in user; empty or "MASTER" sends nothing
    QString appName = QStringLiteral("Dediva RUVUD");
    QString appVersion; // four numbers joined by "."
    QString city, region, country;
    bool firstVisit = false;
};

using EventParameters = QList<QPair<QString, QString>>;

// The usage telemetry client: hits of the analytics service's measurement protocol, version 2,
// each one HTTP GET with every value in the query string. Sending never waits: the request goes
// out on the event loop and its answer (or failure) is ignored. The counters are atomic.
class TelemetryClient : public QObject
{
    Q_OBJECT

public:
    TelemetryClient(TelemetrySettings settings, TelemetryProfile profile,
                    QObject *parent = nullptr);
    ~TelemetryClient() override;

    // True when hits can be sent: a measurement id and a service address are set.
    bool isConfigured() const;

    // Each operation throws UserError "Google Property ID "…" não informado!" when the measurement
    // id is blank, and returns the client.
    TelemetryClient &pageView(const QString &page, const QString &title);
    TelemetryClient &firstVisit(const QString &page, const QString &title);
    TelemetryClient &screenView(const QString &screenName);
    TelemetryClient &event(const QString &action, const EventParameters &parameters);
    TelemetryClient &exception(const QString &description, bool fatal);
    TelemetryClient &startSession(const QString &page, const QString &title);
    TelemetryClient &endSession();

    QString clientId() const { return m_clientId; }
    // Requests handed to the network so far (a hit refused before sending is not one).
    qint64 requestsSent() const { return m_sent.load(); }

private:
    struct Hit
    {
        EventParameters query;
        EventParameters event;
    };

    void requireMeasurementId() const;
    Hit prepare(const QString &eventName);
    void send(const Hit &hit);

    TelemetrySettings m_settings;
    TelemetryProfile m_profile;
    QString m_clientId;
    qint64 m_sessionId = 0;
    std::atomic<qint64> m_hits{0};
    std::atomic<qint64> m_lastHit{0};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_firstVisit{false};
    QNetworkAccessManager *m_network = nullptr;
};

// The "analytics" section of the suite's configuration file: city, state and country of the
// entity and the first-run flag. Missing keys are written ("cidade", "estado" from the entity,
// "pais" "Brasil", "first_open" "N"); the first visit is true when "first_open" was missing or
// holds "S". A file that cannot be read or written leaves the values empty and the flag true.
void readAnalyticsSection(const QString &iniFile, const QString &entityCity,
                          const QString &entityState, TelemetryProfile &profile);

} // namespace tessela
