// SPDX-License-Identifier: GPL-3.0-or-later

// The usage telemetry against a collection service on loopback: the hits as the service receives
// them, the session rules, what is never sent, the excluded windows and the "analytics" section.

#include "backdrop.h"
#include "inifile.h"
#include "pageviewreporter.h"
#include "telemetry.h"
#include "usererror.h"
#include "waitwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>
#include <QtTest>

using namespace tessela;

// Stand-ins named as windows of the program: one on the common form base, one outside it.
class TFrmTeste : public QWidget
{
    Q_OBJECT
};

class OutraJanela : public QWidget
{
    Q_OBJECT
};

namespace {

// One request as the service received it.
struct Request
{
    // Path of the request target without its query; every hit in these tests is expected at
    // "/g/collect".
    QString path;
    QList<QPair<QString, QString>> query; // decoded, in order
    QMap<QByteArray, QByteArray> headers; // names in lower case

    // Returns the first parameter with that name, or an empty string when there is none, so a
    // missing parameter and an empty one compare the same.
    QString value(const QString &name) const
    {
        for (const auto &[n, v] : query)
            if (n == name)
                return v;
        return {};
    }
    // The parameters from "en" on: the event and its own values.
    QString eventPart() const
    {
        // Keeps the client and session parameters that come before "en" out of the result, so the
        // data rows can state only the event and its own values.
        QStringList parts;
        bool on = false;
        for (const auto &[n, v] : query) {
            // Once "en" is seen, every later item is kept, repeated names included; with no "en"
            // at all the result is an empty string.
            on = on || n == QLatin1String("en");
            if (on)
                parts << n + QLatin1Char('=') + v;
        }
        // Values are already decoded and joined with "&", so a value holding "&" (as in the
        // exception row) shows up literally and the string cannot be split back.
        return parts.join(QLatin1Char('&'));
    }
};

// A collection service on 127.0.0.1 that answers 204 to every request and keeps them.
class CollectServer : public QObject
{
public:
    // The system picks a free port on loopback; address() reads it back so each test gets its own
    // service.
    CollectServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        // One signal can stand for several waiting connections, so the loop drains them all before
        // returning.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Each socket keeps its own buffer in m_buffers, because a request can arrive
                // split over several reads.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // Kept in arrival order, which need not match sending order when hits use separate
    // connections.
    QList<Request> requests;

private:
    // Only the request line and the headers are parsed; each complete block ending in an empty
    // line becomes one Request.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        qsizetype end;
        // For "GET /g/collect?v=2 HTTP/1.1\r\nHost: x\r\n\r\n", end points at the final "\r\n\r\n"
        // and end + 4 removes the whole block, so a second request in the buffer is handled in the
        // next pass.
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            buffer.remove(0, end + 4);
            Request r;
            // The request line splits into method, target and version; value(1) yields an empty
            // target if the line is short.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            const QUrl url = QUrl::fromEncoded(first.value(1));
            r.path = url.path();
            // Full decoding turns percent-encoded UTF-8 back into text, so the city arrives as
            // "São Tomé".
            for (const auto &[n, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
                r.query << qMakePair(n, v);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    r.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
            }
            requests << r;
            // A reply goes out for each parsed request, so a client reusing the connection can
            // send its next hit.
            socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
        }
    }

    QTcpServer m_server;
    // Partial input per socket, keyed by the socket pointer.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Fixed identity whose fields the tests look for in "uid", "an", "geoid" and in the session_start
// values.
TelemetryProfile profile(const QString &user = QStringLiteral("0001"))
{
    TelemetryProfile p;
    p.userId = user;
    p.appVersion = QStringLiteral("1.2.3.4");
    p.city = QStringLiteral("São Tomé");
    p.region = QStringLiteral("MG");
    p.country = QStringLiteral("Brasil");
    return p;
}

// The connection check always answers true. With a clock, "now" returns whatever the variable
// holds when called, so a test moves time by assigning to it; the variable must outlive the
// client. Without one, the default "now" is left in place.
TelemetrySettings settings(const QString &address, qint64 *clock = nullptr)
{
    TelemetrySettings s;
    s.measurementId = QStringLiteral("G-TESTE12345");
    s.serviceAddress = address;
    s.connected = [] {
        return true;
    };
    if (clock)
        s.now = [clock] {
            return *clock;
        };
    return s;
}

} // namespace

class TestTelemetry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitAsReceived();
    void operations_data();
    void operations();
    void sessionCounters();
    void notSent_data();
    void notSent();
    void emptyIdRaisesOnlyWhenAsked();
    void excludedWindows();
    void workAreaWindowsReport();
    void analyticsSection_data();
    void analyticsSection();
};

// With the clock at 1700000000, the session id is "1700000000" and the client id ends in
// ".1700000000".
void TestTelemetry::hitAsReceived()
{
    CollectServer server;
    qint64 clock = 1700000000;
    TelemetryClient client(settings(server.address(), &clock), profile());
    client.pageView(QStringLiteral("TFrmCadastro"), QStringLiteral("TFrmCadastro"));
    QTRY_COMPARE(server.requests.size(), 1);
    const Request &r = server.requests.first();
    QCOMPARE(r.path, QStringLiteral("/g/collect"));
    QStringList names;
    for (const auto &item : r.query)
        names << item.first;
    // Checks the exact names and their order, not only their presence.
    QCOMPARE(names, QString("v tid cid uid ul sr uap uapv an ds geoid de sd gtm uaw _s sid sct seg "
                            "_ee _ss en dl dt")
                        .split(QLatin1Char(' ')));
    QCOMPARE(r.value(QStringLiteral("v")), QStringLiteral("2"));
    QCOMPARE(r.value(QStringLiteral("tid")), QStringLiteral("G-TESTE12345"));
    QCOMPARE(r.value(QStringLiteral("cid")), client.clientId());
    // The client id is one digit from 1 to 7, nine digits from 0 to 8, a dot and the clock
    // seconds.
    QVERIFY2(QRegularExpression(QStringLiteral("^[1-7][0-8]{9}\\.1700000000$"))
                 .match(client.clientId())
                 .hasMatch(),
             qPrintable(client.clientId()));
    QCOMPARE(r.value(QStringLiteral("sid")), QStringLiteral("1700000000"));
    QCOMPARE(r.value(QStringLiteral("uid")), QStringLiteral("0001"));
    QCOMPARE(r.value(QStringLiteral("an")), QStringLiteral("Dediva RUVUD 1.2.3.4"));
    QCOMPARE(r.value(QStringLiteral("geoid")), QStringLiteral("São Tomé,MG,Brasil"));
    QVERIFY(r.value(QStringLiteral("sd")).endsWith(QLatin1String("-bits")));
    QVERIFY(r.value(QStringLiteral("sr")).contains(QLatin1Char('x')));
    // Counter 1 and new-second flag 1, since this is the first hit of the run.
    QCOMPARE(r.value(QStringLiteral("seg")), QStringLiteral("1"));
    QCOMPARE(r.value(QStringLiteral("_ss")), QStringLiteral("1"));
    QCOMPARE(r.eventPart(), QStringLiteral("en=page_view&dl=TFrmCadastro&dt=TFrmCadastro"));
    QCOMPARE(r.headers.value("accept"), QByteArray("*/*"));
    // The authority header carries the host alone, without the port.
    QCOMPARE(r.headers.value("authority"), QByteArray("127.0.0.1"));
    QCOMPARE(r.headers.value("accept-language"), QByteArray("pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"));
    QCOMPARE(r.headers.value("sec-ch-ua"), QByteArray("\"Dediva RUVUD\";v=\"1.2.3.4\""));
    QCOMPARE(r.headers.value("sec-ch-ua-mobile"), QByteArray("?0"));
    QCOMPARE(r.headers.value("sec-ch-ua-platform"), QByteArray("\"Windows\""));
    QCOMPARE(r.headers.value("sec-fetch-mode"), QByteArray("no-cors"));
    QCOMPARE(r.headers.value("sec-fetch-site"), QByteArray("cross-site"));
}

void TestTelemetry::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("firstVisit");
    QTest::addColumn<QStringList>("received"); // each hit from "en" on, in the order sent

    QTest::newRow("screen view")
        << "screen" << false
        << QStringList{"en=screen_view&ep.app_name=Dediva RUVUD&ep.screen_name=Anexos"};
    QTest::newRow("event") << "event" << false
                           << QStringList{"en=exportar&ep.formato=pdf&ep.paginas=3"};
    QTest::newRow("exception") << "exception" << false
                               << QStringList{
                                      "en=error&ep.description=Falhou & parou&ep.fatal=True"};
    QTest::newRow("session start") << "session" << false
                                   << QStringList{"en=session_start&ep.user_city=São "
                                                  "Tomé&ep.user_region=MG&ep.user_country=Brasil&"
                                                  "ep.app_version=1.2.3.4&ep.user_login=0001"};
    // On a first visit a second hit follows session_start, with the location and title given to
    // startSession.
    QTest::newRow("session start, first visit")
        << "session" << true
        << QStringList{"en=session_start&ep.user_city=São "
                       "Tomé&ep.user_region=MG&ep.user_country=Brasil&ep.app_version=1.2.3.4&ep."
                       "user_login=0001",
                       "en=first_visit&dl=Inicio&dt=Tessela"};
    QTest::newRow("session end") << "end" << false << QStringList{"en=session_end"};
}

void TestTelemetry::operations()
{
    QFETCH(QString, operation);
    QFETCH(bool, firstVisit);
    QFETCH(QStringList, received);
    CollectServer server;
    TelemetryProfile p = profile();
    p.firstVisit = firstVisit;
    TelemetryClient client(settings(server.address()), p);
    if (operation == QLatin1String("screen"))
        client.screenView(QStringLiteral("Anexos"));
    else if (operation == QLatin1String("event"))
        client.event(QStringLiteral("exportar"),
                     {{QStringLiteral("formato"), QStringLiteral("pdf")},
                      {QStringLiteral("paginas"), QStringLiteral("3")}});
    else if (operation == QLatin1String("exception"))
        client.exception(QStringLiteral("Falhou & parou"), true);
    else if (operation == QLatin1String("session"))
        client.startSession(QStringLiteral("Inicio"), QStringLiteral("Tessela"));
    else
        client.endSession();
    // QTRY_COMPARE keeps the event loop running until the count matches or its timeout runs out.
    QTRY_COMPARE(server.requests.size(), received.size());
    // Hits travel on their own connections: put them back in the order of their counter.
    QList<Request> hits = server.requests;
    // The counter is compared as an integer, so "10" sorts after "9".
    std::sort(hits.begin(), hits.end(), [](const Request &a, const Request &b) {
        return a.value(QStringLiteral("seg")).toInt() < b.value(QStringLiteral("seg")).toInt();
    });
    QStringList events;
    for (const Request &r : hits)
        events << r.eventPart();
    QCOMPARE(events, received);
    // A second startSession adds exactly one request: for the first-visit row 2 + 1 = 3, which
    // shows first_visit is not sent again.
    if (operation == QLatin1String("session")) {
        // The first visit is reported once per run.
        client.startSession(QStringLiteral("Inicio"), QStringLiteral("Tessela"));
        QCOMPARE(client.requestsSent(), qint64(received.size() + 1));
    }
}

// The new-second flag "_ss" is 1 on the first hit of the run, on the first hit in a later second
// and on the first hit after endSession, and 0 otherwise.
void TestTelemetry::sessionCounters()
{
    CollectServer server;
    qint64 clock = 1000;
    TelemetryClient client(settings(server.address(), &clock), profile());
    client.pageView(QStringLiteral("A"), QStringLiteral("A")); // seg 1, first of the run
    client.pageView(QStringLiteral("B"), QStringLiteral("B")); // seg 2, same second
    clock = 1001;
    client.pageView(QStringLiteral("C"), QStringLiteral("C")); // seg 3, a later second
    client.endSession();                                       // seg 4, same second
    client.pageView(QStringLiteral("D"), QStringLiteral("D")); // seg 5, after the session's end
    QTRY_COMPARE(server.requests.size(), 5);
    // Keyed by counter, so arrival order does not matter; a repeated counter would collapse two
    // entries, and the key check then fails.
    QMap<int, QString> newSecond;
    for (const Request &r : std::as_const(server.requests))
        newSecond.insert(r.value(QStringLiteral("seg")).toInt(), r.value(QStringLiteral("_ss")));
    QCOMPARE(newSecond.keys(), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(newSecond.values(), (QStringList{"1", "0", "1", "0", "1"}));
}

// The user is compared after trimming blanks, so " MASTER " is excluded like "MASTER"; empty and
// blank users send nothing either.
void TestTelemetry::notSent_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("withAddress");
    QTest::addColumn<qint64>("sent");
    QTest::newRow("a user") << "0001" << true << true << qint64(1);
    QTest::newRow("empty user") << "" << true << true << qint64(0);
    QTest::newRow("blank user") << "   " << true << true << qint64(0);
    QTest::newRow("MASTER") << "MASTER" << true << true << qint64(0);
    QTest::newRow("MASTER with blanks") << " MASTER " << true << true << qint64(0);
    QTest::newRow("not connected") << "0001" << false << true << qint64(0);
    QTest::newRow("no service address") << "0001" << true << false << qint64(0);
}

void TestTelemetry::notSent()
{
    QFETCH(QString, user);
    QFETCH(bool, connected);
    QFETCH(bool, withAddress);
    CollectServer server;
    // An empty service address must stop the hit even while connected.
    TelemetrySettings s = settings(withAddress ? server.address() : QString());
    s.connected = [connected] {
        return connected;
    };
    TelemetryClient client(s, profile(user));
    client.pageView(QStringLiteral("TFrmCadastro"), QStringLiteral("TFrmCadastro"));
    // requestsSent is read right after the call, so no waiting is needed; the one sent hit is
    // counted when it is issued.
    QTEST(client.requestsSent(), "sent");
}

// With no measurement id, automatic page views are skipped silently, while an explicit hit raises
// a UserError.
void TestTelemetry::emptyIdRaisesOnlyWhenAsked()
{
    CollectServer server;
    TelemetrySettings s = settings(server.address());
    s.measurementId.clear();
    TelemetryClient client(s, profile());
    PageViewReporter reporter(client, {QStringLiteral("TFrmTeste")});
    // The filter is installed application-wide and removed right after show, so only that show is
    // observed, and before the reporter is destroyed.
    qApp->installEventFilter(&reporter);
    TFrmTeste window;
    window.show(); // no error, nothing sent
    qApp->removeEventFilter(&reporter);
    QCOMPARE(client.requestsSent(), qint64(0));
    QVERIFY(!client.isConfigured());
    try {
        client.pageView(QStringLiteral("X"), QStringLiteral("X"));
        QFAIL("an explicit hit without a measurement id must raise");
    } catch (const UserError &e) {
        // The message quotes the empty id, hence the "\"\"" in the text.
        QCOMPARE(e.message(), QStringLiteral("Google Property ID \"\" não informado!"));
    }
}

void TestTelemetry::excludedWindows()
{
    CollectServer server;
    TelemetryClient client(settings(server.address()), profile());
    // The common form base windows plus TFrmTeste take part; the wait window, the backdrop and
    // OutraJanela must send nothing when shown.
    QSet<QString> participating = PageViewReporter::formBaseWindows();
    participating << QStringLiteral("TFrmTeste");
    PageViewReporter reporter(client, participating);
    qApp->installEventFilter(&reporter);
    TfrmAguardeVista wait;
    wait.show();
    TFrmFundo backdrop;
    backdrop.show();
    OutraJanela outside;
    outside.show();
    QCOMPARE(client.requestsSent(), qint64(0));
    TFrmTeste form;
    form.show();
    qApp->removeEventFilter(&reporter);
    // The count rises at the show itself, but the service receives the hit later, hence the
    // QTRY_COMPARE that follows.
    QCOMPARE(client.requestsSent(), qint64(1));
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().eventPart(),
             QStringLiteral("en=page_view&dl=TFrmTeste&dt=TFrmTeste"));
}

// A form of the common base shown in the main window's work area (the restos window) reports its
// page view as a window of its own does; a widget inside it does not.
void TestTelemetry::workAreaWindowsReport()
{
    CollectServer server;
    TelemetryClient client(settings(server.address()), profile());
    PageViewReporter reporter(client, {QStringLiteral("TFrmTeste")});
    qApp->installEventFilter(&reporter);
    QMdiArea area;
    area.show();
    auto *form = new TFrmTeste;
    // Also a TFrmTeste and visible, but as a child widget inside the form it must not add a hit,
    // so the count stays at 1.
    auto *inner = new TFrmTeste; // a part of the form, not a window
    inner->setParent(form);
    // addSubWindow wraps the form in a sub-window of the area; the form is still reported once it
    // is shown there.
    QMdiSubWindow *sub = area.addSubWindow(form);
    sub->show();
    QVERIFY(inner->isVisible());
    qApp->removeEventFilter(&reporter);
    QCOMPARE(client.requestsSent(), qint64(1));
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().eventPart(),
             QStringLiteral("en=page_view&dl=TFrmTeste&dt=TFrmTeste"));
}

void TestTelemetry::analyticsSection_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("geography");
    QTest::addColumn<bool>("firstVisit");
    QTest::addColumn<QString>("firstOpenAfter");
    // No analytics section: the geography comes from the given city and region, the visit is a
    // first one, and first_open is then written as "N".
    QTest::newRow("first run") << QByteArray("[VELQ]\r\nAno=2024\r\n") << "São Tomé,MG,Brasil"
                               << true << "N";
    // first_open=S still counts as a first visit and is left as "S".
    QTest::newRow("flag S") << QByteArray("[analytics]\r\nfirst_open=S\r\n") << "São Tomé,MG,Brasil"
                            << true << "S";
    // A known section overrides the given city and region, and it is not a first visit.
    QTest::newRow("known") << QByteArray(
        "[analytics]\r\ncidade=Outra\r\nestado=SP\r\npais=Brasil\r\nfirst_open=N\r\n")
                           << "Outra,SP,Brasil" << false << "N";
}

void TestTelemetry::analyticsSection()
{
    QFETCH(QByteArray, ini);
    // The directory and its file are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velq.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ini);
    f.close();
    TelemetryProfile p;
    // The country is not passed in, yet the first two rows expect "Brasil", so
    // readAnalyticsSection supplies it.
    readAnalyticsSection(path, QStringLiteral("São Tomé"), QStringLiteral("MG"), p);
    QTEST(QStringList({p.city, p.region, p.country}).join(QLatin1Char(',')), "geography");
    QTEST(p.firstVisit, "firstVisit");
    IniFile after(path);
    QTEST(after.readString(u"analytics", u"first_open"), "firstOpenAfter");
    // The country read into the profile is also the one found in the file afterwards.
    QCOMPARE(after.readString(u"analytics", u"pais"), p.country);
}

QTEST_MAIN(TestTelemetry)
#include "tst_telemetry.moc"
