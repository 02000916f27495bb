// SPDX-License-Identifier: GPL-3.0-or-later

// A pulled plug in the middle of a template save: a child process saves new versions of two stored
// layouts over and over (both rows, name and layout, in each save) and is killed (SIGKILL) at a
// moment of the test's choosing. Afterwards both rows hold one whole version — the one before the
// kill or the one being saved — never one row of each or a name without its layout, and the next
// save works.

#include "connection.h"
#include "datamodule.h"
#include "exercisefolder.h"
#include "interaction.h"
#include "layoutstore.h"
#include "preparedstatement.h"
#include "templatefixture.h"
#include "transaction.h"

#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace tessela;
using namespace tessela::templates;

namespace {

// Answers Ok to everything; the saves here ask nothing.
class SilentInteraction : public Interaction
{
public:
    DialogButton message(const MessageRequest &) override { return DialogButton::Ok; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
};

QString versionName(int version)
{
    return QStringLiteral("VERSAO %1").arg(version);
}

// Both rows to the version, in one save.
bool saveVersion(LayoutStore &store, int version)
{
    for (qint64 key : {1, 2}) {
        store.setNome(key, versionName(version));
        store.setLayout(key, test::titledTemplate(versionName(version)));
    }
    return store.save();
}

void openStore(LayoutStore &store)
{
    store.open(QString::fromLatin1(RestosRegisterFormKey), test::RegisterName);
}

// The child: saves versions 1, 2, 3 … until it is killed, telling each saved version.
int saveForever(const QString &folder)
{
    Tdm dm(DataModuleSettings::fromEnvironment(folder + QLatin1Char('/')));
    SilentInteraction ui;
    LayoutStore store(dm, ui);
    openStore(store);
    for (int version = 1;; ++version) {
        if (!saveVersion(store, version))
            return 3;
        std::printf("%d\n", version);
        std::fflush(stdout);
    }
}

// The version both rows hold, name and layout alike; -1 when they disagree.
int storedVersion(const QString &database)
{
    sql::ConnectionParams p;
    p.database = database;
    sql::Connection c(p);
    c.open();
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, QStringLiteral("SELECT NOME, LAYOUT FROM RB_RELATORIOS "
                                                     "ORDER BY PK_RB_RELATORIOS"))
                            .open(tx);
    QList<int> versions;
    while (rs.next()) {
        const QString nome = rs.value(0).toString().trimmed();
        const int version = nome.mid(7).toInt();
        if (nome != versionName(version)
            || rs.value(1).toBytes() != test::titledTemplate(versionName(version)))
            return -1;
        versions << version;
    }
    if (versions.size() != 2 || versions.at(0) != versions.at(1))
        return -1;
    return versions.at(0);
}

} // namespace

class tst_LayoutStorePulledPlug : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedMidSaveLeavesBothRowsWhole();
};

void tst_LayoutStorePulledPlug::killedMidSaveLeavesBothRowsWhole()
{
    test::ExerciseFolder ex(2024, [](sql::Connection &c) {
        for (qint64 key : {1, 2})
            test::storeRow(c, key, versionName(0), test::titledTemplate(versionName(0)),
                           QStringLiteral("N"));
    });
    ex.closeDataModule();
    QCOMPARE(storedVersion(ex.databasePath()), 0);

    // Kills at several moments of the save loop: each kill lands somewhere in a save (they follow
    // one another without a pause).
    for (int round = 0; round < 4; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-forever"), ex.path()});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(300000), "the child saved no version");
        QThread::msleep(5 + 15 * round);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        int last = 0;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                last = line.trimmed().toInt();
        const int version = storedVersion(ex.databasePath());
        QVERIFY2(version == last || version == last + 1,
                 qPrintable(QStringLiteral("round %1: version %2 after %3 saved")
                                .arg(round)
                                .arg(version)
                                .arg(last)));

        // The next save works.
        {
            Tdm dm(DataModuleSettings::fromEnvironment(ex.path() + QLatin1Char('/')));
            SilentInteraction ui;
            LayoutStore store(dm, ui);
            openStore(store);
            QCOMPARE(store.rows().size(), 2);
            QVERIFY(saveVersion(store, 1000 + round));
        }
        QCOMPARE(storedVersion(ex.databasePath()), 1000 + round);
    }
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--save-forever")
        return saveForever(app.arguments().at(2));
    tst_LayoutStorePulledPlug test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layoutstore_pulledplug.moc"
