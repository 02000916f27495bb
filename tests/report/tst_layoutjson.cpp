// SPDX-License-Identifier: GPL-3.0-or-later

// Template files: an exact round trip, and clear refusals of other versions and malformed files.
#include "layoutjson.h"
#include "samplereport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela::report;

class TestLayoutJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripIsExact();
    void roundTripThroughAFile();
    void reloadedAsLoaded_data();
    void reloadedAsLoaded();
    void refused_data();
    void refused();
};

// Values are set away from their defaults: custom landscape paper, a fractional margin, group
// flags and a hidden region. A sub-report's memo adds accented text, a newline, fractional
// geometry and font flags. Any field that is lost or rounded would then break equality.
void TestLayoutJson::roundTripIsExact()
{
    ReportLayout layout = test::sampleLayout();
    layout.page.paper = Paper::Custom;
    layout.page.customSize = QSizeF(215.9, 279.4);
    layout.page.orientation = Orientation::Landscape;
    layout.page.leftMargin = 11.35;
    layout.groups[0].newPage = true;
    layout.groups[0].keepTogether = true;
    layout.findItem("ppRegionDIR")->visible = false;
    ReportLayout sub;
    sub.name = "despesa";
    sub.pipeline = "despesas";
    ReportItem memo;
    memo.kind = ItemKind::Memo;
    memo.stretch = true;
    memo.text = "Texto com acentuação: ção, ã, é\nsegunda linha";
    memo.geometry = QRectF(0.1, 0.2, 33.3, 4.7);
    memo.font = FontSpec{"Tahoma", 7.5, false, true, true};
    sub.detail.items.push_back(memo);
    layout.subReports.push_back(sub);
    ReportItem slot;
    slot.kind = ItemKind::SubReport;
    // The slot refers to its sub-report only by this name, so the name has to survive the save for
    // the link to hold.
    slot.subReport = "despesa";
    slot.geometry = QRectF(100, 0, 97, 5);
    layout.detail.items.push_back(slot);

    const QByteArray saved = saveTemplate(layout);
    const ReportLayout loaded = loadTemplate(saved);
    QVERIFY(loaded == layout);
    // Comparing the bytes of a second save shows that saving the same layout gives the same file,
    // not just an equal layout after loading.
    QCOMPARE(saveTemplate(loaded), saved);
    // The logo's image bytes come back identical to the sample picture.
    QCOMPARE(loaded.findItem("ppLogo")->imageData, test::samplePicture());
}

void TestLayoutJson::roundTripThroughAFile()
{
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("amostra.rtm");
    const ReportLayout layout = test::sampleLayout();
    saveTemplateFile(layout, path);
    QVERIFY(loadTemplateFile(path) == layout);
}

namespace {

// The sample template with one property of the first item of the detail band replaced, as a user
// editing the file may leave it.
QByteArray withDetailItem(const QString &key, const QJsonValue &value)
{
    // Each QJsonObject or QJsonArray taken out is a copy. After the item is edited, every level
    // has to be written back into its parent up to root, or the change is lost.
    QJsonObject root = QJsonDocument::fromJson(saveTemplate(test::sampleLayout())).object();
    QJsonObject layout = root["layout"].toObject();
    QJsonObject detail = layout["detail"].toObject();
    QJsonArray items = detail["items"].toArray();
    QJsonObject item = items[0].toObject();
    item[key] = value;
    items[0] = item;
    detail["items"] = items;
    layout["detail"] = detail;
    root["layout"] = layout;
    return QJsonDocument(root).toJson();
}

} // namespace

// A template written by hand loads to a layout that saves and loads again unchanged.
void TestLayoutJson::reloadedAsLoaded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // These rows do not require the hand-written colour text to be saved back as written; only the
    // form after the first save must be stable.
    QTest::newRow("colour of 12 bits a channel") << withDetailItem("color", "#ff0000b00");
    QTest::newRow("fill colour of 16 bits a channel")
        << withDetailItem("fillColor", "#ffff00008000");
}

void TestLayoutJson::reloadedAsLoaded()
{
    QFETCH(QByteArray, bytes);
    // The layout loaded from the hand-made bytes is the reference: the second load must equal it,
    // and the second save must repeat the first one byte for byte.
    const ReportLayout loaded = loadTemplate(bytes);
    const QByteArray saved = saveTemplate(loaded);
    const ReportLayout again = loadTemplate(saved);
    QVERIFY(again == loaded);
    QCOMPARE(saveTemplate(again), saved);
}

void TestLayoutJson::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // One parsed sample is reused across rows. Each row changes one key and puts back the one the
    // previous row broke, so each file fails for a single reason.
    QJsonObject root = QJsonDocument::fromJson(saveTemplate(test::sampleLayout())).object();
    root["versao"] = 2;
    QTest::newRow("newer version")
        << QJsonDocument(root).toJson()
        << "O layout foi gravado na versão 2 do formato de relatórios, que este programa não lê "
           "(ele lê a versão 1).";
    // versao goes back to 1, so only the format identification is wrong.
    root["versao"] = 1;
    root["formato"] = "outro";
    QTest::newRow("not a report layout")
        << QJsonDocument(root).toJson()
        << "O arquivo não é um layout de relatório válido: falta a identificação "
           "\"tessela-relatorio\".";
    // The first 200 bytes cut the JSON off mid-document, so only the common start of the message
    // is fixed.
    QTest::newRow("truncated") << saveTemplate(test::sampleLayout()).left(200)
                               << "O arquivo não é um layout de relatório válido: ";
    // Qt's English reason never reaches the user.
    QTest::newRow("not JSON") << QByteArray("{\"formato\": tessela}")
                              << "O arquivo não é um layout de relatório válido: valor inválido "
                                 "na posição ";
    // The identification is restored, so the file is rejected only for the paper name that matches
    // no known paper.
    root["formato"] = "tessela-relatorio";
    QJsonObject layout = root["layout"].toObject();
    QJsonObject page = layout["page"].toObject();
    page["paper"] = "A0";
    layout["page"] = page;
    root["layout"] = layout;
    QTest::newRow("unknown paper")
        << QJsonDocument(root).toJson()
        << "O arquivo não é um layout de relatório válido: valor \"A0\" desconhecido em paper.";
}

void TestLayoutJson::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // loadTemplate has to throw TemplateError. The message is compared by its start, so a parse
    // position or other detail after it may vary.
    try {
        loadTemplate(bytes);
        QFAIL("the file was accepted");
    } catch (const TemplateError &error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
}

QTEST_MAIN(TestLayoutJson)
#include "tst_layoutjson.moc"
