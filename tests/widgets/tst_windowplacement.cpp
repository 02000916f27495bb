// SPDX-License-Identifier: GPL-3.0-or-later

// Where windows open: at a size where their contents fit, maximised filling the screen's area
// without a window manager, resizable, and where their user left them.
#include "windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMap>
#include <QMessageBox>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace tessela;

namespace {

// A window whose contents want more room than Qt's default size for it: a table of wide
// columns that must show whole.
class WideWindow : public QDialog
{
public:
    explicit WideWindow(int columns)
    {
        setObjectName(QStringLiteral("Janela"));
        auto *layout = new QVBoxLayout(this);
        auto *table = new QTableWidget(3, columns, this);
        QStringList captions;
        for (int c = 0; c < columns; ++c)
            captions << QStringLiteral("Saldo Exercício Seguinte %1").arg(c);
        table->setHorizontalHeaderLabels(captions);
        table->resizeColumnsToContents();
        table->setMinimumWidth(table->horizontalHeader()->length()
                               + table->verticalHeader()->sizeHint().width() + 4);
        layout->addWidget(table);
    }
};

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_saved.clear();
        m_placement = std::make_unique<WindowPlacement>(
            [this](const QString &key) { return m_saved.value(key); },
            [this](const QString &key, const QString &value) { m_saved[key] = value; });
        qApp->installEventFilter(m_placement.get());
    }

    void cleanup() { m_placement.reset(); }

    void opensWhereItsContentsFit_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 1;
        QTest::newRow("wide") << 3;
    }

    void opensWhereItsContentsFit()
    {
        QFETCH(int, columns);
        WideWindow window(columns);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect area = window.screen()->availableGeometry();
        QVERIFY(window.width() >= window.minimumSizeHint().width());
        QVERIFY(window.width() >= window.sizeHint().width());
        QVERIFY(window.height() >= window.sizeHint().height());
        QVERIFY(area.contains(window.geometry()));
        // Resizable: nothing fixes its size.
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    // Shown maximised, a window fills the screen's available area even when no window manager
    // maximises it.
    void maximisedFillsTheScreen()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Principal"));
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
        window.hide();
        QCOMPARE(WindowPlacement::parse(m_saved.value(QStringLiteral("Principal")))->maximised,
                 true);
    }

    void remembersSizeAndPlace()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect moved(area.left() + 30, area.top() + 20, area.width() - 100,
                          area.height() - 80);
        {
            WideWindow first(1);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.setGeometry(moved);
            first.hide();
        }
        QVERIFY(m_saved.contains(QStringLiteral("Janela")));
        WideWindow second(1);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.geometry(), moved);
    }

    // A place saved on a larger screen, or written by hand, never puts the window off the screen
    // or below the size its contents need.
    void aSavedPlaceIsKeptOnTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        m_saved[QStringLiteral("Janela")]
            = QStringLiteral("%1,%2,40,30,0").arg(area.right() + 500).arg(area.bottom() + 500);
        WideWindow window(2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(area.contains(window.geometry()));
        QVERIFY(window.width() >= window.minimumSizeHint().width());
    }

    void placeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("normal") << "10,20,800,600,0" << true;
        QTest::newRow("maximised") << "0,0,1600,1000,1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "a,b,c,d,e" << false;
        QTest::newRow("no size") << "10,20,0,600,0" << false;
        QTest::newRow("four values") << "10,20,800,600" << false;
    }

    void placeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<WindowPlacement::Place> place = WindowPlacement::parse(text);
        QCOMPARE(place.has_value(), valid);
        if (valid)
            QCOMPARE(WindowPlacement::format(*place), text);
    }

    // Qt's own message boxes size themselves; they are neither placed nor remembered.
    void messageBoxesAreLeftAlone()
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Atenção"), QStringLiteral("x"));
        QVERIFY(!WindowPlacement::handles(&box));
        QDialog dialog;
        QVERIFY(WindowPlacement::handles(&dialog));
        QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
        QVERIFY(!WindowPlacement::handles(&frameless));
    }

private:
    QMap<QString, QString> m_saved;
    std::unique_ptr<WindowPlacement> m_placement;
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
