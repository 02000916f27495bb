// SPDX-License-Identifier: GPL-3.0-or-later

#include "backdrop.h"
#include "qtinteraction.h"
#include "waitwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tessela;

namespace {

// A form that, once shown, runs `action` (which may present a further form) and closes with
// `result` and `tag`.
class Form : public QDialog
{
public:
    // action may be empty. result becomes the form's exec() result, and tag is published as the
    // "tag" property just before closing.
    Form(int result, int tag, std::function<void()> action = {})
        : m_result(result)
        , m_tag(tag)
        , m_action(std::move(action))
    {}

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // Deferred by a zero timer so it runs once the form is shown and inside the loop running
        // it. Any nested form that action presents then opens on top of this one.
        QTimer::singleShot(0, this, [this] {
            if (m_action)
                m_action();
            // Set just before done(). The backdrop test later reads "tag" from the pool's
            // backdrop, so the pool must carry it across.
            setProperty("tag", m_tag);
            done(m_result);
        });
    }

private:
    int m_result, m_tag;
    std::function<void()> m_action;
};

} // namespace

// The wait window, the "Calculando" window and the modal backdrops.
class TestShellWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitWindowProgress_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("visible");
        // Across these rows the progress bar shows only with tag 99 and a maximum above 1.
        QTest::newRow("tag 99, maximum 100") << 99 << 100 << true;
        QTest::newRow("tag 99, maximum 1") << 99 << 1 << false;
        QTest::newRow("tag 0, maximum 100") << 0 << 100 << false;
    }

    void waitWindowProgress()
    {
        QFETCH(int, tag);
        QFETCH(int, maximum);
        QFETCH(bool, visible);
        TfrmAguardeVista w;
        w.setTag(tag);
        w.setMaximum(maximum);
        w.show();
        QCOMPARE(w.progressVisible(), visible);
        // Checks both the accessor and the real child widget, so the two cannot disagree.
        QCOMPARE(w.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->isVisible(), visible);
    }

    void waitWindowLooks()
    {
        TfrmAguardeVista w;
        QCOMPARE(w.size(), QSize(400, 100));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QStringList texts;
        for (QLabel *l : w.findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Aguarde...")));
        w.setMessage(QStringLiteral("Gerando Anexo 12"));
        QCOMPARE(w.message(), QStringLiteral("Gerando Anexo 12"));

        // Precondition: no override cursor before show. show sets a wait cursor and hide must
        // remove it again.
        QVERIFY(!QApplication::overrideCursor());
        w.show();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
        // An Esc press leaves the frameless window open.
        QVERIFY(w.isVisible()); // keys are ignored
        w.hide();
        QVERIFY(!QApplication::overrideCursor());
    }

    // A question, message or input opened while a window that stays on top shows: that window
    // steps aside (hidden) while the question is open, the question is the window on top, and the
    // window comes back once the question closes.
    void aQuestionIsNeverCovered_data()
    {
        QTest::addColumn<bool>("calculando");
        QTest::addColumn<bool>("input");
        QTest::newRow("wait window, question") << false << false;
        QTest::newRow("wait window, input") << false << true;
        QTest::newRow("Calculando, question") << true << false;
    }

    void aQuestionIsNeverCovered()
    {
        QFETCH(bool, calculando);
        QFETCH(bool, input);
        std::unique_ptr<QWidget> onTop;
        if (calculando)
            onTop = std::make_unique<TFRMAUX>();
        else
            onTop = std::make_unique<TfrmAguardeVista>();
        onTop->show();
        QVERIFY(QTest::qWaitForWindowExposed(onTop.get()));
        // Starts true so the check below fails if the timer never fired.
        bool coveredWhileAsked = true;
        // What the question was is read while it is open: its box is gone once it returns.
        bool asked = false;
        bool askedIsWindow = false;
        // The 50 ms timer fires inside the question's modal loop. It records what is open and
        // whether the on-top window is visible, then rejects so the call returns.
        QTimer::singleShot(50, [&] {
            QWidget *box = QApplication::activeModalWidget();
            asked = box != nullptr;
            askedIsWindow = box && box->isWindow();
            coveredWhileAsked = onTop->isVisible();
            // Both QMessageBox and QInputDialog are QDialogs, so the static_cast holds for every
            // row.
            if (box)
                static_cast<QDialog *>(box)->reject();
        });
        QtInteraction ui;
        if (input)
            ui.input(QStringLiteral("Agrupamento"), QStringLiteral("Agrupar por:"), QString());
        else
            ui.question(QStringLiteral("Atenção"), QStringLiteral("Modelo?"));
        QVERIFY(asked);
        QVERIFY(askedIsWindow);
        QVERIFY(!coveredWhileAsked);
        // QTRY because the window may come back only after further event processing.
        QTRY_VERIFY(onTop->isVisible());
        // A window its owner hid stays hidden after a question.
        onTop->hide();
        QTimer::singleShot(50, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                static_cast<QDialog *>(box)->reject();
        });
        // The window was hidden by its owner before asking. The wait gives any restore time to
        // happen, and the window must still be hidden afterwards.
        ui.question(QStringLiteral("Atenção"), QStringLiteral("Outra?"));
        QTest::qWait(20);
        QVERIFY(!onTop->isVisible());
    }

    void calculatingWindow()
    {
        TFRMAUX w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Calculando"));
        QCOMPARE(w.panelText(), QStringLiteral("Calculando aguarde por favor..."));
    }

    void backdropReturnsTheFormsResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("formKept");
        QTest::newRow("non-zero result keeps the form") << 7 << true;
        QTest::newRow("zero result deletes the form") << 0 << false;
    }

    void backdropReturnsTheFormsResult()
    {
        QFETCH(int, result);
        QFETCH(bool, formKept);
        BackdropPool pool;
        // A QPointer shows whether the pool deleted the form; it becomes null when that happens.
        QPointer<QDialog> form = new Form(result, 42);
        QElapsedTimer timer;
        timer.start();
        // With result 7, present returns 7, the backdrop's result is 7 and the form survives. With
        // 0, the form is deleted and the QPointer reads null.
        QCOMPARE(pool.present(form), result);
        QVERIFY(timer.elapsed() >= 100); // the form comes up 100 ms after the backdrop
        QCOMPARE(pool.backdrop(0)->property("tag").toInt(), 42);
        QCOMPARE(pool.backdrop(0)->result(), result);
        QCOMPARE(!form.isNull(), formKept);
        // Deleting a null pointer does nothing, so this line serves both rows.
        delete form.data();
        QCOMPARE(pool.inUse(), 0);
        QCOMPARE(pool.backdrop(0)->objectName(), QStringLiteral("TFrmFundo"));
        // Backdrops are named TFrmFundo, then TFrmFundo2 onwards; index 4 is the fifth,
        // TFrmFundo5.
        QCOMPARE(pool.backdrop(4)->objectName(), QStringLiteral("TFrmFundo5"));
        QCOMPARE(pool.backdrop(0)->palette().color(QPalette::Window), QColor(83, 83, 83));
        // The window opacity scaled to 0–255 must round to 200.
        QCOMPARE(qRound(pool.backdrop(0)->windowOpacity() * 255), 200);
    }

    void fiveInUseRule()
    {
        BackdropPool pool;
        QList<int> results;   // innermost first
        QList<int> inUseSeen; // backdrops in use when each level ran
        // Each level's action presents the next deeper level, so present calls nest. Depth serves
        // as both the result and the tag.
        std::function<QDialog *(int)> level = [&](int depth) -> QDialog * {
            return new Form(depth, depth, [&, depth] {
                inUseSeen << pool.inUse();
                results << pool.present(level(depth + 1));
            });
        };
        const int outer = pool.present(level(1));
        QCOMPARE(outer, 1);
        // Levels 1 to 5 each ran with one more backdrop in use than the level before.
        QCOMPARE(inUseSeen, QList<int>({1, 2, 3, 4, 5}));
        // The sixth request found all five in use: nothing shown, result 0.
        QCOMPARE(results, QList<int>({0, 5, 4, 3, 2}));
        QCOMPARE(pool.inUse(), 0);
    }

    void escapeAndAltF4DoNotCloseTheBackdrop()
    {
        BackdropPool pool;
        bool stillOpen = false;
        // From inside the shown form, close() and an Esc press are both sent to the first
        // backdrop. It must stay visible afterwards.
        auto *form = new Form(3, 0, [&] {
            TFrmFundo *b = pool.backdrop(0);
            b->close();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(b, &escape);
            stillOpen = b->isVisible();
        });
        QCOMPARE(pool.present(form), 3);
        QVERIFY(stillOpen);
        delete form;
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
